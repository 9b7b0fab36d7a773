#pragma once

#include "Platform/UI/ReusePool.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/TableViewCell.h"
#include "Platform/UI/TableViewDataSource.h"

#include <QHash>
#include <QList>
#include <QPointer>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

class Button;
class PanGestureRecognizer;
class TapGestureRecognizer;

enum TableViewScrollPosition : int {
  TableViewScrollPositionNone = 0,
  TableViewScrollPositionTop = 1,
  TableViewScrollPositionMiddle = 2,
  TableViewScrollPositionBottom = 3,
};

enum TableViewStyle : int {
  // Section headers stick to the top, and section footers to the bottom, while their section's
  // rows pass under them.
  TableViewStylePlain = 0,
  // Section headers and footers scroll with their rows.
  TableViewStyleGrouped = 1,
};

// A list of rows in sections. Only the rows on screen have cells; a cell that scrolls away goes
// to the reuse pool of its identifier and is handed out again by dequeueReusableCell. A cell
// without an identifier belongs to the screen: the table hides it but never pools or deletes it.
// Row heights come from the delegate, the table's rowHeight, or are measured from a sizing cell
// (see TableViewDataSource) and kept until the row is reloaded. With an estimated row height, a
// measured row takes the estimate until it comes within a screen of the visible area, and is
// measured then; a reload measures again only the rows near the screen, the others keep the
// heights they had as their estimates. Section header and footer views are asked for once per reload and kept through
// later layouts.
class TableView : public ScrollView {
  Q_OBJECT
 public:
  explicit TableView(QWidget* parent = nullptr, TableViewStyle style = TableViewStylePlain);
  ~TableView() override;

  TableViewStyle style() const { return style_; }

  TableViewDataSource* dataSource() const { return dataSource_.get(); }
  void setDataSource(TableViewDataSource* dataSource) { dataSource_.set(dataSource); }
  TableViewDelegate* delegate() const { return tableDelegate_.get(); }
  void setDelegate(TableViewDelegate* delegate);

  qreal rowHeight() const { return rowHeight_; }
  void setRowHeight(qreal height) { rowHeight_ = height; }
  // 0 (the default) measures every measured row at each reload. A long list of measured rows sets
  // a height near its typical row's, so that it shows its first screen without measuring them all.
  qreal estimatedRowHeight() const { return estimatedRowHeight_; }
  void setEstimatedRowHeight(qreal height) { estimatedRowHeight_ = qMax<qreal>(0, height); }
  QWidget* tableHeaderView() const { return tableHeader_.data(); }
  void setTableHeaderView(QWidget* view);
  QWidget* tableFooterView() const { return tableFooter_.data(); }
  void setTableFooterView(QWidget* view);

  // ---- cells ----
  // Every cell handed out below (pooled, new, the sizing cell) is as wide as the table's rows, so
  // that what its data source gives it is laid out at the width it shows at.
  void registerClass(const QString& identifier, std::function<TableViewCell*()> factory);
  // A pooled cell, else a new one from the registered factory; nothing (and no log line) when no
  // factory is registered, so that the screen makes its own.
  TableViewCell* dequeueReusableCellWithIdentifier(const QString& identifier);
  // A pooled cell, else a new one from the registered factory (nothing, with a log line, without one).
  TableViewCell* dequeueReusableCellWithIdentifier(const QString& identifier, const IndexPath& indexPath);
  // The one cell per identifier that measured rows are sized with; made by the registered factory,
  // kept by the table and never shown (nothing, with a log line, without a factory).
  TableViewCell* sizingCellWithIdentifier(const QString& identifier);
  // Makes cells of the identifier before the rows that need them, for idle time such as a wait on
  // the server: first its sizing cell, then pooled cells until the table holds `count` of them
  // (in rows or pooled). One cell per turn of the main queue, so that what arrives meanwhile (the
  // answer) is not held up; a reload in between takes what is made so far. Each is polished, not
  // shown: showing it out of sight, hiding it and showing it again in its row costs more than the
  // one showing its row gives it.
  void prepareReusableCells(const QString& identifier, int count);
  TableViewCell* cellForRowAtIndexPath(const IndexPath& indexPath) const;
  QList<TableViewCell*> visibleCells() const;
  QList<IndexPath> indexPathsForVisibleRows() const;

  // ---- geometry ----
  int numberOfSections() const { return int(sections_.size()); }
  int numberOfRowsInSection(int section) const;
  QRectF rectForRowAtIndexPath(const IndexPath& indexPath) const;
  // In content coordinates; invalid (-1, -1) outside every row.
  IndexPath indexPathForRowAtPoint(const QPointF& point) const;

  // ---- changes ----
  void reloadData();
  // The data source has changed already. The rows of one call, or of all calls between
  // beginUpdates and endUpdates, are one batch: deleted and reloaded rows are counted before the
  // batch, inserted rows after it. Rows the batch leaves alone keep their cells and measured
  // heights. Counts that do not add up are logged once and the table reloads.
  void insertRowsAtIndexPaths(const QList<IndexPath>& indexPaths);
  void deleteRowsAtIndexPaths(const QList<IndexPath>& indexPaths);
  void reloadRowsAtIndexPaths(const QList<IndexPath>& indexPaths);
  void beginUpdates();
  void endUpdates();

  // ---- selection and scrolling ----
  // Top, in the plain style, places the row below its section's sticking header, and bottom above
  // its sticking footer.
  std::optional<IndexPath> indexPathForSelectedRow() const { return selected_; }
  void selectRowAtIndexPath(const IndexPath& indexPath, bool animated, TableViewScrollPosition position);
  void deselectRowAtIndexPath(const IndexPath& indexPath, bool animated);
  void scrollToRowAtIndexPath(const IndexPath& indexPath, TableViewScrollPosition position, bool animated);

  // ---- swipe to delete ----
  std::optional<IndexPath> rowShowingDeleteButton() const { return editingRow_; }
  Button* deleteButton() const { return deleteButton_; }
  void hideDeleteButton();

 protected:
  void offsetChanged() override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  friend class SwipeToDeleteRecognizer;
  struct Section {
    qreal headerTop = 0;
    qreal headerHeight = 0;
    std::vector<qreal> rowTops;
    std::vector<qreal> rowHeights;
    std::vector<bool> rowEstimated;  // the row holds the estimate and is measured when it comes near
    qreal footerTop = 0;
    qreal footerHeight = 0;
    QPointer<QWidget> headerView;
    QPointer<QWidget> footerView;
  };

  // One section's share of a batch of changes.
  struct SectionUpdate {
    std::set<int> deleted;   // rows before the batch
    std::set<int> reloaded;  // rows before the batch
    std::set<int> inserted;  // rows after the batch
  };

  void replaceAccessoryView(QPointer<QWidget>& slot, QWidget* view);
  // With `lastHeightsAsEstimates`, a row still estimated takes the height its place had before
  // rather than the table's estimate: a reload (a page appended, a new width) then leaves the rows
  // above the screen where they were, and only the rows near the screen are measured again.
  void rebuildLayout(bool lastHeightsAsEstimates = false);
  void restack();
  // With `estimated`, an unmeasured measured row takes the estimate (and says so) when there is one.
  qreal heightForRow(const IndexPath& indexPath, bool* estimated = nullptr);
  qreal measureRow(const IndexPath& indexPath);
  qreal measureEstimatedRow(int section, int row);
  void settleMeasuredRows(qreal above);
  void measureRowsNearScreen();
  void measureRowsUpTo(const IndexPath& indexPath);
  bool isShowing(const TableViewCell* cell) const;
  void layoutVisibleRows();
  void placeVisibleRows();
  void placeSectionViews();
  qreal stickingHeaderHeight(int section) const;
  qreal stickingFooterHeight(int section) const;
  void enqueue(TableViewCell* cell);
  TableViewCell* makeCell(const IndexPath& indexPath);
  TableViewCell* atRowWidth(TableViewCell* cell) const;
  void recordUpdates(const QList<IndexPath>& indexPaths, std::set<int> SectionUpdate::*kind);
  void applyUpdates();
  bool updatesAddUp(const std::map<int, SectionUpdate>& updates);
  void tapped();
  void swiped();
  void showDeleteButton(const IndexPath& indexPath);
  bool isValid(const IndexPath& indexPath) const;
  void clearSectionViews();

  TableViewStyle style_;
  WeakDelegate<TableViewDataSource> dataSource_;
  WeakDelegate<TableViewDelegate> tableDelegate_;
  qreal rowHeight_ = 44;
  qreal estimatedRowHeight_ = 0;
  QPointer<QWidget> tableHeader_;
  QPointer<QWidget> tableFooter_;
  std::vector<Section> sections_;
  std::map<IndexPath, TableViewCell*> visible_;
  ReusePool<TableViewCell> pool_;
  QHash<QString, QPointer<TableViewCell>> sizingCells_;
  QHash<IndexPath, qreal> measured_;
  std::optional<IndexPath> selected_;
  int updateDepth_ = 0;
  std::map<int, SectionUpdate> pending_;
  bool layingOut_ = false;
  // A layout was asked for while one ran; the running one places the rows again once it ends.
  bool relayoutWanted_ = false;
  static constexpr int kMaxLayoutPasses = 4;
  // Counts the rebuilds of the rows, so that a pass notices the rows it works on were replaced.
  quint64 rowsGeneration_ = 0;
  bool hasLoaded_ = false;

  TapGestureRecognizer* tap_;
  PanGestureRecognizer* swipe_;
  Button* deleteButton_;
  std::optional<IndexPath> editingRow_;
};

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

// A list of rows in sections. Only the rows on screen have cells; a cell that scrolls away goes
// to the reuse pool of its identifier and is handed out again by dequeueReusableCell. Row heights
// come from the delegate, the table's rowHeight, or are measured from the cell.
class TableView : public ScrollView {
  Q_OBJECT
 public:
  explicit TableView(QWidget* parent = nullptr);
  ~TableView() override;

  TableViewDataSource* dataSource() const { return dataSource_.get(); }
  void setDataSource(TableViewDataSource* dataSource) { dataSource_.set(dataSource); }
  TableViewDelegate* delegate() const { return tableDelegate_.get(); }
  void setDelegate(TableViewDelegate* delegate);

  qreal rowHeight() const { return rowHeight_; }
  void setRowHeight(qreal height) { rowHeight_ = height; }
  QWidget* tableHeaderView() const { return tableHeader_.data(); }
  void setTableHeaderView(QWidget* view);
  QWidget* tableFooterView() const { return tableFooter_.data(); }
  void setTableFooterView(QWidget* view);

  // ---- cells ----
  void registerClass(const QString& identifier, std::function<TableViewCell*()> factory);
  // A pooled cell, or nothing.
  TableViewCell* dequeueReusableCellWithIdentifier(const QString& identifier);
  // A pooled cell, else a new one from the registered factory (nothing, with a log line, without one).
  TableViewCell* dequeueReusableCellWithIdentifier(const QString& identifier, const IndexPath& indexPath);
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
  // The data source has changed already; counts that do not add up are logged and the table reloads.
  void insertRowsAtIndexPaths(const QList<IndexPath>& indexPaths);
  void deleteRowsAtIndexPaths(const QList<IndexPath>& indexPaths);
  void reloadRowsAtIndexPaths(const QList<IndexPath>& indexPaths);
  void beginUpdates();
  void endUpdates();

  // ---- selection and scrolling ----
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
    qreal footerTop = 0;
    qreal footerHeight = 0;
    QPointer<QWidget> headerView;
    QPointer<QWidget> footerView;
  };

  void replaceAccessoryView(QPointer<QWidget>& slot, QWidget* view);
  void rebuildLayout();
  qreal heightForRow(const IndexPath& indexPath);
  void layoutVisibleRows();
  void enqueue(TableViewCell* cell);
  TableViewCell* makeCell(const IndexPath& indexPath);
  void recordUpdate(int section, int delta);
  void applyUpdates();
  void tapped();
  void swiped();
  void showDeleteButton(const IndexPath& indexPath);
  bool isValid(const IndexPath& indexPath) const;
  void clearSectionViews();

  WeakDelegate<TableViewDataSource> dataSource_;
  WeakDelegate<TableViewDelegate> tableDelegate_;
  qreal rowHeight_ = 44;
  QPointer<QWidget> tableHeader_;
  QPointer<QWidget> tableFooter_;
  std::vector<Section> sections_;
  std::map<IndexPath, TableViewCell*> visible_;
  ReusePool<TableViewCell> pool_;
  QHash<IndexPath, qreal> measured_;
  std::optional<IndexPath> selected_;
  int updateDepth_ = 0;
  QHash<int, int> pendingDelta_;
  bool layingOut_ = false;

  TapGestureRecognizer* tap_;
  PanGestureRecognizer* swipe_;
  Button* deleteButton_;
  std::optional<IndexPath> editingRow_;
};

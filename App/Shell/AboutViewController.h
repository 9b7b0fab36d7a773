#pragma once

#include "Platform/UI/TableViewDataSource.h"
#include "Platform/UI/ViewController.h"

#include <QPointer>

class AboutTableViewCell;
class LayoutConstant;
class TableView;
class VersionTableViewCell;
class WebViewController;

// The about screen ("AboutActivity"): two rows, the user agreement, which presents the web page
// screen on the agreement's address, and the version. The Me tab pushes it, animated. The screen
// keeps one web page screen, made at load, and presents it again on every tap of the agreement.
class AboutViewController : public ViewController, public TableViewDataSource, public TableViewDelegate {
  Q_OBJECT
 public:
  static constexpr qreal kRowHeight = 44;
  // Screens shorter than this get a content area of kShortScreenContentHeight; taller ones the
  // screen less the status strip and the bar (kBarsHeight).
  static constexpr int kShortScreenHeight = 568;
  static constexpr qreal kShortScreenContentHeight = 600;
  static constexpr qreal kBarsHeight = 64;

  explicit AboutViewController(QObject* parent = nullptr);

  // The content area's height on a screen `screenHeight` points high.
  static qreal contentHeightForScreenHeight(int screenHeight);

  TableView* tableView() const { return tableView_; }
  // The content area's height (set at load from the device's screen); the table takes it.
  LayoutConstant* m_viewHeightLayout() const { return m_viewHeightLayout_; }
  // The last cells of each kind handed to the table.
  AboutTableViewCell* aboutTableViewCell() const;
  VersionTableViewCell* versionTableViewCell() const;
  // The kept web page screen; null when the storyboard has none.
  WebViewController* webViewController() const { return webViewController_; }

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;

  int numberOfSectionsInTableView(TableView* tableView) override;
  int tableViewNumberOfRowsInSection(TableView* tableView, int section) override;
  TableViewCell* tableViewCellForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;
  qreal tableViewHeightForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;
  void tableViewDidSelectRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;
  // The section of an index title: the index itself (the table shows no index).
  int tableViewSectionForSectionIndexTitle(TableView* tableView, const QString& title, int index);

 private:
  void presentUserAgreement();

  TableView* tableView_ = nullptr;
  LayoutConstant* m_viewHeightLayout_ = nullptr;
  QPointer<AboutTableViewCell> aboutTableViewCell_;
  QPointer<VersionTableViewCell> versionTableViewCell_;
  QPointer<WebViewController> webViewController_;
};

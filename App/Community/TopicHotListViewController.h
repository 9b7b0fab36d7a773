#pragma once

#include "Platform/Runtime/Observable.h"
#include "Platform/UI/TableViewDataSource.h"
#include "Platform/UI/ViewController.h"

#include <optional>

class IndexADTableViewCell;
class LoadMoreFooter;
class PreloadViewController;
class TableView;
class Topic;
class TopicHotListViewModel;

// The hot-topic list, first page of the community tab: one table of a search row (opens the topic
// search), the post bar's banners, a heading and the hot topics, 20 more each time the footer is
// pulled. A topic row opens the topic's feed; its follow button follows behind the login gate.
// The overlay shows loading until both a topic answer (or a failure while cached topics show) and a
// banner answer have come since the view loaded; a banner failure, or a topic failure with nothing
// cached, shows the retry view, whose button asks for both again; the retry view stays until the
// failed request answers. After a drag the search row
// settles shown or hidden (settledOffsetY).
class TopicHotListViewController : public ViewController, public TableViewDataSource, public TableViewDelegate {
  Q_OBJECT
 public:
  enum Row { RowSearch = 0, RowBanner = 1, RowTitle = 2, RowFirstTopic = 3 };
  // Below or at this offset the search row comes back in full.
  static constexpr qreal kShowSearchRowMaxOffset = 15;
  // From this offset on the table stays where it ends.
  static constexpr qreal kSettleLimitOffset = 39;

  explicit TopicHotListViewController(QObject* parent = nullptr);
  ~TopicHotListViewController() override;

  // A root screen: no back arrow, no swipe back.
  bool isRootViewController() const override { return true; }

  // Where the table settles when a drag that began at `dragStartY` comes to rest at `y`: the top
  // (search row shown), the search row's height (hidden), or nowhere (nothing).
  static std::optional<qreal> settledOffsetY(qreal y, qreal dragStartY);

  TableView* tableView() const { return tableView_; }
  TopicHotListViewModel* viewModel() const { return viewModel_; }
  PreloadViewController* preloadViewController() const { return preloadViewController_; }
  LoadMoreFooter* loadMoreFooter() const { return loadMoreFooter_; }
  IndexADTableViewCell* adCell() const { return adCell_; }
  bool hasLoadedTopicHotList() const { return hasLoadedTopicHotList_.get(); }
  bool hasLoadedBannerList() const { return hasLoadedBannerList_.get(); }

  // Set by the pager: the page on screen answers a tap on the status bar.
  bool isScrollToTop() const { return isScrollToTop_; }
  void setIsScrollToTop(bool isScrollToTop);
  // A repeated tap on the tab or the title segment: nothing to do on this page.
  virtual void doubleTapAction() {}

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  int tableViewNumberOfRowsInSection(TableView* tableView, int section) override;
  TableViewCell* tableViewCellForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;
  qreal tableViewHeightForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;
  void tableViewDidSelectRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;

 private:
  void scrollViewWillBeginDragging(ScrollView* scrollView) override;
  void scrollViewDidEndDragging(ScrollView* scrollView, bool willDecelerate) override;
  void scrollViewDidEndDecelerating(ScrollView* scrollView) override;
  void settleSearchRow();
  void hideSearchRow();
  void showLoadedFlags();
  void setOverlay(int type);
  void resetBannerCell();
  void retry();
  void follow(const std::shared_ptr<Topic>& topic);

  TableView* tableView_ = nullptr;
  TopicHotListViewModel* viewModel_ = nullptr;
  PreloadViewController* preloadViewController_ = nullptr;
  LoadMoreFooter* loadMoreFooter_ = nullptr;
  IndexADTableViewCell* adCell_ = nullptr;
  Observable<bool> hasLoadedTopicHotList_{false};
  Observable<bool> hasLoadedBannerList_{false};
  // A failure shown by the retry view, until its request answers.
  bool topicListFailed_ = false;
  bool bannerListFailed_ = false;
  qreal contentOffsetY_ = 0;
  bool isScrollToTop_ = false;
};

/*
 * Runs two independent requests, topics and banners, into one table and one overlay. Each answer
 * writes a loaded or failed flag, and showLoadedFlags() turns the four flags into the overlay's
 * type; a few paths set the overlay directly. Rows are computed from the view model on demand:
 * three fixed rows, then the topics, so topic indexes are shifted by RowFirstTopic. The search row
 * is kept out of sight by hideSearchRow() after answers and on appearing, while settleSearchRow()
 * decides its place after a drag.
 */
#include "App/Community/TopicHotListViewController.h"

#include "App/Community/SearchTableViewCell.h"
#include "App/Community/TopicFeedOpener.h"
#include "App/Community/TopicHotListContentTableViewCell.h"
#include "App/Community/TopicHotListTilteTableViewCell.h"
#include "App/Shell/BannerControl.h"
#include "App/Shell/IndexADTableViewCell.h"
#include "App/Shell/UserPermissions.h"
#include "App/Widgets/PreloadViewController.h"
#include "CoreLib/Models/Topic.h"
#include "CoreLib/Services/Session/SearchViewNotification.h"
#include "CoreLib/ViewModels/TopicHotListViewModel.h"
#include "Platform/Runtime/NotificationCenter.h"
#include "Platform/Runtime/OwnerBinding.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/LoadMoreFooter.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/View.h"

#include <QPointer>
#include <QVBoxLayout>

TopicHotListViewController::TopicHotListViewController(QObject* parent) : ViewController(parent) {}

TopicHotListViewController::~TopicHotListViewController() = default;

// With limits 15 and 39, a rest at 10 gives 0. A rest at 20 gives the search row's height if the
// drag began at 0 (moving down the list) and 0 if it began at 30 (moving back up). A rest at 39 or
// more gives nothing, so a table scrolled further is left alone.
std::optional<qreal> TopicHotListViewController::settledOffsetY(qreal y, qreal dragStartY) {
  if (y <= kShowSearchRowMaxOffset) return 0.0;
  if (y < kSettleLimitOffset) return y > dragStartY ? qreal(SearchTableViewCell::kHeight) : 0.0;
  return std::nullopt;
}

// May be called before the view loads: the value is kept and viewDidLoad() applies it to the new
// table.
void TopicHotListViewController::setIsScrollToTop(bool isScrollToTop) {
  isScrollToTop_ = isScrollToTop;
  if (tableView_) tableView_->setScrollsToTop(isScrollToTop);
}

void TopicHotListViewController::viewDidLoad() {
  ViewController::viewDidLoad();
  // Both flags are reset before their observers are attached below, so the reset itself does not
  // touch the overlay.
  hasLoadedTopicHotList_.set(false);
  hasLoadedBannerList_.set(false);
  viewModel_ = new TopicHotListViewModel(this);

  tableView_ = new TableView;
  tableView_->registerClass(QString::fromLatin1(SearchTableViewCell::kIdentifier), [] { return new SearchTableViewCell; });
  tableView_->registerClass(QString::fromLatin1(IndexADTableViewCell::kIdentifier), [] { return new IndexADTableViewCell; });
  tableView_->registerClass(QString::fromLatin1(TopicHotListTilteTableViewCell::kIdentifier),
                            [] { return new TopicHotListTilteTableViewCell; });
  tableView_->registerClass(QString::fromLatin1(TopicHotListContentTableViewCell::kIdentifier),
                            [] { return new TopicHotListContentTableViewCell; });
  tableView_->setDataSource(this);
  tableView_->setDelegate(this);
  tableView_->setScrollsToTop(isScrollToTop_);
  auto* column = new QVBoxLayout(view());
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(tableView_);

  QPointer<TopicHotListViewController> weakSelf(this);
  loadMoreFooter_ = new LoadMoreFooter(tableView_, [weakSelf] {
    if (weakSelf) weakSelf->viewModel_->requestTopicHotListCommand().execute(ListRequestDirectionEnumMore);
  });
  // Nothing to load more of until topic rows show.
  loadMoreFooter_->setVisible(false);

  preloadViewController_ = PreloadViewController::preloadViewControllerWithContentView(view(), this);
  preloadViewController_->reloadButton()->addTarget(ControlEventTouchUpInside, [this](Control*) { retry(); }, this);

  // Both flags lead to the same function, so the order in which the two requests answer does not
  // matter.
  hasLoadedBannerList_.observe(this, [weakSelf](const bool&) {
    if (weakSelf) weakSelf->showLoadedFlags();
  });
  hasLoadedTopicHotList_.observe(this, [weakSelf](const bool&) {
    if (weakSelf) weakSelf->showLoadedFlags();
  });

  // The handlers are attached before execute() further down, so no answer can come before there is
  // something to receive it.
  TopicHotListViewModel::RequestCommand& topics = viewModel_->requestTopicHotListCommand();
  OwnerBinding::bind(this, topics.values()).subscribe([weakSelf](const PagedListViewModel::Page&) {
    if (!weakSelf) return;
    weakSelf->loadMoreFooter_->endRefreshing();
    weakSelf->tableView_->reloadData();
    weakSelf->resetBannerCell();
    // The failure flag is cleared before the loaded flag is set, because setting that one can run
    // showLoadedFlags(), which puts any failure first.
    weakSelf->topicListFailed_ = false;
    weakSelf->hasLoadedTopicHotList_.set(true);
    weakSelf->hideSearchRow();
  });
  OwnerBinding::bind(this, topics.errors()).subscribe([weakSelf](const ErrorBean&) {
    if (!weakSelf) return;
    weakSelf->loadMoreFooter_->endRefreshing();
    // Only a failure with nothing cached counts as failed; it sets the overlay itself because no
    // loaded flag changes here.
    if (!weakSelf->viewModel_->isHasCache()) {
      weakSelf->topicListFailed_ = true;
      weakSelf->setOverlay(PreloadTypeEnumReload);
    } else {
      // The cached topics stand for this answer: they show, and the overlay does not wait on it.
      weakSelf->hasLoadedTopicHotList_.set(true);
    }
  });
  // The table takes no touches while a topic request runs, whether a refresh or a further page.
  // Banner requests do not block it.
  topics.executing().observe(this, [weakSelf](const bool& executing) {
    if (weakSelf) View::setUserInteractionEnabled(weakSelf->tableView_, !executing);
  });

  // Cached topics can show before the first answer; without them the overlay starts on loading.
  // The refresh is sent in both cases.
  if (viewModel_->isHasCache()) {
    setOverlay(PreloadTypeEnumContent);
    viewModel_->transformViewModel();
  } else {
    setOverlay(PreloadTypeEnumLoading);
  }
  topics.execute(ListRequestDirectionEnumRefresh);

  TopicHotListViewModel::BannerCommand& banners = viewModel_->requestBannerCommand();
  OwnerBinding::bind(this, banners.values()).subscribe([weakSelf](const auto&) {
    if (!weakSelf) return;
    weakSelf->bannerListFailed_ = false;
    weakSelf->hasLoadedBannerList_.set(true);
    weakSelf->tableView_->reloadData();
    weakSelf->hideSearchRow();
  });
  // Unlike a topic failure, a banner failure shows the retry view even when cached topics exist.
  OwnerBinding::bind(this, banners.errors()).subscribe([weakSelf](const ErrorBean&) {
    if (!weakSelf) return;
    weakSelf->bannerListFailed_ = true;
    weakSelf->setOverlay(PreloadTypeEnumReload);
  });
  banners.execute(0);
}

void TopicHotListViewController::viewWillAppear(bool animated) {
  ViewController::viewWillAppear(animated);
  resetBannerCell();
  hideSearchRow();
  // The two calls above check their own pointers; from here on the view model and the table are
  // needed, and both exist once the view has loaded.
  if (!viewModel_) return;
  viewModel_->transformViewModel();
  tableView_->reloadData();
  if (viewModel_->topicList().isEmpty()) {
    viewModel_->requestTopicHotListCommand().execute(ListRequestDirectionEnumMore);
    setOverlay(PreloadTypeEnumLoading);
  }
}

void TopicHotListViewController::viewWillDisappear(bool animated) {
  ViewController::viewWillDisappear(animated);
  resetBannerCell();
}

// A failure stands until its own request answers: the other answer arriving meanwhile does not put
// the spinner back over the retry button.
void TopicHotListViewController::showLoadedFlags() {
  if (topicListFailed_ || bannerListFailed_)
    setOverlay(PreloadTypeEnumReload);
  else if (hasLoadedBannerList_.get() && hasLoadedTopicHotList_.get())
    setOverlay(PreloadTypeEnumContent);
  else
    setOverlay(PreloadTypeEnumLoading);
}

void TopicHotListViewController::setOverlay(int type) {
  if (preloadViewController_) preloadViewController_->setType(type);
}

void TopicHotListViewController::resetBannerCell() {
  // Null until the banner row has been built for the first time.
  if (adCell_) adCell_->resetView();
}

// The overlay stays as it is until an answer writes one of the two flags.
void TopicHotListViewController::retry() {
  viewModel_->requestTopicHotListCommand().execute(ListRequestDirectionEnumRefresh);
  viewModel_->requestBannerCommand().execute(0);
}

// Scrolls the banner to the top edge, the search row just above it, out of sight.
void TopicHotListViewController::hideSearchRow() {
  if (!tableView_) return;
  // Scrolls only if the search row is among the visible cells, so an answer arriving while the
  // user reads further down does not pull the table back up.
  for (TableViewCell* cell : tableView_->visibleCells()) {
    if (qobject_cast<SearchTableViewCell*>(cell)) {
      tableView_->scrollToRowAtIndexPath(IndexPath::indexPathForRow(RowBanner, 0), TableViewScrollPositionTop, false);
      return;
    }
  }
}

int TopicHotListViewController::tableViewNumberOfRowsInSection(TableView*, int) {
  // The three fixed rows count even without topics: 0 topics give 3 rows, 20 topics give 23.
  return viewModel_ ? int(viewModel_->topicList().size()) + RowFirstTopic : 0;
}

TableViewCell* TopicHotListViewController::tableViewCellForRowAtIndexPath(TableView* tableView,
                                                                          const IndexPath& indexPath) {
  switch (indexPath.row) {
    case RowSearch:
      return tableView->dequeueReusableCellWithIdentifier(QString::fromLatin1(SearchTableViewCell::kIdentifier),
                                                          indexPath);
    case RowBanner: {
      auto* cell = static_cast<IndexADTableViewCell*>(
          tableView->dequeueReusableCellWithIdentifier(QString::fromLatin1(IndexADTableViewCell::kIdentifier), indexPath));
      // Kept so that resetBannerCell() can reach the banner outside the table's own callbacks.
      adCell_ = cell;
      cell->setSigninEnum(SigninEnumHidden);
      cell->bindViewModel(viewModel_->bannerList());
      QPointer<TopicHotListViewController> weakSelf(this);
      cell->setTapActionBlock([weakSelf](int index) {
        if (!weakSelf) return;
        // The list is read at the moment of the tap and may differ from the one bound above, hence
        // the range check.
        const auto& banners = weakSelf->viewModel_->bannerList();
        if (index < 0 || index >= banners.size()) return;
        BannerControl(banners.at(index)).jumpToControllerFromParentViewController(weakSelf);
      });
      return cell;
    }
    case RowTitle:
      return tableView->dequeueReusableCellWithIdentifier(
          QString::fromLatin1(TopicHotListTilteTableViewCell::kIdentifier), indexPath);
    default: {
      auto* cell = static_cast<TopicHotListContentTableViewCell*>(tableView->dequeueReusableCellWithIdentifier(
          QString::fromLatin1(TopicHotListContentTableViewCell::kIdentifier), indexPath));
      // Row 3 is topic 0. The block below is set on each build because a reused cell may come from
      // another row.
      cell->setTopic(viewModel_->topicList().value(indexPath.row - RowFirstTopic));
      QPointer<TopicHotListViewController> weakSelf(this);
      cell->setFollowTopicActionBlock([weakSelf](const std::shared_ptr<Topic>& topic) {
        if (weakSelf) weakSelf->follow(topic);
      });
      // The footer's visibility changes only here, as topic rows are built.
      loadMoreFooter_->setVisible(!viewModel_->isLastPage());
      return cell;
    }
  }
}

qreal TopicHotListViewController::tableViewHeightForRowAtIndexPath(TableView*, const IndexPath& indexPath) {
  // The cases must match those in tableViewCellForRowAtIndexPath(); the default covers the topic
  // rows.
  switch (indexPath.row) {
    case RowSearch:
      return SearchTableViewCell::kHeight;
    case RowBanner:
      return IndexADTableViewCell::kHeight;
    case RowTitle:
      return TopicHotListTilteTableViewCell::kHeight;
    default:
      return TopicTitleListTableViewCell::kHeight;
  }
}

void TopicHotListViewController::tableViewDidSelectRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) {
  tableView->deselectRowAtIndexPath(indexPath, true);
  // The banner and heading rows match neither branch and are only deselected; banner taps arrive
  // through the block set on the banner cell.
  if (indexPath.row == RowSearch) {
    NotificationCenter::defaultCenter().postNotification(SearchViewNotification::SHOW_SEARCH_VIEW_NOTIFICATION);
  } else if (indexPath.row >= RowFirstTopic) {
    TopicFeedOpener::openTopicFeed(this, viewModel_->topicList().value(indexPath.row - RowFirstTopic));
  }
}

void TopicHotListViewController::follow(const std::shared_ptr<Topic>& topic) {
  if (!topic) return;
  UserPermissions gate;
  // The closure holds its own reference, so the topic outlives its row for as long as the closure
  // is kept. The row is not updated here: its cell observes the topic's follow state.
  gate.authenticateUsersAndJumpToViewFromParentViewController(this, [topic] { topic->follow(); });
}

void TopicHotListViewController::scrollViewWillBeginDragging(ScrollView* scrollView) {
  // The starting offset is what later tells settledOffsetY() which way the drag went.
  contentOffsetY_ = scrollView->contentOffset().y();
}

void TopicHotListViewController::scrollViewDidEndDragging(ScrollView*, bool willDecelerate) {
  // A table still coasting is settled by scrollViewDidEndDecelerating() instead, so the decision
  // uses the offset where it comes to rest.
  if (!willDecelerate) settleSearchRow();
}

void TopicHotListViewController::scrollViewDidEndDecelerating(ScrollView*) { settleSearchRow(); }

void TopicHotListViewController::settleSearchRow() {
  if (!tableView_) return;
  // No target means the table stays where it stopped; otherwise it glides to the search row fully
  // shown or fully hidden.
  if (const std::optional<qreal> target = settledOffsetY(tableView_->contentOffset().y(), contentOffsetY_))
    tableView_->setContentOffset(QPointF(0, *target), true);
}

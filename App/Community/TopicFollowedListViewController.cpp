/*
 * Shows the followed topics in a table whose rows are read straight from the view model's list, so
 * a row index is also a topic index. viewDidLoad() builds the table, the overlay and the view
 * model, then hands all three to the binder and starts it. Each later appearance copies the cached
 * list into the view model again and redraws. A tap passes the row's topic to TopicFeedOpener.
 */
#include "App/Community/TopicFollowedListViewController.h"

#include "App/Community/TopicFeedOpener.h"
#include "App/Community/TopicFollowedListTableViewCell.h"
#include "App/Widgets/CachedListBinder.h"
#include "App/Widgets/PreloadViewController.h"
#include "CoreLib/Models/Topic.h"
#include "CoreLib/ViewModels/TopicFollowedListViewModel.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/TableView.h"

#include <QVBoxLayout>

TopicFollowedListViewController::TopicFollowedListViewController(QObject* parent) : ViewController(parent) {}

void TopicFollowedListViewController::viewDidLoad() {
  ViewController::viewDidLoad();
  navigationItem()->setTitle(QStringLiteral("关注的话题"));

  tableView_ = new TableView;
  tableView_->registerClass(QString::fromLatin1(TopicFollowedListTableViewCell::kIdentifier),
                            [] { return new TopicFollowedListTableViewCell; });
  tableView_->setDataSource(this);
  tableView_->setDelegate(this);
  auto* column = new QVBoxLayout(view());
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(tableView_);

  preloadViewController_ = PreloadViewController::preloadViewControllerWithContentView(view(), this);

  // Making the view model empties the cached list.
  viewModel_ = new TopicFollowedListViewModel(this);
  // No pull-to-refresh: the list is read anew by opening the screen again. A failure shows the
  // retry view only while no topic is cached, and no message.
  binder_ = new CachedListBinder(viewModel_, tableView_, preloadViewController_,
                                 CachedListBinder::Options{.refreshHeader = false, .loadMoreFooter = true});
  // The cache is emptied before start(), so the binder does not begin with topics left from an
  // earlier visit.
  TopicFollowedListViewModel::clearCachedTopics();
  binder_->start();
}

// Back from a topic's feed: a topic unfollowed there has left the cached list.
void TopicFollowedListViewController::viewWillAppear(bool animated) {
  ViewController::viewWillAppear(animated);
  // The view model is made after the table, so this one check covers both pointers below.
  if (!viewModel_) return;
  viewModel_->cacheFromTopicList();
  tableView_->reloadData();
}

int TopicFollowedListViewController::tableViewNumberOfRowsInSection(TableView*, int) {
  return viewModel_ ? int(viewModel_->topics().size()) : 0;
}

TableViewCell* TopicFollowedListViewController::tableViewCellForRowAtIndexPath(TableView* tableView,
                                                                               const IndexPath& indexPath) {
  // The cast relies on viewDidLoad() having registered this cell class under the same identifier.
  auto* cell = static_cast<TopicFollowedListTableViewCell*>(tableView->dequeueReusableCellWithIdentifier(
      QString::fromLatin1(TopicFollowedListTableViewCell::kIdentifier), indexPath));
  cell->setTopic(viewModel_->topics().value(indexPath.row));
  return cell;
}

qreal TopicFollowedListViewController::tableViewHeightForRowAtIndexPath(TableView*, const IndexPath&) {
  return kRowHeight;
}

void TopicFollowedListViewController::tableViewDidSelectRowAtIndexPath(TableView* tableView,
                                                                        const IndexPath& indexPath) {
  tableView->deselectRowAtIndexPath(indexPath, true);
  // value() gives a null topic for a row past the end, and the opener then does nothing.
  TopicFeedOpener::openTopicFeed(this, viewModel_->topics().value(indexPath.row));
}

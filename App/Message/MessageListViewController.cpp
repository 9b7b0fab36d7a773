#include "App/Message/MessageListViewController.h"

#include "App/Detail/DetailViewController.h"
#include "App/Message/MessageListTableViewCell.h"
#include "App/Widgets/CachedListBinder.h"
#include "App/Widgets/PreloadViewController.h"
#include "CoreLib/Services/Background/HeartbeatManage.h"
#include "CoreLib/Services/Caches/CacheManageSingleton.h"
#include "CoreLib/Services/Caches/CacheTagEnum.h"
#include "CoreLib/ViewModels/MessageListViewModel.h"
#include "CoreLib/ViewModels/MessageViewModel.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Storyboard.h"
#include "Platform/UI/TableView.h"

#include <QVBoxLayout>

namespace {
const QString kMessageCellIdentifier = QString::fromLatin1(MessageListTableViewCell::kIdentifier);
}  // namespace

MessageListViewController::MessageListViewController(QObject* parent) : ViewController(parent) {}

void MessageListViewController::setIsScrollToTop(bool isScrollToTop) {
  isScrollToTop_ = isScrollToTop;
  if (tableView_) tableView_->setScrollsToTop(isScrollToTop);
}

void MessageListViewController::viewDidLoad() {
  ViewController::viewDidLoad();
  tableView_ = new TableView;
  tableView_->registerClass(kMessageCellIdentifier, [] { return new MessageListTableViewCell; });
  tableView_->setDataSource(this);
  tableView_->setDelegate(this);
  tableView_->setScrollsToTop(isScrollToTop_);
  auto* column = new QVBoxLayout(view());
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(tableView_);

  viewModel_ = new MessageListViewModel(this);
  preloadViewController_ = PreloadViewController::preloadViewControllerWithContentView(view());
  addChildViewController(preloadViewController_);
  preloadViewController_->didMoveToParentViewController(this);
  binder_ = new CachedListBinder(viewModel_, tableView_, preloadViewController_,
                                 CachedListBinder::Options{.refreshHeader = false, .loadMoreFooter = true});

  // Read before the centre clears the count.
  if (HeartbeatManage::sharedInstance().newMessageNumber() < 1) {
    CacheManageSingleton::sharedInstance().clearCacheByTag(CacheTagEnumMessageList);
    preloadViewController_->setType(PreloadTypeEnumLoading);
    viewModel_->requestMessageNotificationCommand().execute(ListRequestDirectionEnumMore);
  } else {
    // The cached rows at once, then the messages newer than the first of them.
    binder_->start();
  }
}

int MessageListViewController::tableViewNumberOfRowsInSection(TableView*, int) {
  return viewModel_ ? int(viewModel_->messageList().size()) : 0;
}

TableViewCell* MessageListViewController::tableViewCellForRowAtIndexPath(TableView* tableView,
                                                                         const IndexPath& indexPath) {
  auto* cell = static_cast<MessageListTableViewCell*>(
      tableView->dequeueReusableCellWithIdentifier(kMessageCellIdentifier, indexPath));
  cell->setMessage(viewModel_->messageList().value(indexPath.row));
  return cell;
}

TableViewCell* MessageListViewController::tableViewSizingCellForRowAtIndexPath(TableView* tableView,
                                                                               const IndexPath& indexPath) {
  auto* cell = static_cast<MessageListTableViewCell*>(tableView->sizingCellWithIdentifier(kMessageCellIdentifier));
  cell->setMessage(viewModel_->messageList().value(indexPath.row));
  return cell;
}

qreal MessageListViewController::tableViewHeightForRowAtIndexPath(TableView*, const IndexPath&) {
  return TableViewAutomaticDimension;
}

void MessageListViewController::tableViewDidSelectRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) {
  tableView->deselectRowAtIndexPath(indexPath, true);
  const auto row = viewModel_->messageList().value(indexPath.row);
  if (!row || !navigationController()) return;
  ViewController* screen = Storyboard::storyboardWithName(QStringLiteral("Main"))
                               .instantiateViewControllerWithIdentifier(QStringLiteral("DetailActivity"));
  auto* detail = qobject_cast<DetailViewController*>(screen);
  if (!detail) {
    delete screen;
    return;
  }
  navigationController()->pushViewController(detail, true);
  detail->setArgumentsWithPostsId(row->postsId(), row->postsType());
}

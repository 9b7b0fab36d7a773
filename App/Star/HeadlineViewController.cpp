/*
 * Runs a table made of a banner row, an itinerary row and the news, fed by two independent
 * requests on one view model. The home page and the news can answer in either order;
 * newsListFailed_ carries the news result to the home page's handler, so both agree on what the
 * overlay shows. viewDidLoad attaches the handlers, shows cached data if both caches are filled,
 * and only then sends the requests. Taps push the itinerary or a post's detail, while signing in
 * passes through the login gate first.
 */
#include "App/Star/HeadlineViewController.h"

#include "App/Account/SignInViewController.h"
#include "App/Detail/DetailViewController.h"
#include "App/Shell/AppLayerConstant.h"
#include "App/Shell/BannerControl.h"
#include "App/Shell/IndexADTableViewCell.h"
#include "App/Shell/UserPermissions.h"
#include "App/Star/IndexItineraryTableViewCell.h"
#include "App/Star/IndexNewsTableViewCell.h"
#include "App/Star/ItineraryViewController.h"
#include "App/Web/WebViewController.h"
#include "App/Widgets/CachedListBinder.h"
#include "App/Widgets/PreloadViewController.h"
#include "App/Widgets/SimpleToast.h"
#include "CoreLib/DomainBeans/Account/SigninNetRespondBean.h"
#include "CoreLib/DomainBeans/Content/HomepageNetRespondBean.h"
#include "CoreLib/Services/Caches/CacheManageSingleton.h"
#include "CoreLib/Services/Caches/CacheTagEnum.h"
#include "CoreLib/Services/Session/SigninManage.h"
#include "CoreLib/ViewModels/DetailViewModel.h"
#include "Platform/Runtime/OwnerBinding.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/LoadMoreFooter.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/RefreshHeader.h"
#include "Platform/UI/Storyboard.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/View.h"

namespace {

// Makes a screen from the Main storyboard and returns it only if it really is a T. A screen of
// another class is deleted and null returned, so each caller tests the result. Until the screen is
// pushed or presented, it is the caller's to delete.
template <class T>
T* headlineStoryboardScreen(const char* identifier) {
  ViewController* screen =
      Storyboard::storyboardWithName(QStringLiteral("Main")).instantiateViewControllerWithIdentifier(QString::fromLatin1(identifier));
  auto* typed = qobject_cast<T*>(screen);
  if (!typed) delete screen;
  return typed;
}

}  // namespace

HeadlineViewController::HeadlineViewController(QObject* parent) : ViewController(parent) {}

HeadlineViewController::~HeadlineViewController() {
  // The table was given this object as data source and delegate, so both links are cut before the
  // object goes away.
  if (tableView_) {
    tableView_->setDataSource(nullptr);
    tableView_->setDelegate(nullptr);
  }
}

void HeadlineViewController::setIsScrollToTop(bool scrollsToTop) {
  // Kept as well as applied, because it may be set before the table exists; viewDidLoad then
  // passes the stored value on.
  isScrollToTop_ = scrollsToTop;
  if (tableView_) tableView_->setScrollsToTop(scrollsToTop);
}

void HeadlineViewController::viewDidLoad() {
  ViewController::viewDidLoad();
  View::setBackgroundColor(view(), Qt::white);
  tableView_ = new TableView(view());
  tableView_->setScrollsToTop(isScrollToTop_);
  tableView_->registerClass(QString::fromLatin1(IndexADTableViewCell::kIdentifier), [] { return new IndexADTableViewCell; });
  tableView_->registerClass(QString::fromLatin1(IndexItineraryTableViewCell::kIdentifier),
                            [] { return new IndexItineraryTableViewCell; });
  tableView_->registerClass(QString::fromLatin1(IndexNewsTableViewCell::kIdentifier), [] { return new IndexNewsTableViewCell; });
  tableView_->setDataSource(this);
  tableView_->setDelegate(this);

  // The blocks below may be called after the screen is gone, so they hold it weakly and test it
  // first.
  QPointer<HeadlineViewController> weakSelf(this);
  // A pull refreshes the news, then the home page.
  refreshHeader_ = new RefreshHeader(tableView_, [weakSelf] {
    if (weakSelf) weakSelf->requestAll();
  });

  preloadViewController_ = PreloadViewController::preloadViewControllerWithContentView(view(), this);
  preloadViewController_->reloadButton()->addTarget(ControlEventTouchUpInside, [weakSelf](Control*) {
    if (!weakSelf) return;
    weakSelf->preloadViewController_->setType(PreloadTypeEnumLoading);
    // A failure left over from the previous try would make the home page's handler choose the
    // retry view again while the new news request is still running.
    weakSelf->newsListFailed_ = false;
    weakSelf->viewModel_.requestHeadlineCommand().execute(0);
    weakSelf->viewModel_.requestNewsListCommand().execute(ListRequestDirectionEnumRefresh);
  }, this);

  // The news: footer, last page, touches while a page loads. The overlay follows the home page.
  binder_ = new CachedListBinder(&viewModel_, tableView_, nullptr, CachedListBinder::Options{false, true});
  // News arriving does not uncover the page: the overlay turns to content only through the home
  // page's answer or the cached start below.
  binder_->setSucceededBlock([weakSelf] {
    if (!weakSelf) return;
    weakSelf->newsListFailed_ = false;
    weakSelf->refreshHeader_->endRefreshing();
    if (weakSelf->adCell_) weakSelf->adCell_->resetView();
  });
  binder_->setFailedBlock([weakSelf](const ErrorBean& error, bool) {
    if (!weakSelf) return;
    // Set before the overlay is chosen and kept for later: if the home page answers after this
    // with no news in the list, its handler shows retry instead of an empty page.
    weakSelf->newsListFailed_ = true;
    weakSelf->refreshHeader_->endRefreshing();
    // The home page without any news is no page: the overlay offers retry, whichever answer came first.
    if (weakSelf->viewModel_.newsList().isEmpty())
      weakSelf->preloadViewController_->setType(PreloadTypeEnumReload);
    else
      weakSelf->failedWhileLoading();
    // The overlay's retry says that something failed, the toast says what: it shows whatever the overlay shows.
    SimpleToast::showWithText(error.localizedDescription(), kToastSeconds);
  });

  OwnerBinding::bind(this, viewModel_.requestHeadlineCommand().values())
      .subscribe([weakSelf](const std::shared_ptr<HomepageNetRespondBean>&) {
        if (!weakSelf) return;
        // Both conditions are needed. A failure with 0 news gives the retry view; a failure with
        // 20 cached news gives content; an empty list whose request is still running also gives
        // content, because the flag is false.
        const bool noNews = weakSelf->newsListFailed_ && weakSelf->viewModel_.newsList().isEmpty();
        weakSelf->preloadViewController_->setType(noNews ? PreloadTypeEnumReload : PreloadTypeEnumContent);
        weakSelf->tableView_->reloadData();
      });
  // No toast for the home page: the overlay tells it.
  OwnerBinding::bind(this, viewModel_.requestHeadlineCommand().errors()).subscribe([weakSelf](const ErrorBean&) {
    if (!weakSelf) return;
    // With no cached home page the retry view replaces whatever the overlay showed. With one, only
    // an overlay still loading changes, so a page already on view stays.
    if (!CacheManageSingleton::sharedInstance().isHasCacheByTag(CacheTagEnumHomepage))
      weakSelf->preloadViewController_->setType(PreloadTypeEnumReload);
    else
      weakSelf->failedWhileLoading();
  });
  OwnerBinding::bind(this, viewModel_.requestSignInCommand().values())
      .subscribe([weakSelf](const std::shared_ptr<SigninNetRespondBean>&) {
        if (!weakSelf) return;
        // Reloading asks for the banner cell again, and that path calls updateSigninButton, which
        // reads the new sign-in state.
        weakSelf->tableView_->reloadData();
        if (weakSelf->adCell_) weakSelf->adCell_->resetView();
        weakSelf->showSignInPopup();
      });
  // Captures nothing of the screen, so no lifetime test is needed here.
  OwnerBinding::bind(this, viewModel_.requestSignInCommand().errors()).subscribe([](const ErrorBean& error) {
    SimpleToast::showWithText(error.localizedDescription(), kToastSeconds);
  });

  CacheManageSingleton& cache = CacheManageSingleton::sharedInstance();
  // Both caches must be filled: with only one, the page would appear with half its rows missing,
  // so the loading overlay stays until the requests answer.
  if (cache.isHasCacheByTag(CacheTagEnumHomepage) && cache.isHasCacheByTag(CacheTagEnumNewsPostsList)) {
    preloadViewController_->setType(PreloadTypeEnumContent);
    viewModel_.cacheFromHeadline();
    viewModel_.cacheFromNewsList();
  } else {
    preloadViewController_->setType(PreloadTypeEnumLoading);
  }
  tableView_->reloadData();
  // Sent last, once every handler above is attached, so that no answer can be missed. The requests
  // go out even when cached data is already showing.
  viewModel_.requestHeadlineCommand().execute(0);
  viewModel_.requestNewsListCommand().execute(ListRequestDirectionEnumRefresh);
}

// Cached news may have changed while another screen was in front (read marks, comment counts).
void HeadlineViewController::viewWillAppear(bool animated) {
  ViewController::viewWillAppear(animated);
  viewModel_.cacheFromNewsList();
  if (tableView_) tableView_->reloadData();
  if (adCell_) adCell_->resetView();
}

void HeadlineViewController::viewDidLayoutSubviews() {
  ViewController::viewDidLayoutSubviews();
  if (tableView_) tableView_->setGeometry(view()->rect());
  // The table fills the whole view, so the overlay is raised again on each layout pass to stay
  // above it.
  if (preloadViewController_) preloadViewController_->view()->raise();
}

void HeadlineViewController::doubleTapAction() {
  // The header exists only after viewDidLoad; an earlier double tap does nothing.
  if (refreshHeader_) refreshHeader_->beginRefreshing();
}

// Leaves the overlay as it is, so the rows stay visible during a pull, unlike the retry button,
// which brings the loading state back. The news handlers end the header's refresh, whatever the
// home page answers.
void HeadlineViewController::requestAll() {
  newsListFailed_ = false;
  viewModel_.requestNewsListCommand().execute(ListRequestDirectionEnumRefresh);
  viewModel_.requestHeadlineCommand().execute(0);
}

// A failure while the overlay still shows loading would leave the spinner up for good: offer retry.
void HeadlineViewController::failedWhileLoading() {
  // Only the loading state is replaced; an overlay showing content keeps the old rows in view.
  if (preloadViewController_ && preloadViewController_->type() == PreloadTypeEnumLoading)
    preloadViewController_->setType(PreloadTypeEnumReload);
}

int HeadlineViewController::tableViewNumberOfRowsInSection(TableView*, int) {
  // The fixed rows count even without news, so an empty list still gives kFirstNewsRow rows.
  return int(viewModel_.newsList().size()) + kFirstNewsRow;
}

TableViewCell* HeadlineViewController::tableViewCellForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) {
  QPointer<HeadlineViewController> weakSelf(this);
  if (indexPath.row == kBannerRow) {
    auto* cell = static_cast<IndexADTableViewCell*>(
        tableView->dequeueReusableCellWithIdentifier(QString::fromLatin1(IndexADTableViewCell::kIdentifier), indexPath));
    // Must be set before updateSigninButton below, which works on adCell_ and not on a parameter.
    // The request handlers also reach the banner through it.
    adCell_ = cell;
    cell->bindViewModel(viewModel_.bannerList());
    updateSigninButton();
    cell->setSignActionBlock([weakSelf] {
      if (weakSelf) weakSelf->signInTapped();
    });
    cell->setTapActionBlock([weakSelf](int index) {
      if (!weakSelf) return;
      // The list is read again at the tap, because it may have changed since the cell was bound.
      // With 2 banners, indexes 0 and 1 pass and 2 is ignored.
      const auto banners = weakSelf->viewModel_.bannerList();
      if (index < 0 || index >= banners.size()) return;
      BannerControl(banners.at(index)).jumpToControllerFromParentViewController(weakSelf);
    });
    return cell;
  }
  if (indexPath.row == kItineraryRow) {
    auto* cell = static_cast<IndexItineraryTableViewCell*>(
        tableView->dequeueReusableCellWithIdentifier(QString::fromLatin1(IndexItineraryTableViewCell::kIdentifier), indexPath));
    itineraryCell_ = cell;
    cell->bindViewModel(viewModel_);
    return cell;
  }
  auto* cell = static_cast<IndexNewsTableViewCell*>(
      tableView->dequeueReusableCellWithIdentifier(QString::fromLatin1(IndexNewsTableViewCell::kIdentifier), indexPath));
  newsCell_ = cell;
  // Row kFirstNewsRow shows news 0, the next row news 1. value() hands the cell a null pointer for
  // an index beyond the list instead of failing.
  cell->setViewModel(viewModel_.newsList().value(indexPath.row - kFirstNewsRow));
  // Checked each time a news cell is supplied, so the footer disappears once the last page has
  // been loaded and rows are drawn again.
  if (binder_ && binder_->loadMoreFooter()) binder_->loadMoreFooter()->setHidden(viewModel_.isLastPage());
  return cell;
}

qreal HeadlineViewController::tableViewHeightForRowAtIndexPath(TableView*, const IndexPath& indexPath) {
  if (indexPath.row == kBannerRow) return IndexADTableViewCell::kHeight;
  if (indexPath.row == kItineraryRow) return IndexItineraryTableViewCell::kHeight;
  return IndexNewsTableViewCell::kHeight;
}

void HeadlineViewController::tableViewDidSelectRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) {
  tableView->deselectRowAtIndexPath(indexPath, true);
  // The banner handles its taps through the cell's own block, and without a navigation controller
  // nothing could be pushed.
  if (indexPath.row == kBannerRow || !navigationController()) return;
  if (indexPath.row == kItineraryRow) {
    // Also without a next entry: the screen then shows the one built from nothing.
    if (auto* itinerary = headlineStoryboardScreen<ItineraryViewController>("ItineraryActivity")) {
      itinerary->bindViewModel(viewModel_.itineraryViewModel());
      navigationController()->pushViewController(itinerary, true);
    }
    return;
  }
  const int index = indexPath.row - kFirstNewsRow;
  const auto news = viewModel_.newsList().value(index);
  // An index that no longer matches a post gives null, and the tap is dropped.
  if (!news) return;
  auto* detail = headlineStoryboardScreen<DetailViewController>("DetailActivity");
  if (!detail) return;
  // The cached post itself: what the detail changes (its comment count) shows in this row on return.
  detail->setArgumentsAndRefrushWithDetailViewModel(DetailViewModel::creatDetailViewModelFromNewsPosts(news->newsPosts()));
  // Marking comes after the detail screen has been made, so a post that could not be opened stays
  // unread. The table reloads only when an unread post was actually changed.
  if (!news->isRead() && viewModel_.setNewsToReadWithIndex(index)) tableView->reloadData();
  navigationController()->pushViewController(detail, true);
}

void HeadlineViewController::updateSigninButton() {
  if (!adCell_) return;
  // Both signed states give the same button; whether the popup was already shown matters only in
  // signInTapped.
  const bool notSigned = SigninManage::sharedInstance().signinStateEnum() == SigninStateEnumNotSigned;
  adCell_->setSigninEnum(notSigned ? SigninEnumNotSigned : SigninEnumSigned);
}

void HeadlineViewController::signInTapped() {
  QPointer<HeadlineViewController> weakSelf(this);
  // The gate ends with this function, so the action runs inside the call or not at all. After a
  // login through the guide the user has to tap again.
  UserPermissions gate;
  gate.authenticateUsersAndJumpToViewFromParentViewController(this, [weakSelf] {
    if (!weakSelf) return;
    SigninManage& signin = SigninManage::sharedInstance();
    switch (signin.signinStateEnum()) {
      case SigninStateEnumNotSigned:
        // No popup here: the command's success handler in viewDidLoad opens it once the answer
        // arrives.
        weakSelf->viewModel_.requestSignInCommand().execute(0);
        break;
      case SigninStateEnumSignedNotShown:
        signin.showSigninInfoDisplayPanel();
        weakSelf->showSignInPopup();
        break;
      case SigninStateEnumSignedShown:
        weakSelf->showSignInPopup();
        break;
    }
  });
}

void HeadlineViewController::showSignInPopup() {
  auto* popup = headlineStoryboardScreen<SignInViewController>("SignInActivity");
  if (!popup) return;
  QPointer<HeadlineViewController> weakSelf(this);
  popup->setAboutActionBlock([weakSelf] {
    if (!weakSelf) return;
    if (auto* web = headlineStoryboardScreen<WebViewController>("WebActivity")) {
      // The address is set before the page is presented, so it is known when the page comes up.
      web->setWebURL(AppLayerConstant::ExpURL());
      weakSelf->presentViewController(web, true);
      // A refused presentation leaves the page without an owner, so it is deleted here.
      if (!web->presentingViewController()) delete web;
    }
  });
  presentViewController(popup, false);
  // The same rule for the popup: one that was not presented still belongs to this function.
  if (!popup->presentingViewController()) delete popup;
}

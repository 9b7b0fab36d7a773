/*
 * Wires a scrolling grid to a view model and leaves the loading to a binder. viewDidLoad builds
 * the view model, the grid, the overlay and then the binder, in that order because the binder is
 * given the other three. After start() the grid pulls its items through the data source methods,
 * which read the view model's current list on each call and keep no copy. A tap looks the set up
 * in the same list and pushes the detail screen for it. Members stay null until viewDidLoad, so
 * what can be called earlier checks them first.
 */
#include "App/Star/ImageViewController.h"

#include "App/Detail/DetailViewController.h"
#include "App/Star/IndexImageCollectionViewCell.h"
#include "App/Widgets/CachedListBinder.h"
#include "App/Widgets/SimpleToast.h"
#include "CoreLib/Models/Posts.h"
#include "CoreLib/ViewModels/DetailViewModel.h"
#include "CoreLib/ViewModels/ImagesViewModel.h"
#include "Platform/UI/LoadMoreFooter.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/RefreshHeader.h"
#include "Platform/UI/Storyboard.h"
#include "Platform/UI/View.h"

#include <QVBoxLayout>

ImageViewController::ImageViewController(QObject* parent) : ViewController(parent) {}

ImageViewController::~ImageViewController() {
  // Detaches the grid so that it cannot call back into a page already destroyed. The QPointer is
  // null when viewDidLoad never ran or the widget has gone first, and then there is nothing to
  // detach.
  if (collectionView_) {
    collectionView_->setDataSource(nullptr);
    collectionView_->setDelegate(nullptr);
  }
}

// Halves are taken in floating point: a grid 375 wide gives items of 187.5 by 192.5, and two of
// them fill the row exactly.
QSizeF ImageViewController::itemSizeForWidth(qreal width) { return QSizeF(width / 2, width / 2 + kItemExtraHeight); }

void ImageViewController::setIsScrollToTop(bool scrollsToTop) {
  isScrollToTop_ = scrollsToTop;
  // Before viewDidLoad there is no grid, so only the flag is kept; viewDidLoad hands it over once
  // the grid is made.
  if (collectionView_) collectionView_->setScrollsToTop(scrollsToTop);
}

void ImageViewController::viewDidLoad() {
  ViewController::viewDidLoad();
  View::setBackgroundColor(view(), Qt::white);
  viewModel_ = new ImagesViewModel(this);

  // In a layout, so the grid has the page's size from its first show on.
  collectionView_ = new CollectionView;
  auto* column = new QVBoxLayout(view());
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(collectionView_);
  View::setBackgroundColor(collectionView_, Qt::white);
  collectionView_->setScrollsToTop(isScrollToTop_);
  collectionView_->registerClass(QString::fromLatin1(IndexImageCollectionViewCell::kIdentifier),
                                 [] { return new IndexImageCollectionViewCell; });
  collectionView_->setDataSource(this);
  collectionView_->setDelegate(this);

  preloadViewController_ = PreloadViewController::preloadViewControllerWithContentView(view(), this);

  binder_ = new CachedListBinder(viewModel_, collectionView_, preloadViewController_,
                                 CachedListBinder::Options{.refreshHeader = true, .loadMoreFooter = true, .emptyView = false});
  // Set before start(), so the block is in place for whatever failure the binder reports from then
  // on.
  binder_->setFailedBlock([](const ErrorBean& error, bool showsRetry) {
    if (showsRetry) SimpleToast::showWithText(error.localizedDescription(), kToastDuration);
  });
  binder_->start();
}

void ImageViewController::doubleTapAction() {
  // Does nothing before viewDidLoad, or when the binder has no header.
  if (binder_ && binder_->refreshHeader()) binder_->refreshHeader()->beginRefreshing();
}

int ImageViewController::collectionViewNumberOfItemsInSection(CollectionView*, int) {
  return viewModel_ ? int(viewModel_->posts().size()) : 0;
}

CollectionViewCell* ImageViewController::collectionViewCellForItemAtIndexPath(CollectionView* collectionView,
                                                                             const IndexPath& indexPath) {
  auto* cell = collectionView->dequeueReusableCellWithReuseIdentifier(
      QString::fromLatin1(IndexImageCollectionViewCell::kIdentifier), indexPath);
  // value() gives null for an index past the end of the list, and the cell's bindViewModel ignores
  // null, so a stale index cannot read out of bounds here.
  if (auto* item = qobject_cast<IndexImageCollectionViewCell*>(cell))
    item->bindViewModel(viewModel_->posts().value(indexPath.item()));
  return cell;
}

QSizeF ImageViewController::collectionViewSizeForItemAtIndexPath(CollectionView* collectionView, const IndexPath&) {
  return itemSizeForWidth(collectionView->width());
}

// Insets and both spacings have to stay 0 as long as an item is half the width: any horizontal gap
// would make two items wider than the row.
QMarginsF ImageViewController::collectionViewInsetForSectionAtIndex(CollectionView*, int) { return QMarginsF(); }

qreal ImageViewController::collectionViewMinimumLineSpacingForSectionAtIndex(CollectionView*, int) { return 0; }

qreal ImageViewController::collectionViewMinimumInteritemSpacingForSectionAtIndex(CollectionView*, int) { return 0; }

void ImageViewController::collectionViewDidSelectItemAtIndexPath(CollectionView*, const IndexPath& indexPath) {
  if (!viewModel_) return;
  if (const auto posts = viewModel_->posts().value(indexPath.item())) pushDetailViewControllerWithImagesPosts(posts);
}

DetailViewController* ImageViewController::pushDetailViewControllerWithImagesPosts(
    const std::shared_ptr<ImagesPosts>& posts) {
  ViewController* screen = Storyboard::storyboardWithName(QStringLiteral("Main"))
                               .instantiateViewControllerWithIdentifier(QStringLiteral("DetailActivity"));
  auto* detail = qobject_cast<DetailViewController*>(screen);
  // The screen has no owner until it is pushed, so it is deleted here when it is of another class
  // or there is no navigation controller. A null screen also ends up here, where delete does
  // nothing.
  if (!detail || !navigationController()) {
    delete screen;
    return nullptr;
  }
  navigationController()->pushViewController(detail, true);
  detail->setArgumentsAndRefrushWithDetailViewModel(DetailViewModel::creatDetailViewModelFromImagesPosts(posts));
  return detail;
}

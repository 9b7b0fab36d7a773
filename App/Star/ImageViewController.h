#pragma once

#include "App/Widgets/PreloadViewController.h"
#include "CoreLib/Models/PostsKinds.h"
#include "Platform/UI/CollectionView.h"
#include "Platform/UI/ViewController.h"

#include <QPointer>

#include <memory>

class CachedListBinder;
class DetailViewController;
class ImagesViewModel;

// The picture sets ("ImageActivity"), third page of the home container: a two-column grid of the
// star's picture sets, newest first, with pull-to-refresh, load more and the loading overlay. Every
// item is half the grid's width wide and 5 points taller than wide, without insets or gaps. Cached
// sets show at once and every load refreshes; an answer shows the grid whatever it holds (the page
// has no empty view); a failure over no cached sets shows the retry view and a 2-second toast, over
// cached sets nothing but the indicators stopping. A tapped set opens in the detail screen.
class ImageViewController : public ViewController, private CollectionViewDataSource, private CollectionViewDelegate {
  Q_OBJECT
 public:
  static constexpr double kToastDuration = 2.0;
  // How much taller than wide an item is.
  static constexpr qreal kItemExtraHeight = 5;

  explicit ImageViewController(QObject* parent = nullptr);
  ~ImageViewController() override;

  // A page of the home container: no back arrow, no swipe back.
  bool isRootViewController() const override { return true; }

  CollectionView* collectionView() const { return collectionView_.data(); }
  PreloadViewController* preloadViewController() const { return preloadViewController_.data(); }
  ImagesViewModel* viewModel() const { return viewModel_; }
  CachedListBinder* binder() const { return binder_; }

  // Set by the home container as it pages; the grid's scrollsToTop follows it.
  bool isScrollToTop() const { return isScrollToTop_; }
  void setIsScrollToTop(bool scrollsToTop);
  // The home tab tapped again on this page: a refresh through the header.
  virtual void doubleTapAction();

  // The item size for a grid `width` wide.
  static QSizeF itemSizeForWidth(qreal width);

  void viewDidLoad() override;

 private:
  int collectionViewNumberOfItemsInSection(CollectionView* collectionView, int section) override;
  CollectionViewCell* collectionViewCellForItemAtIndexPath(CollectionView* collectionView,
                                                           const IndexPath& indexPath) override;
  QSizeF collectionViewSizeForItemAtIndexPath(CollectionView* collectionView, const IndexPath& indexPath) override;
  QMarginsF collectionViewInsetForSectionAtIndex(CollectionView* collectionView, int section) override;
  qreal collectionViewMinimumLineSpacingForSectionAtIndex(CollectionView* collectionView, int section) override;
  qreal collectionViewMinimumInteritemSpacingForSectionAtIndex(CollectionView* collectionView, int section) override;
  void collectionViewDidSelectItemAtIndexPath(CollectionView* collectionView, const IndexPath& indexPath) override;

  DetailViewController* pushDetailViewControllerWithImagesPosts(const std::shared_ptr<ImagesPosts>& posts);

  QPointer<CollectionView> collectionView_;
  QPointer<PreloadViewController> preloadViewController_;
  ImagesViewModel* viewModel_ = nullptr;
  CachedListBinder* binder_ = nullptr;
  bool isScrollToTop_ = false;
};

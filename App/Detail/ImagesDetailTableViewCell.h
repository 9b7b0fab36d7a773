#pragma once

#include "Platform/UI/CollectionView.h"
#include "Platform/UI/TableViewCell.h"

#include <QRectF>

#include <functional>
#include <memory>

class DetailImageCollectionViewCell;
class DetailViewModel;
class Label;
class NMUILabel;

// Row 0 of the detail screen for a picture set: title, source, date and description over a grid of
// the pictures, three to a row, that never scrolls by itself. The row adds the grid's content height
// (collectionViewHeight) to the texts. A tap on a picture hands its index path and its square in
// window coordinates to imagesDetailIsSelectedBlock.
//
// Each assignment of the view model (also of the same one) binds at once: the screen assigns right
// before it measures, so the row is measured with the new set, never the previous one's height.
class ImagesDetailTableViewCell : public TableViewCell,
                                  public CollectionViewDataSource,
                                  public CollectionViewDelegate {
  Q_OBJECT
 public:
  static constexpr auto kIdentifier = "ImagesDetailTableViewCell";
  static constexpr qreal kGridSpacing = 5;
  static constexpr int kSideMargin = 15;
  // Between the texts and the grid.
  static constexpr int kGridGap = 5;

  explicit ImagesDetailTableViewCell(QWidget* parent = nullptr);

  const std::shared_ptr<DetailViewModel>& viewModel() const { return viewModel_; }
  void setViewModel(std::shared_ptr<DetailViewModel> viewModel);

  using SelectedBlock = std::function<void(const IndexPath& indexPath, const QRectF& windowRect)>;
  void setImagesDetailIsSelectedBlock(SelectedBlock block) { imagesDetailIsSelectedBlock_ = std::move(block); }

  // The grid's content height at its current width.
  qreal collectionViewHeight() const;
  // The side of each picture in a grid `gridWidth` wide: three to a row with 3 points to spare.
  static qreal itemSideForGridWidth(qreal gridWidth);
  // The content view's height without the grid: the row is this plus collectionViewHeight plus 1.
  int contentFittingHeightForWidth(int width) const;
  int heightForWidth(int width) const override;

  NMUILabel* titleLabel() const { return titleLabel_; }
  Label* souceLabel() const { return souceLabel_; }
  Label* dataLabel() const { return dataLabel_; }
  Label* contentLable() const { return contentLable_; }
  CollectionView* collectionView() const { return collectionView_; }
  // The grid cell handed out last.
  DetailImageCollectionViewCell* detailImageCollectionViewCell() const { return detailImageCollectionViewCell_; }

  int collectionViewNumberOfItemsInSection(CollectionView* collectionView, int section) override;
  CollectionViewCell* collectionViewCellForItemAtIndexPath(CollectionView* collectionView,
                                                           const IndexPath& indexPath) override;
  QSizeF collectionViewSizeForItemAtIndexPath(CollectionView* collectionView, const IndexPath& indexPath) override;
  QMarginsF collectionViewInsetForSectionAtIndex(CollectionView* collectionView, int section) override;
  qreal collectionViewMinimumLineSpacingForSectionAtIndex(CollectionView* collectionView, int section) override;
  qreal collectionViewMinimumInteritemSpacingForSectionAtIndex(CollectionView* collectionView, int section) override;
  void collectionViewDidSelectItemAtIndexPath(CollectionView* collectionView, const IndexPath& indexPath) override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void bindViewModel();
  // Puts the grid below the texts at its content height.
  void placeGrid();

  std::shared_ptr<DetailViewModel> viewModel_;
  SelectedBlock imagesDetailIsSelectedBlock_;
  NMUILabel* titleLabel_ = nullptr;
  Label* souceLabel_ = nullptr;
  Label* dataLabel_ = nullptr;
  Label* contentLable_ = nullptr;
  CollectionView* collectionView_ = nullptr;
  DetailImageCollectionViewCell* detailImageCollectionViewCell_ = nullptr;
};

/*
 * Shows a picture-set post as one table row: heading labels and description in a box layout, with
 * a grid of square pictures beneath. Assigning a view model refills the labels, reloads the grid
 * and places it; the grid asks this same object, as its data source and delegate, for its count,
 * cells, sizes and spacing. Measuring the row and placing the grid both start from
 * contentFittingHeightForWidth, so the two agree. The grid stands outside the layout, so a change
 * of texts or width must be followed by placeGrid.
 */
#include "App/Detail/ImagesDetailTableViewCell.h"

#include "App/Detail/DetailImageCollectionViewCell.h"
#include "App/Detail/DetailTitleLines.h"
#include "CoreLib/ViewModels/DetailViewModel.h"
#include "Platform/UI/Font.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NMUILabel.h"
#include "Platform/UI/View.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <cmath>

ImagesDetailTableViewCell::ImagesDetailTableViewCell(QWidget* parent)
    : TableViewCell(QString::fromLatin1(kIdentifier), parent) {
  setSelectionStyle(TableViewCellSelectionStyleNone);
  setShowsSeparator(false);
  View::setBackgroundColor(contentView(), Qt::white);

  const DetailTitleLines heading = DetailTitleLines::make();
  titleLabel_ = heading.titleLabel;
  souceLabel_ = heading.souceLabel;
  dataLabel_ = heading.dataLabel;
  contentLable_ = new Label;
  contentLable_->setFont(Font::system(15));
  contentLable_->setTextColor(QColor(0x34, 0x34, 0x34));
  contentLable_->setNumberOfLines(0);
  contentLable_->setLineSpacing(4);

  collectionView_ = new CollectionView;
  // The row gives the grid its whole content height, so there is nothing left to scroll, and a
  // tapped item's frame needs no scroll offset.
  collectionView_->setScrollEnabled(false);
  collectionView_->setDataSource(this);
  collectionView_->setDelegate(this);
  collectionView_->registerClass(QString::fromLatin1(DetailImageCollectionViewCell::kIdentifier),
                                 [] { return new DetailImageCollectionViewCell; });

  // The texts are laid out; the grid, which spans the row and keeps the pictures off the edges with
  // its own insets, is placed below them at its content height (placeGrid), so it counts once.
  collectionView_->setParent(contentView());
  auto* texts = new QVBoxLayout(contentView());
  // The bottom margin is 0 because the space above the grid comes from kGridGap in
  // contentFittingHeightForWidth.
  texts->setContentsMargins(kSideMargin, 15, kSideMargin, 0);
  texts->setSpacing(8);
  texts->addWidget(titleLabel_);
  texts->addLayout(heading.sourceAndDate);
  texts->addWidget(contentLable_);
  // The stretch takes up the height in which the grid lies, so the texts stay packed at the top.
  texts->addStretch(1);

  // The first binding, without a model: empty texts and an empty grid.
  bindViewModel();
}

// Null is allowed: it empties the texts and the grid.
void ImagesDetailTableViewCell::setViewModel(std::shared_ptr<DetailViewModel> viewModel) {
  viewModel_ = std::move(viewModel);
  bindViewModel();
}

void ImagesDetailTableViewCell::bindViewModel() {
  titleLabel_->setText(viewModel_ ? viewModel_->title() : QString());
  souceLabel_->setText(viewModel_ ? viewModel_->souce() : QString());
  dataLabel_->setText(viewModel_ ? viewModel_->date() : QString());
  contentLable_->setText(viewModel_ ? viewModel_->content() : QString());
  forgetContentSizes();
  // The reload comes before placeGrid, which asks the grid for the height of its new items. The
  // texts are set earlier still, as their height decides where the grid begins.
  collectionView_->reloadData();
  placeGrid();
}

// Takes off two side insets and two gaps, splits the rest in three and drops one more point from
// each. A width of 375 gives (375 - 10 - 10) / 3 - 1 = 117.33. The side is positive only for
// widths above 23.
qreal ImagesDetailTableViewCell::itemSideForGridWidth(qreal gridWidth) {
  return (gridWidth - 2 * kGridSpacing - 2 * kGridSpacing) / 3 - 1;
}

qreal ImagesDetailTableViewCell::collectionViewHeight() const {
  return collectionView_->contentHeightForWidth(collectionView_->width());
}

// The layout does not hold the grid, so its height is that of the texts and their margins. If that
// is 200, the grid begins at 205.
int ImagesDetailTableViewCell::contentFittingHeightForWidth(int width) const {
  return contentView()->layout()->heightForWidth(width) + kGridGap;
}

// With texts of 200 and a grid of 250 the row is 205 + 250 + 1 = 456 high.
int ImagesDetailTableViewCell::heightForWidth(int width) const {
  // The grid spans the row, so it is as wide as the row.
  return contentFittingHeightForWidth(width) + collectionView_->heightForWidth(width) + 1;
}

void ImagesDetailTableViewCell::placeGrid() {
  const int width = contentView()->width();
  const int top = contentFittingHeightForWidth(width);
  collectionView_->setGeometry(0, top, width, collectionView_->heightForWidth(width));
}

// placeGrid reads the content view's width, so it runs after the base class has handled the new
// size.
void ImagesDetailTableViewCell::resizeEvent(QResizeEvent* event) {
  TableViewCell::resizeEvent(event);
  placeGrid();
}

int ImagesDetailTableViewCell::collectionViewNumberOfItemsInSection(CollectionView*, int) {
  return viewModel_ ? int(viewModel_->imageAlbumList().size()) : 0;
}

CollectionViewCell* ImagesDetailTableViewCell::collectionViewCellForItemAtIndexPath(CollectionView* collectionView,
                                                                                   const IndexPath& indexPath) {
  // The cast relies on the constructor having registered this class under the same identifier.
  auto* cell = static_cast<DetailImageCollectionViewCell*>(collectionView->dequeueReusableCellWithReuseIdentifier(
      QString::fromLatin1(DetailImageCollectionViewCell::kIdentifier), indexPath));
  detailImageCollectionViewCell_ = cell;
  const auto albums = viewModel_ ? viewModel_->imageAlbumList() : QList<std::shared_ptr<Album>>();
  // An index outside the list still returns a cell, but assigns it no album.
  if (indexPath.item() >= 0 && indexPath.item() < albums.size()) cell->setViewModel(albums.at(indexPath.item()));
  return cell;
}

QSizeF ImagesDetailTableViewCell::collectionViewSizeForItemAtIndexPath(CollectionView* collectionView,
                                                                      const IndexPath&) {
  const qreal side = itemSideForGridWidth(collectionView->width());
  return QSizeF(side, side);
}

QMarginsF ImagesDetailTableViewCell::collectionViewInsetForSectionAtIndex(CollectionView*, int) {
  return QMarginsF(kGridSpacing, kGridSpacing, kGridSpacing, kGridSpacing);
}

qreal ImagesDetailTableViewCell::collectionViewMinimumLineSpacingForSectionAtIndex(CollectionView*, int) {
  return kGridSpacing;
}

// The gap must match the one in itemSideForGridWidth: at 375, three squares and two gaps take 352
// + 10 = 362 of the 365 between the insets.
qreal ImagesDetailTableViewCell::collectionViewMinimumInteritemSpacingForSectionAtIndex(CollectionView*, int) {
  return kGridSpacing;
}

// Turns the item's frame into window coordinates by adding the grid's own origin in the window. An
// item at (5, 5) in a grid that starts at (0, 200) is reported at (5, 205).
void ImagesDetailTableViewCell::collectionViewDidSelectItemAtIndexPath(CollectionView* collectionView,
                                                                      const IndexPath& indexPath) {
  if (!imagesDetailIsSelectedBlock_) return;
  const QRectF item = collectionView->frameForItemAtIndexPath(indexPath);
  const QPointF gridOrigin = collectionView->mapTo(collectionView->window(), QPoint(0, 0));
  const qreal side = itemSideForGridWidth(collectionView->width());
  imagesDetailIsSelectedBlock_(indexPath, QRectF(gridOrigin + item.topLeft(), QSizeF(side, side)));
}

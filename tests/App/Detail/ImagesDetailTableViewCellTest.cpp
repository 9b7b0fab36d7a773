// The picture-set content cell: the grid's squares and content height, taps with the picture's
// square in window coordinates, and a binding that runs before the row is measured.

#include "App/Detail/DetailImageCollectionViewCell.h"
#include "App/Detail/ImagesDetailTableViewCell.h"
#include "Platform/UI/DeviceProfile.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NMUILabel.h"
#include "tests/App/Detail/DetailCellSupport.h"

#include <gtest/gtest.h>

namespace {

std::shared_ptr<DetailViewModel> pictureSetOf(int pictures) {
  auto model = detailModelOf(DetailViewModelTypeEnumImages, pictures, PostsTypeEnumImages, QStringLiteral("g1"));
  model->setTitle(QStringLiteral("2015巡回演唱会上海站高清图集"));
  model->setContent(QStringLiteral("舞台、后台与粉丝的精彩瞬间。"));
  return model;
}

// A 320-point phone, the cell shown as row 0 of a page (which owns it).
class ImagesDetailCell : public ::testing::Test {
 protected:
  ImagesDetailCell() { host.show(cell); }
  // Binds `model` and gives the cell the height it then asks for.
  void bind(const std::shared_ptr<DetailViewModel>& model) {
    cell->setViewModel(model);
    host.relayout(cell);
  }
  ScopedDeviceProfile phone{DeviceProfile::small()};
  ScopedDetailPictures pictures;
  DetailCellHost host;
  ImagesDetailTableViewCell* cell = new ImagesDetailTableViewCell;
};

TEST_F(ImagesDetailCell, GridSquaresAndContentHeightByPictureCount) {
  EXPECT_DOUBLE_EQ(ImagesDetailTableViewCell::itemSideForGridWidth(320), 99);
  EXPECT_DOUBLE_EQ(ImagesDetailTableViewCell::itemSideForGridWidth(375), 355.0 / 3 - 1);
  struct Case {
    int pictures;
    qreal height;
  };
  const QList<Case> cases = {
      {4, 213},  // 5 + 2·99 + 5 + 5
      {3, 109},  // exactly one row
      {1, 109},
      {9, 317},  // 5 + 3·99 + 2·5 + 5
      {0, 10},   // an empty set keeps the grid's insets
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pictures << " pictures");
    bind(pictureSetOf(c.pictures));
    ASSERT_EQ(cell->collectionView()->width(), 320);
    EXPECT_NEAR(cell->collectionViewHeight(), c.height, 1e-9);
    EXPECT_EQ(cell->collectionView()->numberOfItemsInSection(0), c.pictures);
    // The row adds the grid to the texts once.
    EXPECT_EQ(cell->heightForWidth(320), cell->contentFittingHeightForWidth(320) + qRound(c.height) + 1);
    EXPECT_EQ(cell->collectionView()->height(), qRound(c.height));
    if (c.pictures == 0) continue;
    const QRectF last = cell->collectionView()->frameForItemAtIndexPath(IndexPath{0, c.pictures - 1});
    EXPECT_NEAR(last.width(), 99, 1e-9);
    EXPECT_NEAR(last.bottom() + 5, c.height, 1e-9);
  }
}

TEST_F(ImagesDetailCell, EachAssignmentBindsAtOnceSoTheRowIsMeasuredWithTheNewSet) {
  bind(pictureSetOf(1));
  const int one = cell->heightForWidth(320);
  // Measured right after the assignment, as the screen does: the nine pictures' rows count.
  cell->setViewModel(pictureSetOf(9));
  EXPECT_EQ(cell->heightForWidth(320), one + 2 * (99 + 5));
  EXPECT_EQ(cell->titleLabel()->text(), QStringLiteral("2015巡回演唱会上海站高清图集"));
  EXPECT_EQ(cell->contentLable()->text(), QStringLiteral("舞台、后台与粉丝的精彩瞬间。"));
  EXPECT_EQ(cell->souceLabel()->text(), QStringLiteral("粉丝团"));
  EXPECT_EQ(cell->dataLabel()->text(), QStringLiteral("3分钟前"));
}

TEST_F(ImagesDetailCell, ReassigningTheSameModelReloadsTheGrid) {
  pictures.loader->answersAtOnce = true;
  auto model = pictureSetOf(2);
  bind(model);
  const qsizetype loadsBefore = pictures.loader->requested.size();
  ASSERT_GE(loadsBefore, 2);
  cell->setViewModel(model);
  // Both items are bound again, each loading its picture.
  ASSERT_EQ(pictures.loader->requested.size(), loadsBefore + 2);
  EXPECT_EQ(pictures.loader->requested.mid(loadsBefore),
            (QList<QUrl>{QUrl(detailPictureUrl(QStringLiteral("g1"), 0)), QUrl(detailPictureUrl(QStringLiteral("g1"), 1))}));
}

TEST_F(ImagesDetailCell, ATapHandsThePictureSquareInWindowCoordinates) {
  pictures.loader->answersAtOnce = true;
  bind(pictureSetOf(6));
  CollectionView* grid = cell->collectionView();
  // Without a block a tap does nothing.
  cell->collectionViewDidSelectItemAtIndexPath(grid, IndexPath{0, 4});
  IndexPath tapped{-1, -1};
  QRectF rect;
  cell->setImagesDetailIsSelectedBlock([&](const IndexPath& indexPath, const QRectF& windowRect) {
    tapped = indexPath;
    rect = windowRect;
  });
  const QRectF fifth = grid->frameForItemAtIndexPath(IndexPath{0, 4});
  host.screen.tap(grid, fifth.center().toPoint());
  EXPECT_EQ(tapped.section, 0);
  EXPECT_EQ(tapped.item(), 4);
  const qreal side = ImagesDetailTableViewCell::itemSideForGridWidth(grid->width());
  EXPECT_EQ(rect, QRectF(QPointF(grid->mapTo(grid->window(), QPoint(0, 0))) + fifth.topLeft(), QSizeF(side, side)));
  EXPECT_EQ(fifth.topLeft(), QPointF(5 + side + 5, 5 + side + 5));
}

}  // namespace

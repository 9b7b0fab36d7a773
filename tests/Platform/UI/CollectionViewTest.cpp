#include "support/ScreenFixture/ScreenFixture.h"

#include "Platform/UI/CollectionView.h"

#include <gtest/gtest.h>

namespace {

struct Photos : CollectionViewDataSource, CollectionViewDelegate {
  int count = 100;
  int made = 0;
  QList<IndexPath> picked;
  int collectionViewNumberOfItemsInSection(CollectionView*, int) override { return count; }
  CollectionViewCell* collectionViewCellForItemAtIndexPath(CollectionView* grid, const IndexPath& path) override {
    return grid->dequeueReusableCellWithReuseIdentifier("photo", path);
  }
  void collectionViewDidSelectItemAtIndexPath(CollectionView*, const IndexPath& path) override { picked.append(path); }
};

TEST(CollectionView, FillsRowsLeftToRightReusesCellsAndReportsTaps) {
  ScreenFixture screen;
  Photos photos;
  auto* grid = new CollectionView(screen.window().contentHost());
  grid->setGeometry(0, 0, 320, 400);
  grid->layout().itemSize = QSizeF(75, 75);
  grid->layout().minimumInteritemSpacing = 5;
  grid->layout().minimumLineSpacing = 5;
  grid->registerClass("photo", [&] {
    ++photos.made;
    return new CollectionViewCell("photo");
  });
  grid->setDataSource(&photos);
  grid->setDelegate(&photos);
  grid->show();
  grid->reloadData();

  EXPECT_EQ(grid->frameForItemAtIndexPath({0, 5}), QRectF(80, 80, 75, 75)) << "four to a row";
  EXPECT_EQ(grid->contentSize().height(), 25 * 75 + 24 * 5);
  EXPECT_EQ(grid->visibleCells().size(), 20);

  for (int y = 0; y <= 1995 - 400; y += 40) grid->setContentOffset(QPointF(0, y));
  EXPECT_LE(photos.made, 28);
  EXPECT_NE(grid->cellForItemAtIndexPath({0, 99}), nullptr);

  grid->setContentOffset(QPointF(0, 0));
  screen.tap(grid, {170, 90});
  screen.tap(grid, {157, 90});  // in the gap between two items
  EXPECT_EQ(photos.picked, QList<IndexPath>{(IndexPath{0, 6})});
}

}  // namespace

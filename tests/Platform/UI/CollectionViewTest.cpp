/*
 * Checks a collection view's flow layout, cell reuse, scrolling and tap reports. One object serves
 * as data source and delegate, counting the cells the registered factory builds and logging picked
 * index paths. Frames are worked out by hand from item size, spacing and insets, then compared
 * after reloadData(), which follows the layout and delegate setup. The sideways fixture adds a
 * second section whose delegate answers differ from the layout's own values.
 */
#include "support/ScreenFixture/ScreenFixture.h"

#include "Platform/UI/CollectionView.h"

#include <gtest/gtest.h>

namespace {

// count answers for every section alike, so a grid of two sections holds twice as many items. made
// grows only in the factory, so a reused cell leaves it unchanged.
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

  // Four items take 4 * 75 + 3 * 5 = 315 of 320 points. The spare 5 are not spread between them,
  // so column 1 starts at exactly 80.
  EXPECT_EQ(grid->frameForItemAtIndexPath({0, 5}), QRectF(80, 80, 75, 75)) << "four to a row";
  EXPECT_EQ(grid->contentSize().height(), 25 * 75 + 24 * 5);
  // Rows start every 80 points and the sixth would start at 400, just below the view.
  EXPECT_EQ(grid->visibleCells().size(), 20);

  for (int y = 0; y <= 1995 - 400; y += 40) grid->setContentOffset(QPointF(0, y));
  // At offset 40 the view touches six rows, or 24 cells, so 28 allows one row to spare. The loop's
  // last offset is 1560, whose view ends at 1960, past the last row's start at 1920.
  EXPECT_LE(photos.made, 28);
  EXPECT_NE(grid->cellForItemAtIndexPath({0, 99}), nullptr);

  grid->setContentOffset(QPointF(0, 0));
  screen.tap(grid, {170, 90});
  // Columns 1 and 2 are parted by x 155 to 160, so this tap must add nothing to picked.
  screen.tap(grid, {157, 90});  // in the gap between two items
  EXPECT_EQ(photos.picked, QList<IndexPath>{(IndexPath{0, 6})});
}

// A grid whose flow delegate answers per section: section 1 has its own inset and spacing and a
// wide first item.
struct FlowPhotos : Photos {
  // Falling back to the base delegate leaves every other item at the layout's 90 x 90.
  QSizeF collectionViewSizeForItemAtIndexPath(CollectionView* grid, const IndexPath& path) override {
    return path == IndexPath{1, 0} ? QSizeF(150, 190) : CollectionViewDelegate::collectionViewSizeForItemAtIndexPath(grid, path);
  }
  QMarginsF collectionViewInsetForSectionAtIndex(CollectionView* grid, int section) override {
    return section == 1 ? QMarginsF(20, 0, 20, 0) : CollectionViewDelegate::collectionViewInsetForSectionAtIndex(grid, section);
  }
  qreal collectionViewMinimumLineSpacingForSectionAtIndex(CollectionView* grid, int section) override {
    return section == 1 ? 0 : CollectionViewDelegate::collectionViewMinimumLineSpacingForSectionAtIndex(grid, section);
  }
  qreal collectionViewMinimumInteritemSpacingForSectionAtIndex(CollectionView* grid, int section) override {
    return section == 1 ? 0 : CollectionViewDelegate::collectionViewMinimumInteritemSpacingForSectionAtIndex(grid, section);
  }
  int numberOfSectionsInCollectionView(CollectionView*) override { return 2; }
};

struct HorizontalGrid : testing::Test {
  ScreenFixture screen;
  FlowPhotos photos;
  CollectionView* grid = new CollectionView(screen.window().contentHost());
  HorizontalGrid() {
    photos.count = 20;
    grid->setGeometry(0, 0, 320, 200);
    grid->layout().scrollDirection = CollectionViewScrollDirectionHorizontal;
    grid->layout().itemSize = QSizeF(90, 90);
    grid->layout().minimumLineSpacing = 10;
    grid->layout().minimumInteritemSpacing = 10;
    grid->layout().sectionInset = QMarginsF(5, 5, 5, 5);
    grid->registerClass("photo", [this] {
      ++photos.made;
      return new CollectionViewCell("photo");
    });
    grid->setDataSource(&photos);
    grid->setDelegate(&photos);
    grid->show();
    grid->reloadData();
  }
};

TEST_F(HorizontalGrid, FillsColumnsTopToBottomAndPlacesSectionsSideBySide) {
  // Section 0: two 90-point items to a 200-point column, ten columns from x 5 to 995, then its
  // right inset. Section 1 starts at 1000 + 20: a 150 x 190 item fills its first column.
  struct Case {
    IndexPath item;
    QRectF frame;
  };
  const Case cases[] = {
      {{0, 0}, {5, 5, 90, 90}},       {{0, 1}, {5, 105, 90, 90}},   {{0, 2}, {105, 5, 90, 90}},
      {{0, 19}, {905, 105, 90, 90}},  {{1, 0}, {1020, 0, 150, 190}}, {{1, 1}, {1170, 0, 90, 90}},
      {{1, 2}, {1170, 90, 90, 90}},   {{1, 3}, {1260, 0, 90, 90}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(grid->frameForItemAtIndexPath(c.item), c.frame) << c.item.section << "/" << c.item.row;
  // Section 1's other 19 items stack in twos, which makes ten columns with a single item in the
  // last.
  EXPECT_EQ(grid->contentSize(), QSizeF(1020 + 150 + 10 * 90 + 20, 200));
  EXPECT_EQ(grid->visibleCells().size(), 8) << "four columns of two in 320 points";
}

TEST_F(HorizontalGrid, ScrollsSidewaysByFingerAndWheelReusingCells) {
  screen.drag(grid, {300, 100}, {100, 100}, 10, 50);
  screen.advance(1000);
  EXPECT_GT(grid->contentOffset().x(), 150);
  EXPECT_EQ(grid->contentOffset().y(), 0);
  EXPECT_TRUE(screen.wheel(grid, {100, 100}, {0, -120}));
  const qreal x = grid->contentOffset().x();
  // Steps of 45 are half an item wide, so no column is skipped. A 320-point view touches at most
  // five columns, or ten cells, which leaves 14 a margin of two columns.
  for (qreal to = x; to <= grid->maximumOffset().x(); to += 45) grid->setContentOffset(QPointF(to, 0));
  EXPECT_NE(grid->cellForItemAtIndexPath({1, 19}), nullptr);
  EXPECT_LE(photos.made, 14) << "cells are reused sideways too";
  for (CollectionViewCell* cell : grid->visibleCells())
    EXPECT_TRUE(QRectF(cell->geometry()).intersects(QRectF(grid->contentOffset(), grid->size())));
}

}  // namespace

#include "support/ScreenFixture/ScreenFixture.h"

#include "Platform/UI/CollectionView.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/TableViewCell.h"

#include <gtest/gtest.h>

#include <QVBoxLayout>

namespace {

// A picture grid as the feeds lay theirs out: squares of side (W - 20) / 3 - 1 from the grid's
// own width W, insets 5 all round, 5 between items and lines.
struct PictureGrid : CollectionViewDataSource, CollectionViewDelegate {
  int pictures = 4;
  int collectionViewNumberOfItemsInSection(CollectionView*, int) override { return pictures; }
  CollectionViewCell* collectionViewCellForItemAtIndexPath(CollectionView* grid, const IndexPath& path) override {
    return grid->dequeueReusableCellWithReuseIdentifier("picture", path);
  }
  QSizeF collectionViewSizeForItemAtIndexPath(CollectionView* grid, const IndexPath&) override {
    const qreal side = (grid->width() - 20) / 3.0 - 1;
    return QSizeF(side, side);
  }
  QMarginsF collectionViewInsetForSectionAtIndex(CollectionView*, int) override { return QMarginsF(5, 5, 5, 5); }
  qreal collectionViewMinimumLineSpacingForSectionAtIndex(CollectionView*, int) override { return 5; }
  qreal collectionViewMinimumInteritemSpacingForSectionAtIndex(CollectionView*, int) override { return 5; }
};

CollectionView* makeGrid(PictureGrid* pictures, QWidget* parent = nullptr) {
  auto* grid = new CollectionView(parent);
  grid->registerClass("picture", [] { return new CollectionViewCell("picture"); });
  grid->setDataSource(pictures);
  grid->setDelegate(pictures);
  grid->setScrollEnabled(false);
  return grid;
}

TEST(CollectionViewMeasuring, ANeverShownGridAnswersItsContentHeightForAWidth) {
  struct Case {
    int pictures;
    qreal width;
    qreal height;
  };
  const Case cases[] = {
      {4, 320, 5 + 99 + 5 + 99 + 5},  // side 99: three to a line, the fourth on a second
      {3, 320, 5 + 99 + 5},
      {4, 200, 5 + 59 + 5 + 59 + 5},
      {7, 320, 5 + 3 * 99 + 2 * 5 + 5},
      {0, 320, 10},
  };
  for (const Case& c : cases) {
    PictureGrid pictures;
    pictures.pictures = c.pictures;
    std::unique_ptr<CollectionView> grid(makeGrid(&pictures));
    EXPECT_DOUBLE_EQ(grid->contentHeightForWidth(c.width), c.height) << c.pictures << " at " << c.width;
    EXPECT_TRUE(grid->visibleCells().isEmpty()) << "measuring makes no cells";
  }
}

// One row of a measured table: the grid alone in the cell, no margins.
class GridCell : public TableViewCell {
 public:
  GridCell(PictureGrid* pictures) : TableViewCell("grid"), grid(makeGrid(pictures)) {
    auto* column = new QVBoxLayout(contentView());
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(grid);
  }
  CollectionView* grid;
};

struct OneGridRow : TableViewDataSource, TableViewDelegate {
  PictureGrid pictures;
  int tableViewNumberOfRowsInSection(TableView*, int) override { return 1; }
  TableViewCell* tableViewCellForRowAtIndexPath(TableView* table, const IndexPath& path) override {
    auto* cell = static_cast<GridCell*>(table->dequeueReusableCellWithIdentifier("grid", path));
    cell->grid->reloadData();
    return cell;
  }
  TableViewCell* tableViewSizingCellForRowAtIndexPath(TableView* table, const IndexPath&) override {
    return table->sizingCellWithIdentifier("grid");
  }
  qreal tableViewHeightForRowAtIndexPath(TableView*, const IndexPath&) override { return TableViewAutomaticDimension; }
};

// A grid that does not scroll is as tall as its content in a layout, so the row that holds it
// measures right the first time, before the grid was ever shown.
TEST(CollectionViewMeasuring, AGridInAMeasuredRowGivesTheRowItsContentHeight) {
  ScreenFixture screen;
  OneGridRow row;
  auto* table = new TableView(screen.window().contentHost());
  table->setGeometry(0, 0, 320, 440);
  table->registerClass("grid", [&row] { return new GridCell(&row.pictures); });
  table->setDataSource(&row);
  table->setDelegate(&row);
  table->reloadData();
  table->show();
  EXPECT_EQ(table->rectForRowAtIndexPath({0, 0}).height(), 213);

  auto* shown = dynamic_cast<GridCell*>(table->cellForRowAtIndexPath({0, 0}));
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->grid->size(), QSize(320, 213));
  EXPECT_EQ(shown->grid->visibleCells().size(), 4) << "every picture shows, none scrolled away";
  EXPECT_EQ(shown->grid->frameForItemAtIndexPath({0, 3}), QRectF(5, 109, 99, 99));
}

}  // namespace

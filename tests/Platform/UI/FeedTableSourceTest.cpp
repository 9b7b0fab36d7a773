/*
 * Drives a table of 1,000 rows through a set of callbacks and checks which rows get built,
 * measured and selected. The fixture's callbacks log each row they are asked about, and the tests
 * read those logs after advancing the screen's clock. Heights are expected for every row up front,
 * whereas identifiers and fills should come only for rows near the visible area.
 */
#include "support/ScreenFixture/ScreenFixture.h"

#include "Platform/UI/FeedTableSource.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/TableViewCell.h"

#include <gtest/gtest.h>

#include <QSet>
#include <QVBoxLayout>

namespace {

constexpr int kFeedRows = 1000;
constexpr int kShortRow = 44;

// A row of text; every third row is measured on its cell, the others are a fixed height.
class FeedTextCell : public TableViewCell {
 public:
  explicit FeedTextCell(const QString& identifier) : TableViewCell(identifier) {
    label = new Label;
    label->setNumberOfLines(0);
    (new QVBoxLayout(contentView()))->addWidget(label);
  }
  Label* label;
};

// A feed of 1,000 rows that records which rows were made (asked for their cell) and how.
struct LongFeed : testing::Test {
  ScreenFixture screen;
  TableView* table = new TableView(screen.window().contentHost());
  // Sets, so a row asked about repeatedly counts once and the sizes can be compared with row
  // counts.
  QSet<int> made;
  QSet<int> heightsAsked;
  QList<int> shownFills, sizingFills, selected;

  LongFeed() {
    // The factory copies only the pointer, which stays valid because string literals live for the
    // whole program.
    for (const char* id : {"plain", "measured"})
      table->registerClass(id, [id] { return new FeedTextCell(QString::fromLatin1(id)); });
    table->setEstimatedRowHeight(kShortRow);
    FeedTableSource::Rows rows;
    rows.count = [] { return kFeedRows; };
    rows.reuseIdentifier = [this](int row) {
      made.insert(row);
      return QString::fromLatin1(row % 3 == 0 ? "measured" : "plain");
    };
    rows.height = [this](int row) {
      heightsAsked.insert(row);
      return row % 3 == 0 ? TableViewAutomaticDimension : qreal(kShortRow);
    };
    rows.fill = [this](TableViewCell* cell, int row, bool shown) {
      (shown ? shownFills : sizingFills) << row;
      // The cast holds because both identifiers are registered with a factory that makes
      // FeedTextCell.
      static_cast<FeedTextCell*>(cell)->label->setText(QStringLiteral("row %1\nsecond line").arg(row));
    };
    rows.selected = [this](int row) { selected << row; };
    new FeedTableSource(table, std::move(rows));
    table->setGeometry(0, 0, 375, 600);
    table->show();
    table->reloadData();
    screen.advance(100);
  }
};

TEST_F(LongFeed, MakesOnlyTheRowsNearTheScreenWhileEveryHeightIsAnsweredWithoutThem) {
  EXPECT_EQ(heightsAsked.size(), kFeedRows) << "the table asks every row's height";
  // At 44 high, about 14 rows fill the 600-high table, so 50 leaves room for rows made ahead.
  EXPECT_LT(made.size(), 50) << "rows are made as they come near, not all 1,000";
  // With no visible rows the loop below would pass without checking anything.
  ASSERT_FALSE(table->indexPathsForVisibleRows().isEmpty());
  for (const IndexPath& path : table->indexPathsForVisibleRows())
    EXPECT_TRUE(shownFills.contains(path.row)) << "row " << path.row << " shows its own fill";
  // Measured rows are measured on the sizing cell, which gets no blocks; fixed rows never are.
  EXPECT_FALSE(sizingFills.isEmpty());
  for (int row : sizingFills) EXPECT_EQ(row % 3, 0) << "row " << row;
  EXPECT_GT(table->cellForRowAtIndexPath({0, 0})->height(), kShortRow) << "a measured row is as tall as its two lines";
}

TEST_F(LongFeed, ScrollingFarMakesTheRowsThereAndATapHandsTheRowOnDeselected) {
  // Unanimated, so the table jumps past the rows in between; 301 % 3 is 1, making row 301 one of
  // the fixed-height ones.
  table->scrollToRowAtIndexPath({0, 600}, TableViewScrollPositionTop, false);
  screen.advance(100);
  EXPECT_TRUE(made.contains(600));
  EXPECT_FALSE(made.contains(301)) << "a fixed-height row passed over is not made";
  const IndexPath first = table->indexPathsForVisibleRows().value(1);
  TableViewCell* cell = table->cellForRowAtIndexPath(first);
  ASSERT_NE(cell, nullptr);
  screen.tap(cell, QPoint(20, 10));
  screen.advance(1000);
  // Comparing the whole list also catches a tap reported twice.
  EXPECT_EQ(selected, QList<int>{first.row});
  EXPECT_FALSE(table->indexPathForSelectedRow().has_value()) << "the row is deselected";
}

}  // namespace

#include "support/ScreenFixture/ScreenFixture.h"

#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/TableView.h"

#include <gtest/gtest.h>

#include <QVBoxLayout>

namespace {

class CountingCell : public TableViewCell {
 public:
  explicit CountingCell(int* made) : TableViewCell("row"), label(new Label) {
    ++*made;
    (new QVBoxLayout(contentView()))->addWidget(label);
  }
  void prepareForReuse() override { ++reuses; }
  Label* label;
  int reuses = 0;
};

// Rows of text; a row's text lines make its measured height.
struct Rows : TableViewDataSource, TableViewDelegate {
  QList<QStringList> sections{{}};
  int made = 0;
  bool measure = false;
  QList<IndexPath> selected, deleted;

  int numberOfSectionsInTableView(TableView*) override { return int(sections.size()); }
  int tableViewNumberOfRowsInSection(TableView*, int section) override { return int(sections[section].size()); }
  TableViewCell* tableViewCellForRowAtIndexPath(TableView* table, const IndexPath& path) override {
    auto* cell = static_cast<CountingCell*>(table->dequeueReusableCellWithIdentifier("row", path));
    cell->label->setText(sections[path.section][path.row]);
    return cell;
  }
  qreal tableViewHeightForRowAtIndexPath(TableView* table, const IndexPath& path) override {
    return measure ? TableViewAutomaticDimension : TableViewDelegate::tableViewHeightForRowAtIndexPath(table, path);
  }
  void tableViewDidSelectRowAtIndexPath(TableView*, const IndexPath& path) override { selected.append(path); }
  bool tableViewCanEditRowAtIndexPath(TableView*, const IndexPath&) override { return true; }
  void tableViewCommitEditingStyle(TableView* table, TableViewCellEditingStyle, const IndexPath& path) override {
    deleted.append(path);
    sections[path.section].removeAt(path.row);
    table->deleteRowsAtIndexPaths({path});
  }
};

struct Table : testing::Test {
  ScreenFixture screen;
  TableView* table = new TableView(screen.window().contentHost());
  Rows rows;
  Table() {
    table->setGeometry(0, 0, 320, 440);
    table->registerClass("row", [this] { return new CountingCell(&rows.made); });
    table->setDataSource(&rows);
    table->setDelegate(&rows);
    table->show();
  }
  void fill(int count) {
    rows.sections = {{}};
    for (int i = 0; i < count; ++i) rows.sections[0].append(QString("row %1").arg(i));
    table->reloadData();
  }
};

TEST_F(Table, OnlyRowsOnScreenHaveCellsAndScrolledAwayCellsAreReused) {
  fill(100);
  EXPECT_EQ(table->contentSize().height(), 100 * 44);
  EXPECT_EQ(table->visibleCells().size(), 10);
  table->setContentOffset(QPointF(0, 22));
  EXPECT_EQ(table->visibleCells().size(), 11) << "half rows at both ends";
  for (int y = 0; y <= 100 * 44 - 440; y += 30) table->setContentOffset(QPointF(0, y));
  EXPECT_LE(rows.made, 12);
  const IndexPath last{0, 99};
  ASSERT_NE(table->cellForRowAtIndexPath(last), nullptr);
  auto* cell = static_cast<CountingCell*>(table->cellForRowAtIndexPath(last));
  EXPECT_EQ(cell->label->text(), "row 99");
  EXPECT_GT(cell->reuses, 0);
  EXPECT_EQ(cell->y(), 99 * 44) << "cells sit in content coordinates";
}

TEST_F(Table, MeasuredHeightsFollowTheCellsContent) {
  rows.measure = true;
  rows.sections = {{"one line", "two\nlines", "three\nlines\nhere"}};
  table->reloadData();
  const qreal one = table->rectForRowAtIndexPath({0, 0}).height();
  const qreal two = table->rectForRowAtIndexPath({0, 1}).height();
  const qreal three = table->rectForRowAtIndexPath({0, 2}).height();
  EXPECT_GT(one, 0);
  EXPECT_GT(two, one);
  EXPECT_GT(three, two);
  EXPECT_EQ(table->rectForRowAtIndexPath({0, 2}).top(), one + two);
  EXPECT_EQ(table->indexPathForRowAtPoint(QPointF(10, one + 1)), (IndexPath{0, 1}));
}

TEST_F(Table, InsertAndDeleteKeepTheSelectionOnItsRowAndBadCountsReload) {
  fill(5);
  table->selectRowAtIndexPath({0, 2}, false, TableViewScrollPositionNone);
  rows.sections[0].insert(0, "new");
  table->insertRowsAtIndexPaths({{0, 0}});
  EXPECT_EQ(table->numberOfRowsInSection(0), 6);
  EXPECT_EQ(table->indexPathForSelectedRow(), (IndexPath{0, 3}));
  EXPECT_TRUE(table->cellForRowAtIndexPath({0, 3})->isSelected());

  rows.sections[0].removeAt(3);
  table->deleteRowsAtIndexPaths({{0, 3}});
  EXPECT_FALSE(table->indexPathForSelectedRow().has_value());

  LogCapture log;
  rows.sections[0].append({"x", "y"});
  table->insertRowsAtIndexPaths({{0, 5}});  // two rows came, one announced
  EXPECT_EQ(log.lines.size(), 1);
  EXPECT_EQ(table->numberOfRowsInSection(0), 7);
  EXPECT_EQ(static_cast<CountingCell*>(table->cellForRowAtIndexPath({0, 6}))->label->text(), "y");
}

TEST_F(Table, TapSelectsTheRowUnderTheFingerButNotThroughAButton) {
  fill(20);
  table->setContentOffset(QPointF(0, 88));
  screen.tap(table, {100, 50});
  EXPECT_EQ(rows.selected, QList<IndexPath>{(IndexPath{0, 3})});

  auto* button = new Button(table->cellForRowAtIndexPath({0, 4})->contentView());
  button->setGeometry(0, 0, 60, 44);
  button->show();
  int pressed = 0;
  button->addTarget(ControlEventTouchUpInside, [&](Control*) { ++pressed; });
  screen.tap(table, {10, 100});
  EXPECT_EQ(pressed, 1);
  EXPECT_EQ(rows.selected.size(), 1);
}

TEST_F(Table, ScrollToRowPlacesItAtTheAskedPosition) {
  fill(100);
  struct Case {
    TableViewScrollPosition position;
    qreal expected;
  };
  for (const Case& c : {Case{TableViewScrollPositionTop, 50 * 44}, Case{TableViewScrollPositionMiddle, 50 * 44 + 22 - 220},
                        Case{TableViewScrollPositionBottom, 51 * 44 - 440}, Case{TableViewScrollPositionTop, 100 * 44 - 440}}) {
    const int row = c.expected == 100 * 44 - 440 ? 99 : 50;
    table->scrollToRowAtIndexPath({0, row}, c.position, false);
    EXPECT_EQ(table->contentOffset().y(), c.expected) << c.position;
    EXPECT_NE(table->cellForRowAtIndexPath({0, row}), nullptr);
  }
}

TEST_F(Table, SwipeLeftRevealsDeleteAndItsTapCommitsTheDeletion) {
  fill(5);
  screen.drag(table, {250, 44 * 2 + 20}, {150, 44 * 2 + 22}, 5);
  ASSERT_EQ(table->rowShowingDeleteButton(), (IndexPath{0, 2}));
  EXPECT_TRUE(table->deleteButton()->isVisible());
  EXPECT_EQ(table->deleteButton()->currentTitle(), "删除");
  EXPECT_EQ(table->contentOffset(), QPointF(0, 0)) << "a sideways swipe does not scroll";

  screen.tap(table->deleteButton(), {10, 10});
  EXPECT_EQ(rows.deleted, QList<IndexPath>{(IndexPath{0, 2})});
  EXPECT_EQ(table->numberOfRowsInSection(0), 4);
  EXPECT_FALSE(table->rowShowingDeleteButton().has_value());
  EXPECT_TRUE(rows.selected.isEmpty());
}

}  // namespace

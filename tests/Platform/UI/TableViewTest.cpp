#include "support/ScreenFixture/ScreenFixture.h"

#include "FakeImageLoader.h"
#include "Platform/Runtime/MainQueue.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageLoaderRegistry.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/ScrollIndicator.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/View.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QShowEvent>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QRegularExpression>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <functional>

namespace {

class CountingCell : public TableViewCell {
 public:
  // The label sits in a box inside a nested layout, as in a real cell.
  explicit CountingCell(int* made) : TableViewCell("row"), label(new Label) {
    ++*made;
    label->setNumberOfLines(0);  // rows of several lines grow
    auto* box = new QWidget;
    (new QVBoxLayout(box))->addWidget(label);
    auto* row = new QHBoxLayout;
    row->addWidget(box);
    (new QVBoxLayout(contentView()))->addLayout(row);
  }
  void prepareForReuse() override { ++reuses; }
  Label* label;
  int reuses = 0;
  int shows = 0;

 protected:
  void showEvent(QShowEvent* event) override {
    ++shows;
    TableViewCell::showEvent(event);
  }
};

const QColor kHeaderColour(0xEE, 0xEE, 0xEE);

// A long-lived content cell that the screen makes once and keeps (no reuse identifier).
class OwnedCell : public TableViewCell {
 public:
  OwnedCell() : label(new Label("owned")) { (new QVBoxLayout(contentView()))->addWidget(label); }
  Label* label;
};

// Rows of text; a row's text lines make its measured height.
struct Rows : TableViewDataSource, TableViewDelegate {
  QList<QStringList> sections{{}};
  int made = 0;
  bool measure = false;
  bool sizing = false;  // measured rows are sized with the sizing cell
  int cellRequests = 0, sizingRequests = 0;
  QList<int> widthsWhenGiven;  // each cell's width when its text was set, in order
  QPointer<OwnedCell> owned;  // row 0 of section 0 when set
  QPointer<CountingCell> kept;  // row 0 of section 0 when set: a kept cell that has an identifier
  qreal headerHeight = 0;
  qreal footerHeight = 0;
  int headerRequests = 0, footerRequests = 0;
  QList<IndexPath> selected, deleted;

  int numberOfSectionsInTableView(TableView*) override { return int(sections.size()); }
  int tableViewNumberOfRowsInSection(TableView*, int section) override { return int(sections[section].size()); }
  // Called as a cell is asked for, before it is made: code that answers at once (a cached picture, a
  // list answered without a wait) may change the rows right there.
  std::function<void(TableView*, const IndexPath&)> whileGivingCell;
  TableViewCell* tableViewCellForRowAtIndexPath(TableView* table, const IndexPath& path) override {
    ++cellRequests;
    if (whileGivingCell) whileGivingCell(table, path);
    if (owned && path == IndexPath{0, 0}) return owned;
    if (kept && path == IndexPath{0, 0}) return kept;
    auto* cell = static_cast<CountingCell*>(table->dequeueReusableCellWithIdentifier("row", path));
    widthsWhenGiven.append(cell->width());
    cell->label->setText(sections[path.section][path.row]);
    return cell;
  }
  TableViewCell* tableViewSizingCellForRowAtIndexPath(TableView* table, const IndexPath& path) override {
    if (!sizing) return nullptr;
    ++sizingRequests;
    auto* cell = static_cast<CountingCell*>(table->sizingCellWithIdentifier("row"));
    widthsWhenGiven.append(cell->width());
    cell->label->setText(sections[path.section][path.row]);
    return cell;
  }
  // Rows of section 0 whose height the delegate answers itself, by row.
  QHash<int, qreal> answeredHeights;
  qreal tableViewHeightForRowAtIndexPath(TableView* table, const IndexPath& path) override {
    if (path.section == 0 && answeredHeights.contains(path.row)) return answeredHeights.value(path.row);
    return measure ? TableViewAutomaticDimension : TableViewDelegate::tableViewHeightForRowAtIndexPath(table, path);
  }
  qreal tableViewHeightForHeaderInSection(TableView*, int) override { return headerHeight; }
  qreal tableViewHeightForFooterInSection(TableView*, int) override { return footerHeight; }
  QWidget* tableViewViewForFooterInSection(TableView*, int section) override {
    ++footerRequests;
    auto* footer = new Label(QString("end of section %1").arg(section));
    footer->setObjectName(QString("footer %1").arg(section));
    View::setBackgroundColor(footer, kHeaderColour);
    return footer;
  }
  QWidget* tableViewViewForHeaderInSection(TableView*, int section) override {
    ++headerRequests;
    auto* header = new Label(QString("section %1").arg(section));
    header->setObjectName(QString("header %1").arg(section));
    View::setBackgroundColor(header, kHeaderColour);
    return header;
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
  // Every cell on screen shows the row it stands in.
  void expectCellsShowTheirRows(const char* what) {
    for (const IndexPath& path : table->indexPathsForVisibleRows()) {
      auto* cell = dynamic_cast<CountingCell*>(table->cellForRowAtIndexPath(path));
      if (!cell) continue;
      EXPECT_EQ(cell->label->text(), rows.sections[path.section][path.row]) << what << ", row " << path.row;
      EXPECT_EQ(cell->y(), qRound(table->rectForRowAtIndexPath(path).top())) << what << ", row " << path.row;
    }
  }
  QWidget* header(int section) const { return table->contentView()->findChild<QWidget*>(QString("header %1").arg(section)); }
  QWidget* footer(int section) const { return table->contentView()->findChild<QWidget*>(QString("footer %1").arg(section)); }
  void remake(TableViewStyle style) {
    delete table;
    table = new TableView(screen.window().contentHost(), style);
    table->setGeometry(0, 0, 320, 440);
    table->registerClass("row", [this] { return new CountingCell(&rows.made); });
    table->setDataSource(&rows);
    table->setDelegate(&rows);
    table->show();
    table->reloadData();
  }
};

QStringList texts(const QString& prefix, int count) {
  QStringList list;
  for (int i = 0; i < count; ++i) list.append(prefix + QString::number(i));
  return list;
}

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

TEST_F(Table, TheRowsOfOneCallOrOneBeginEndPairAreOneBatch) {
  struct Case {
    const char* what;
    std::function<void(QStringList&, TableView*)> change;
    int rowsAfter;
    int cellRequests;  // only rows that come into view are asked for
    int logLines;
  };
  const Case cases[] = {
      {"20 rows appended in one call",
       [](QStringList& r, TableView* t) {
         QList<IndexPath> paths;
         for (int i = 0; i < 20; ++i) paths.append({0, 30 + i});
         r.append(texts("new ", 20));
         t->insertRowsAtIndexPaths(paths);
       },
       50, 0, 0},
      {"20 rows put on top in one call",
       [](QStringList& r, TableView* t) {
         QList<IndexPath> paths;
         for (int i = 0; i < 20; ++i) paths.append({0, i});
         r = texts("new ", 20) + r;
         t->insertRowsAtIndexPaths(paths);
       },
       50, 10, 0},
      {"rows inserted and deleted between begin and end",
       [](QStringList& r, TableView* t) {
         t->beginUpdates();
         r.removeAt(1);
         r.removeAt(0);
         t->deleteRowsAtIndexPaths({{0, 0}, {0, 1}});  // counted before the batch
         r = texts("new ", 3) + r;
         t->insertRowsAtIndexPaths({{0, 0}, {0, 1}, {0, 2}});  // counted after it
         t->endUpdates();
       },
       31, 3, 0},
      {"three rows deleted in one call",
       [](QStringList& r, TableView* t) {
         r.removeAt(4);
         r.removeAt(2);
         r.removeAt(0);
         t->deleteRowsAtIndexPaths({{0, 0}, {0, 2}, {0, 4}});
       },
       27, 3, 0},
      {"two rows reloaded",
       [](QStringList& r, TableView* t) {
         r[3] = "changed 3";
         r[7] = "changed 7";
         t->reloadRowsAtIndexPaths({{0, 3}, {0, 7}});
       },
       30, 2, 0},
      {"two rows came, one was announced",
       [](QStringList& r, TableView* t) {
         r.append({"x", "y"});
         t->insertRowsAtIndexPaths({{0, 30}});
       },
       32, 10, 1},
      {"a row outside the section",
       [](QStringList& r, TableView* t) {
         r.append("x");
         t->insertRowsAtIndexPaths({{0, 40}});
       },
       31, 10, 1},
  };
  for (const Case& c : cases) {
    fill(30);
    rows.cellRequests = 0;
    LogCapture log;
    c.change(rows.sections[0], table);
    EXPECT_EQ(table->numberOfRowsInSection(0), c.rowsAfter) << c.what;
    EXPECT_EQ(rows.cellRequests, c.cellRequests) << c.what;
    EXPECT_EQ(log.lines.size(), c.logLines) << c.what;
    EXPECT_EQ(table->visibleCells().size(), 10) << c.what;
    expectCellsShowTheirRows(c.what);
  }
}

TEST_F(Table, AChangeBeforeTheFirstLoadLoadsQuietly) {
  rows.sections = {texts("a", 3)};
  LogCapture log;
  table->insertRowsAtIndexPaths({{0, 2}});
  EXPECT_TRUE(log.lines.isEmpty());
  EXPECT_EQ(table->numberOfRowsInSection(0), 3);
  EXPECT_EQ(table->visibleCells().size(), 3);
}

TEST_F(Table, RowsLeftAloneByABatchKeepTheirCellsAndMeasuredHeights) {
  rows.measure = rows.sizing = true;
  rows.sections = {{"a", "b\nb", "c", "d\nd\nd"}};
  table->reloadData();
  const qreal bHeight = table->rectForRowAtIndexPath({0, 1}).height();
  const qreal dHeight = table->rectForRowAtIndexPath({0, 3}).height();
  TableViewCell* bCell = table->cellForRowAtIndexPath({0, 1});
  rows.sizingRequests = 0;

  rows.sections[0].insert(1, "new\nnew\nnew\nnew");
  rows.sections[0].removeAt(3);  // "c"
  table->beginUpdates();
  table->insertRowsAtIndexPaths({{0, 1}});
  table->deleteRowsAtIndexPaths({{0, 2}});
  table->endUpdates();
  EXPECT_EQ(rows.sizingRequests, 1) << "only the new row is measured";
  EXPECT_EQ(table->cellForRowAtIndexPath({0, 2}), bCell) << "b moved down a row with its cell";
  EXPECT_EQ(table->rectForRowAtIndexPath({0, 2}).height(), bHeight);
  EXPECT_EQ(table->rectForRowAtIndexPath({0, 3}).height(), dHeight);
  EXPECT_GT(table->rectForRowAtIndexPath({0, 1}).height(), dHeight);
  expectCellsShowTheirRows("after the batch");
}

TEST_F(Table, AnEmptyBatchAsksTheRowHeightsAgainAndKeepsTheCellsAndMeasuredHeights) {
  rows.measure = rows.sizing = true;
  rows.sections = {{"a\na", "b", "c"}};
  rows.answeredHeights[1] = 44;
  table->reloadData();
  const qreal aHeight = table->rectForRowAtIndexPath({0, 0}).height();
  TableViewCell* aCell = table->cellForRowAtIndexPath({0, 0});
  TableViewCell* bCell = table->cellForRowAtIndexPath({0, 1});
  ASSERT_EQ(table->rectForRowAtIndexPath({0, 1}).height(), 44);
  rows.cellRequests = rows.sizingRequests = 0;

  // The row grew with its text: the delegate answers more, and an empty batch moves the rows.
  rows.answeredHeights[1] = 90;
  table->beginUpdates();
  table->endUpdates();
  EXPECT_EQ(table->rectForRowAtIndexPath({0, 1}).height(), 90);
  EXPECT_EQ(table->rectForRowAtIndexPath({0, 2}).top(), aHeight + 90);
  EXPECT_EQ(table->rectForRowAtIndexPath({0, 0}).height(), aHeight);
  EXPECT_EQ(rows.sizingRequests, 0) << "measured rows keep their heights";
  EXPECT_EQ(rows.cellRequests, 0) << "no cell is asked for again";
  EXPECT_EQ(table->cellForRowAtIndexPath({0, 0}), aCell);
  EXPECT_EQ(table->cellForRowAtIndexPath({0, 1}), bCell);
  expectCellsShowTheirRows("after the empty batch");
}

TEST_F(Table, MeasuredRowsUseTheSizingCellAndKeepTheirHeightsUntilReloaded) {
  rows.measure = rows.sizing = true;
  rows.sections = {{}};
  for (int i = 0; i < 1000; ++i) rows.sections[0].append(i % 3 == 0 ? "two\nlines" : "one line");
  table->reloadData();
  EXPECT_EQ(rows.sizingRequests, 1000);
  EXPECT_EQ(rows.cellRequests, table->visibleCells().size()) << "only rows on screen get their own cells";
  const qreal one = table->rectForRowAtIndexPath({0, 1}).height();
  const qreal two = table->rectForRowAtIndexPath({0, 0}).height();
  EXPECT_GT(two, one);
  EXPECT_EQ(table->contentSize().height(), 334 * two + 666 * one);
  EXPECT_FALSE(table->sizingCellWithIdentifier("row")->isVisible());
  EXPECT_FALSE(table->visibleCells().contains(table->sizingCellWithIdentifier("row")));

  for (qreal y = 0; y < table->contentSize().height(); y += 200) table->setContentOffset(QPointF(0, y));
  EXPECT_EQ(rows.sizingRequests, 1000) << "scrolling measures nothing again";
  const int onScreen = qCeil(440 / one) + 1;
  EXPECT_LE(rows.made, onScreen + 1) << "the sizing cell and the cells on screen, nothing more";
  EXPECT_LE(table->contentView()->findChildren<TableViewCell*>().size(), onScreen + 1);

  rows.sizingRequests = 0;
  rows.sections[0][4] = "now\nthree\nlines";
  const qreal belowBefore = table->rectForRowAtIndexPath({0, 5}).top();
  table->reloadRowsAtIndexPaths({{0, 4}});
  EXPECT_EQ(rows.sizingRequests, 1);
  const qreal grown = table->rectForRowAtIndexPath({0, 4}).height() - one;
  EXPECT_GT(grown, 0);
  EXPECT_EQ(table->rectForRowAtIndexPath({0, 5}).top(), belowBefore + grown) << "the rows below move down";

  table->reloadData();
  EXPECT_EQ(rows.sizingRequests, 1001) << "a full reload measures every row again";
}

// A thousand measured rows of one or two lines under an estimate that is neither height.
struct EstimatedTable : Table {
  static constexpr qreal kEstimate = 30;
  qreal one = 0, two = 0;
  EstimatedTable() {
    rows.measure = rows.sizing = true;
    for (int i = 0; i < 1000; ++i) rows.sections[0].append(i % 3 == 0 ? "two\nlines" : "one line");
    table->setEstimatedRowHeight(kEstimate);
  }
  qreal trueHeight(int row) const { return row % 3 == 0 ? two : one; }
  // Rows lie one below the other, the content holds them all, and every row within a screen of the
  // visible area has its measured height.
  void expectRowsStackedAndMeasuredNearTheScreen(const char* what) {
    const qreal top = table->contentOffset().y() - 440, bottom = table->contentOffset().y() + 880;
    qreal y = 0;
    for (int r = 0; r < table->numberOfRowsInSection(0); ++r) {
      const QRectF rect = table->rectForRowAtIndexPath({0, r});
      ASSERT_EQ(rect.top(), y) << what << ", row " << r;
      if (rect.bottom() > top && rect.top() < bottom) {
        EXPECT_EQ(rect.height(), trueHeight(r)) << what << ", row " << r;
      }
      y = rect.bottom();
    }
    EXPECT_EQ(table->contentSize().height(), y) << what;
    expectCellsShowTheirRows(what);
  }
};

TEST_F(EstimatedTable, OnlyRowsNearTheScreenAreMeasuredAndTheContentFollows) {
  table->reloadData();
  one = table->rectForRowAtIndexPath({0, 1}).height();
  two = table->rectForRowAtIndexPath({0, 0}).height();
  ASSERT_GT(two, one);
  ASSERT_NE(one, kEstimate);
  ASSERT_NE(two, kEstimate);
  const int measured = rows.sizingRequests;
  EXPECT_GT(measured, qFloor(880 / two));
  EXPECT_LE(measured, qCeil(880 / one) + 1) << "the rows of the first screen and the next, no more";
  qreal first = 0;
  for (int r = 0; r < measured; ++r) first += trueHeight(r);
  EXPECT_EQ(table->contentSize().height(), first + (1000 - measured) * kEstimate);
  expectRowsStackedAndMeasuredNearTheScreen("after the reload");

  for (qreal y = 200; y <= 2000; y += 200) {
    table->setContentOffset(QPointF(0, y));
    expectRowsStackedAndMeasuredNearTheScreen("scrolling down");
  }
  EXPECT_GT(rows.sizingRequests, measured);
  EXPECT_LT(rows.sizingRequests, 200);

  rows.sizingRequests = 0;
  table->setContentOffset(QPointF(0, 0));
  EXPECT_EQ(rows.sizingRequests, 0) << "measured rows keep their heights";
  table->reloadData();
  EXPECT_EQ(rows.sizingRequests, measured) << "a reload forgets the heights and measures the first rows again";
}

TEST_F(EstimatedTable, RowsMeasuredAboveTheScreenLeaveTheVisibleRowsInPlace) {
  table->reloadData();
  one = table->rectForRowAtIndexPath({0, 1}).height();
  two = table->rectForRowAtIndexPath({0, 0}).height();
  table->setContentOffset(QPointF(0, 15000));  // far down: the rows above it hold the estimate
  // Just below the nearest row still holding the estimate: a screen of measured rows whose reach
  // takes in estimated rows above.
  int row = table->indexPathForRowAtPoint(QPointF(10, table->contentOffset().y())).row;
  while (table->rectForRowAtIndexPath({0, row - 1}).height() != kEstimate) --row;
  const qreal target = table->rectForRowAtIndexPath({0, row}).top() + 100;
  const IndexPath shown = table->indexPathForRowAtPoint(QPointF(10, target + 1));
  const qreal onScreen = table->rectForRowAtIndexPath(shown).top() - target;
  const int before = rows.sizingRequests;

  table->setContentOffset(QPointF(0, target));
  EXPECT_GT(rows.sizingRequests, before) << "rows above came near and were measured";
  EXPECT_NE(table->contentOffset().y(), target) << "the offset moved with the measured rows";
  EXPECT_EQ(table->rectForRowAtIndexPath(shown).top() - table->contentOffset().y(), onScreen)
      << "what is on screen stays where it was put";
  expectRowsStackedAndMeasuredNearTheScreen("after scrolling up");
}

// A page appended far down the list and the table reloaded, as a load-more footer does: the rows
// above keep their heights, so what is on screen stays put, and only the rows near it are measured.
TEST_F(EstimatedTable, AReloadFarDownLeavesTheScreenInPlaceAndMeasuresOnlyNearIt) {
  table->reloadData();
  one = table->rectForRowAtIndexPath({0, 1}).height();
  two = table->rectForRowAtIndexPath({0, 0}).height();
  for (qreal y = 0; y <= 8000; y += 400) table->setContentOffset(QPointF(0, y));
  const IndexPath shown = table->indexPathForRowAtPoint(QPointF(10, table->contentOffset().y() + 1));
  const qreal onScreen = table->rectForRowAtIndexPath(shown).top() - table->contentOffset().y();
  const qreal offset = table->contentOffset().y();

  for (int i = 0; i < 10; ++i) rows.sections[0].append("appended");
  rows.sizingRequests = 0;
  table->reloadData();
  EXPECT_EQ(table->contentOffset().y(), offset);
  EXPECT_EQ(table->rectForRowAtIndexPath(shown).top() - table->contentOffset().y(), onScreen);
  EXPECT_LE(rows.sizingRequests, qCeil(3 * 440 / one) + 2) << "the rows within a screen of the visible area, no more";
  EXPECT_EQ(table->numberOfRowsInSection(0), 1010);
  expectRowsStackedAndMeasuredNearTheScreen("after the reload far down");

  // A new width measures anew the same way.
  rows.sizingRequests = 0;
  table->resize(table->width() - 40, table->height());
  EXPECT_LE(rows.sizingRequests, qCeil(3 * 440 / one) + 2);
  EXPECT_NE(table->cellForRowAtIndexPath(shown), nullptr);
}

TEST_F(EstimatedTable, ScrollToRowLandsOnTheRowsTrueTop) {
  table->reloadData();
  one = table->rectForRowAtIndexPath({0, 1}).height();
  two = table->rectForRowAtIndexPath({0, 0}).height();
  const qreal top = 167 * two + 333 * one;  // rows 0 to 499
  table->scrollToRowAtIndexPath({0, 500}, TableViewScrollPositionTop, false);
  EXPECT_EQ(table->rectForRowAtIndexPath({0, 500}).top(), top);
  EXPECT_EQ(table->contentOffset().y(), top);
  ASSERT_NE(table->cellForRowAtIndexPath({0, 500}), nullptr);
  EXPECT_EQ(table->cellForRowAtIndexPath({0, 500})->y(), qRound(top));
  expectRowsStackedAndMeasuredNearTheScreen("after scrolling to row 500");

  rows.sections[0].insert(0, "new");
  table->insertRowsAtIndexPaths({{0, 0}});
  EXPECT_EQ(table->numberOfRowsInSection(0), 1001);
  rows.sections[0].removeAt(0);
  table->deleteRowsAtIndexPaths({{0, 0}});
  expectRowsStackedAndMeasuredNearTheScreen("after an insert and a delete");
}

// Two neighbouring rows swap contents and the table reloads: each takes the other's old height as
// its estimate, and their measured changes cancel out. The lower row must still start where the
// upper one now ends, with no band between them, and a tap where the upper row used to end reaches
// the lower row, which is drawn there.
TEST_F(EstimatedTable, RowsThatSwapHeightsOnAReloadStayStackedAndTakeTheTapsWhereTheyAreDrawn) {
  const struct {
    const char* name;
    int upper;         // a row of two lines that becomes one line; the row below becomes two lines
    qreal offset;      // where the table stands at the reload
    bool scrollToRow;  // the rows come into view by scrolling to the lower one, which measures the rows up to it
  } cases[] = {{"on screen", 0, 0, false}, {"far above the screen, then scrolled to", 3, 8000, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    rows.sections[0].clear();
    for (int i = 0; i < 1000; ++i) rows.sections[0].append(i % 3 == 0 ? "two\nlines" : "one line");
    table->setContentOffset(QPointF(0, 0));
    table->reloadData();
    one = table->rectForRowAtIndexPath({0, 1}).height();
    two = table->rectForRowAtIndexPath({0, 0}).height();
    ASSERT_GT(two, one);
    for (qreal y = 400; y <= c.offset; y += 400) table->setContentOffset(QPointF(0, y));
    const IndexPath upper{0, c.upper}, lower{0, c.upper + 1};
    ASSERT_EQ(table->rectForRowAtIndexPath(upper).height(), two);
    ASSERT_EQ(table->rectForRowAtIndexPath(lower).height(), one);

    rows.sections[0].swapItemsAt(upper.row, lower.row);
    table->reloadData();
    if (c.scrollToRow) table->scrollToRowAtIndexPath(lower, TableViewScrollPositionBottom, false);

    const QRectF upperRect = table->rectForRowAtIndexPath(upper), lowerRect = table->rectForRowAtIndexPath(lower);
    EXPECT_EQ(upperRect.height(), one);
    EXPECT_EQ(lowerRect.height(), two);
    qreal y = 0;
    for (int r = 0; r < table->numberOfRowsInSection(0); ++r) {
      const QRectF rect = table->rectForRowAtIndexPath({0, r});
      EXPECT_EQ(rect.top(), y) << "row " << r << " starts where the row above ends";
      if (rect.top() != y) break;
      y = rect.bottom();
    }
    expectCellsShowTheirRows(c.name);

    rows.selected.clear();
    const qreal formerBand = upperRect.top() + (one + two) / 2;  // below the upper row's new end, above its old one
    screen.tap(table, QPointF(100, formerBand - table->contentOffset().y()).toPoint());
    EXPECT_EQ(rows.selected, QList<IndexPath>{lower});
  }
}

// A row of a list with pictures: the picture's address is the row's text.
class PictureCell : public TableViewCell {
 public:
  PictureCell() : TableViewCell("picture"), picture(new ImageView), label(new Label) {
    auto* column = new QVBoxLayout(contentView());
    picture->setFixedSize(40, 40);
    column->addWidget(picture);
    column->addWidget(label);
  }
  void fill(const QString& text) {
    label->setText(text);
    picture->setImageWithURL(QUrl(QStringLiteral("http://pictures/") + text));
  }
  ImageView* picture;
  Label* label;
};

struct PictureRows : TableViewDataSource, TableViewDelegate {
  int count = 0;
  int tableViewNumberOfRowsInSection(TableView*, int) override { return count; }
  TableViewCell* tableViewCellForRowAtIndexPath(TableView* table, const IndexPath& path) override {
    auto* cell = static_cast<PictureCell*>(table->dequeueReusableCellWithIdentifier("picture", path));
    cell->fill(QString::number(path.row));
    return cell;
  }
  TableViewCell* tableViewSizingCellForRowAtIndexPath(TableView* table, const IndexPath& path) override {
    auto* cell = static_cast<PictureCell*>(table->sizingCellWithIdentifier("picture"));
    cell->fill(QString::number(path.row));
    return cell;
  }
  qreal tableViewHeightForRowAtIndexPath(TableView*, const IndexPath&) override { return TableViewAutomaticDimension; }
};

// Measuring a thousand rows fills the sizing cell a thousand times; only the rows on screen, which
// show their pictures, load them.
TEST(TablePictures, MeasuringRowsLoadsNoPicturesAndTheRowsOnScreenLoadTheirs) {
  auto loader = std::make_shared<FakeImageLoader>();
  ImageLoaderRegistry::setDefault(loader);
  {
    ScreenFixture screen;
    auto* table = new TableView(screen.window().contentHost());
    table->setGeometry(0, 0, 320, 440);
    table->registerClass("picture", [] { return new PictureCell; });
    PictureRows rows;
    rows.count = 1000;
    table->setDataSource(&rows);
    table->setDelegate(&rows);
    table->reloadData();
    QStringList shown, loaded;
    for (const IndexPath& path : table->indexPathsForVisibleRows()) shown << QString::number(path.row);
    for (const auto& load : loader->loads) loaded << load->url.path().mid(1);
    shown.sort();
    loaded.sort();
    EXPECT_FALSE(shown.isEmpty());
    EXPECT_EQ(loaded, shown);
    EXPECT_EQ(static_cast<PictureCell*>(table->sizingCellWithIdentifier("picture"))->picture->imageURL().path(),
              QStringLiteral("/999"))
        << "the sizing cell still keeps the address it was given";
    table->setDataSource(nullptr);
    table->setDelegate(nullptr);
  }
  ImageLoaderRegistry::setDefault(nullptr);
}

TEST_F(Table, ReloadingRowsAsksOnlyForThoseRows) {
  fill(30);
  const QList<TableViewCell*> before = table->visibleCells();
  rows.cellRequests = 0;
  rows.sections[0][2] = "changed";
  table->reloadRowsAtIndexPaths({{0, 2}, {0, 20}});
  EXPECT_EQ(rows.cellRequests, 1) << "row 20 is not on screen";
  EXPECT_EQ(static_cast<CountingCell*>(table->cellForRowAtIndexPath({0, 2}))->label->text(), "changed");
  for (int row = 0; row < 10; ++row)
    if (row != 2) {
      EXPECT_TRUE(before.contains(table->cellForRowAtIndexPath({0, row}))) << row;
    }
}

TEST_F(Table, CellsTheScreenOwnsAreNeverDeletedByTheTable) {
  rows.measure = true;  // no sizing cell: measuring asks for the row's own cell
  rows.owned = new OwnedCell;
  QPointer<OwnedCell> owned = rows.owned;
  fill(60);
  ASSERT_EQ(table->cellForRowAtIndexPath({0, 0}), owned.data());
  const auto settle = [&] {
    screen.advance(100);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  };
  table->setContentOffset(QPointF(0, 1000));  // scrolled away
  settle();
  ASSERT_FALSE(owned.isNull()) << "scrolled away";
  table->reloadData();
  settle();
  ASSERT_FALSE(owned.isNull()) << "reloaded while away";
  table->setContentOffset(QPointF(0, 0));
  rows.sections[0].insert(1, "new");
  table->insertRowsAtIndexPaths({{0, 1}});
  table->reloadRowsAtIndexPaths({{0, 0}});
  settle();
  ASSERT_FALSE(owned.isNull()) << "reloaded on screen";
  EXPECT_EQ(table->cellForRowAtIndexPath({0, 0}), owned.data());
  EXPECT_TRUE(owned->isVisible());
}

// A screen that hands out the same identified cell on every reload gets it pooled once: later
// dequeues never answer one cell for two rows.
TEST_F(Table, ACellHandedOutOnEveryReloadIsPooledOnce) {
  rows.kept = new CountingCell(&rows.made);
  fill(3);
  for (int i = 0; i < 3; ++i) table->reloadData();
  fill(0);
  QSet<TableViewCell*> handedOut;
  for (int i = 0; i < 6; ++i) {
    TableViewCell* cell = table->dequeueReusableCellWithIdentifier("row");
    ASSERT_NE(cell, nullptr);
    EXPECT_FALSE(handedOut.contains(cell)) << "dequeue " << i << " answered a cell already handed out";
    handedOut.insert(cell);
  }
  qDeleteAll(handedOut);  // out of the pool, they are the test's
}

// Without an index path a dequeue makes a new cell as well when the pool is empty; only an
// identifier nothing is registered for answers nothing, and quietly: the screen makes its own.
TEST_F(Table, DequeuingWithoutAnIndexPathMakesACellWhenThePoolIsEmpty) {
  LogCapture log;
  TableViewCell* made = table->dequeueReusableCellWithIdentifier("row");
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->reuseIdentifier(), "row");
  EXPECT_EQ(rows.made, 1);
  delete made;

  fill(20);
  fill(0);  // every row's cell goes to the pool
  const int madeBefore = rows.made;
  TableViewCell* pooled = table->dequeueReusableCellWithIdentifier("row");
  ASSERT_NE(pooled, nullptr);
  EXPECT_EQ(rows.made, madeBefore) << "a pooled cell first";
  EXPECT_GT(static_cast<CountingCell*>(pooled)->reuses, 0);

  EXPECT_EQ(table->dequeueReusableCellWithIdentifier("never registered"), nullptr);
  EXPECT_TRUE(log.lines.isEmpty()) << log.lines.join("\n").toStdString();
}

// Cells made in idle time (while the screen waits for its rows) serve the first screen, are made
// one per turn so that an answer arriving meanwhile runs in between, count the cells already in
// rows, and outlive nothing: a table gone before its turn is left alone.
TEST_F(Table, CellsPreparedAheadServeTheFirstRowsOnePerTurn) {
  rows.measure = rows.sizing = true;
  int madeWhenTheAnswerRan = -1;
  table->prepareReusableCells("row", 6);
  MainQueue::async([&] { madeWhenTheAnswerRan = rows.made; });
  MainQueue::drain();
  EXPECT_EQ(madeWhenTheAnswerRan, 1) << "only the sizing cell before the answer";
  ASSERT_EQ(rows.made, 7) << "the sizing cell and six pooled";
  for (TableViewCell* cell : table->contentView()->findChildren<TableViewCell*>()) {
    EXPECT_FALSE(cell->isVisible()) << "pooled and sizing cells stay out of sight";
    EXPECT_TRUE(cell->testAttribute(Qt::WA_WState_Polished));
  }

  fill(5);
  EXPECT_EQ(rows.made, 7) << "the first rows take prepared cells";
  EXPECT_EQ(table->visibleCells().size(), 5);
  for (TableViewCell* cell : table->visibleCells())
    EXPECT_EQ(static_cast<CountingCell*>(cell)->shows, 1) << "a prepared cell is shown once, in its row";
  table->prepareReusableCells("row", 6);
  MainQueue::drain();
  EXPECT_EQ(rows.made, 7) << "five in rows and one pooled make six already";
  table->prepareReusableCells("row", 8);
  MainQueue::drain();
  EXPECT_EQ(rows.made, 9);

  table->prepareReusableCells("never registered", 3);
  table->prepareReusableCells("row", 20);
  delete table;
  table = nullptr;
  MainQueue::drain();
  EXPECT_EQ(rows.made, 9) << "nothing made for a table that is gone";
}

// The data source gets every cell as wide as the table's rows, so that the texts it gives are laid
// out once, at the width they show at: new cells, cells prepared ahead, the sizing cell, and all of
// them again once the table is narrower.
TEST_F(Table, CellsComeToTheDataSourceAsWideAsTheRows) {
  rows.measure = rows.sizing = true;
  table->prepareReusableCells("row", 3);
  MainQueue::drain();
  fill(12);
  ASSERT_GT(rows.widthsWhenGiven.size(), 12) << "the sizing cell and the rows on screen";
  EXPECT_EQ(rows.widthsWhenGiven, QList<int>(rows.widthsWhenGiven.size(), 320));

  rows.widthsWhenGiven.clear();
  table->resize(250, 440);
  fill(12);
  ASSERT_FALSE(rows.widthsWhenGiven.isEmpty());
  EXPECT_EQ(rows.widthsWhenGiven, QList<int>(rows.widthsWhenGiven.size(), 250));
}

TEST_F(Table, PlainSectionHeadersStickToTheTopUntilTheirSectionEnds) {
  rows.headerHeight = 30;
  rows.sections = {texts("a", 10), texts("b", 10), texts("c", 10)};
  // Section 1: header at 470, rows 500 to 940; the table shows 440 points.
  struct Case {
    qreal offset;
    qreal plainY;
  };
  const Case cases[] = {{0, 470}, {400, 470}, {600, 600}, {900, 900}, {930, 910}, {970, 910}};
  for (TableViewStyle style : {TableViewStylePlain, TableViewStyleGrouped}) {
    remake(style);
    for (const Case& c : cases) {
      table->setContentOffset(QPointF(0, c.offset));
      ASSERT_NE(header(1), nullptr);
      const qreal expected = style == TableViewStylePlain ? c.plainY : 470;
      EXPECT_EQ(header(1)->y(), expected) << "style " << style << " at " << c.offset;
      const QPoint onHeader(100, qRound(expected) + 15);
      QWidget* hit = table->contentView()->childAt(onHeader);
      EXPECT_TRUE(hit == header(1) || header(1)->isAncestorOf(hit)) << "above the rows, at " << c.offset;
    }
  }
}

TEST_F(Table, PlainSectionFootersStickToTheBottomUntilTheirSectionStarts) {
  rows.headerHeight = 30;
  rows.footerHeight = 20;
  rows.sections = {texts("a", 10), texts("b", 10), texts("c", 10)};
  // Section 1: header at 490, rows 520 to 960, footer at 960; the table shows 440 points.
  struct Case {
    qreal offset;
    qreal plainY;
  };
  const Case cases[] = {{0, 520}, {100, 520}, {200, 620}, {500, 920}, {540, 960}, {800, 960}};
  for (TableViewStyle style : {TableViewStylePlain, TableViewStyleGrouped}) {
    remake(style);
    for (const Case& c : cases) {
      table->setContentOffset(QPointF(0, c.offset));
      ASSERT_NE(footer(1), nullptr);
      const qreal expected = style == TableViewStylePlain ? c.plainY : 960;
      EXPECT_EQ(footer(1)->y(), expected) << "style " << style << " at " << c.offset;
      const QPoint onFooter(100, qRound(expected) + 10);
      QWidget* hit = table->contentView()->childAt(onFooter);
      EXPECT_TRUE(hit == footer(1) || footer(1)->isAncestorOf(hit)) << "above the rows, at " << c.offset;
    }
  }
  remake(TableViewStylePlain);
  table->scrollToRowAtIndexPath({1, 5}, TableViewScrollPositionBottom, false);
  EXPECT_EQ(table->contentOffset().y(), 784 - 440 + 20) << "row 5 of section 1 ends at 784, above the footer";
}

// Header and footer views are the delegate's work (texts, pictures): a new width or a batch of row
// changes keeps the ones the table has; a reload asks again.
TEST_F(Table, SectionViewsAreMadeOncePerReload) {
  rows.headerHeight = 30;
  rows.footerHeight = 20;
  rows.sections = {texts("a", 3), texts("b", 3)};
  table->reloadData();
  ASSERT_EQ(rows.headerRequests, 2);
  ASSERT_EQ(rows.footerRequests, 2);
  const QPointer<QWidget> firstHeader = header(0), firstFooter = footer(1);

  table->resize(300, 440);
  rows.sections[0].append("a3");
  table->insertRowsAtIndexPaths({{0, 3}});
  table->setContentOffset(QPointF(0, 100));
  EXPECT_EQ(rows.headerRequests, 2);
  EXPECT_EQ(rows.footerRequests, 2);
  EXPECT_EQ(header(0), firstHeader.data());
  EXPECT_EQ(footer(1), firstFooter.data());
  EXPECT_EQ(header(0)->width(), 300) << "kept views take the new width";
  EXPECT_EQ(footer(1)->y(), qRound(table->rectForRowAtIndexPath({1, 2}).bottom())) << "and their new place";

  table->reloadData();
  EXPECT_EQ(rows.headerRequests, 4);
  EXPECT_EQ(rows.footerRequests, 4);
  EXPECT_TRUE(firstHeader.isNull()) << "the reload let go of the old views";
  EXPECT_EQ(table->contentView()->findChildren<QWidget*>(QRegularExpression("^(header|footer) ")).size(), 4);
}

TEST_F(Table, ScrollToRowBelowASectionHeader) {
  rows.headerHeight = 30;
  rows.sections = {texts("a", 10), texts("b", 10), texts("c", 10)};
  table->reloadData();
  // Row 5 of section 1 spans 720 to 764.
  struct Case {
    TableViewScrollPosition position;
    qreal start, expected;
  };
  const Case cases[] = {
      {TableViewScrollPositionTop, 0, 720 - 30},  // below the sticking header
      {TableViewScrollPositionMiddle, 0, 742 - 220},
      {TableViewScrollPositionBottom, 0, 764 - 440},
      {TableViewScrollPositionNone, 0, 764 - 440},    // just into view from above
      {TableViewScrollPositionNone, 900, 720},        // just into view from below
      {TableViewScrollPositionNone, 600, 600},        // already in view
  };
  for (const Case& c : cases) {
    table->setContentOffset(QPointF(0, c.start));
    table->scrollToRowAtIndexPath({1, 5}, c.position, false);
    EXPECT_EQ(table->contentOffset().y(), c.expected) << c.position << " from " << c.start;
  }
}

TEST_F(Table, ScreenshotOfMeasuredChineseRowsUnderAStuckHeaderWhileScrolling) {
  rows.measure = rows.sizing = true;
  rows.headerHeight = 30;
  const QStringList texts{"穆星遥今天的行程公布啦，澜星们一起加油！", "新的图集上线了",
                          "谢谢大家一直以来的支持和陪伴，我们下次见。\n第二行", "短"};
  rows.sections = {texts + texts, texts + texts + texts};
  table->setGeometry(0, 20, 375, 647);  // below the status strip
  table->reloadData();
  table->setContentOffset(QPointF(0, table->rectForRowAtIndexPath({1, 2}).top() - 60));
  screen.wheel(table, {100, 200}, {0, -120});
  const QImage picture(screen.saveScreenshot("table-stuck-header-scrolling"));
  ASSERT_FALSE(picture.isNull());
  ASSERT_EQ(picture.width(), screen.window().width() * 2);
  const QPoint origin = table->mapTo(&screen.window(), QPoint(0, 0)) * 2;
  ASSERT_EQ(header(1)->y(), qRound(table->contentOffset().y())) << "section 1's header stuck at the top";
  EXPECT_EQ(picture.pixelColor(origin + QPoint(300 * 2, 15 * 2)), kHeaderColour) << "drawn above the rows";
  EXPECT_EQ(picture.pixelColor(origin + QPoint(300 * 2, 45 * 2)), QColor(Qt::white)) << "a row below it";
  ScrollIndicator* bar = table->verticalScrollIndicator();
  ASSERT_TRUE(bar->isVisible());
  const QPoint onBar = (bar->geometry().center() + table->mapTo(&screen.window(), QPoint(0, 0))) * 2;
  EXPECT_LT(qGray(picture.pixel(onBar)), 200) << "the indicator shows over the rows";
}

TEST_F(Table, TheWheelOverACellScrollsTheTable) {
  fill(100);
  EXPECT_TRUE(screen.wheel(table, {100, 100}, {0, -240}));
  EXPECT_EQ(table->contentOffset().y(), 2 * ScrollView::kWheelNotch);
  EXPECT_NE(table->cellForRowAtIndexPath({0, 12}), nullptr) << "rows that came into view have cells";
  expectCellsShowTheirRows("after the wheel");
}

// A cell that measures itself right after its text changed, inside a widget with its own layout:
// forgetting the cached sizes gives the height a fresh cell with that text measures.
TEST(TableViewCellSizes, ACellMeasuresItsNewTextOnceItForgetsItsCachedSizes) {
  struct NestedCell : TableViewCell {
    Label* label = new Label;
    NestedCell() {
      auto* box = new QWidget;
      auto* inner = new QVBoxLayout(box);
      inner->setContentsMargins(0, 0, 0, 0);
      label->setNumberOfLines(0);
      inner->addWidget(label);
      auto* outer = new QVBoxLayout(contentView());
      outer->setContentsMargins(10, 10, 10, 10);
      auto* row = new QHBoxLayout;
      row->addWidget(box);
      outer->addLayout(row);
    }
  };
  const QString three = QStringLiteral("一\n二\n三");
  NestedCell cell;
  cell.label->setText(QStringLiteral("一"));
  const int one = cell.heightForWidth(200);
  cell.label->setText(three);
  cell.forgetContentSizes();
  NestedCell fresh;
  fresh.label->setText(three);
  EXPECT_EQ(cell.heightForWidth(200), fresh.heightForWidth(200));
  EXPECT_GT(cell.heightForWidth(200), one);
}

// The rows change while the table is placing its cells (a cell asked for makes code run that
// reloads the table at once): the pass under way must not finish with the rows it began with.
// Every cell on screen then stands in its row, at its row's measured height, and no two overlap.
TEST_F(Table, AReloadWhileCellsArePlacedLeavesEveryCellInItsRow) {
  rows.measure = true;
  rows.sizing = true;
  rows.sections = {{"one", "two", "three"}};
  bool reloaded = false;
  rows.whileGivingCell = [&](TableView* t, const IndexPath& path) {
    if (reloaded || path.row != 1) return;
    reloaded = true;
    // A pinned short row comes first; the tall row that held row 0 moves down.
    rows.sections = {{"pinned", "a\nb\nc\nd\ne\nf", "two", "three", "four"}};
    t->reloadData();
  };
  table->reloadData();
  screen.advance(50);
  ASSERT_TRUE(reloaded);
  expectCellsShowTheirRows("after the reload within the pass");
  QList<QRect> frames;
  for (const IndexPath& path : table->indexPathsForVisibleRows()) {
    TableViewCell* cell = table->cellForRowAtIndexPath(path);
    ASSERT_NE(cell, nullptr) << path.row;
    EXPECT_EQ(cell->height(), qRound(table->rectForRowAtIndexPath(path).height())) << path.row;
    EXPECT_TRUE(cell->isVisible()) << path.row;
    frames.append(cell->geometry());
  }
  EXPECT_EQ(frames.size(), 5);
  int shownCells = 0;
  for (auto* cell : table->contentView()->findChildren<CountingCell*>(Qt::FindDirectChildrenOnly))
    if (cell->isVisible()) ++shownCells;
  EXPECT_EQ(shownCells, frames.size()) << "no cell shown outside the rows on screen";
  for (int i = 0; i < frames.size(); ++i)
    for (int j = i + 1; j < frames.size(); ++j) EXPECT_FALSE(frames[i].intersects(frames[j])) << i << " and " << j;
}

}  // namespace

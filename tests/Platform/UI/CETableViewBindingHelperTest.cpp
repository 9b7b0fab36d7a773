/*
 * Drives a TableView through a CETableViewBindingHelper and checks what reaches the screen, the
 * bound array and the delegate. Arrays sent through a Subject become rows; a plain list is just
 * shown, while a CEObservableMutableArray is also followed, so later edits alter single rows. Row
 * heights come from a template cell made by the factory. A tap runs the first selection command
 * and then the delegate, and questions the delegate does not list as implemented get default
 * answers. BoundTable is the common setup: construct it, call bind, then send an array.
 */
#include "support/ScreenFixture/ScreenFixture.h"

#include "Platform/Runtime/Subject.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/CETableViewBindingHelper.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/TableView.h"

#include <gtest/gtest.h>

#include <QHBoxLayout>
#include <QPointer>

#include <functional>

namespace {

using Array = CETableViewBindingHelper::Array;
using Delegate = CETableViewBindingHelperDelegate;

// The height a CityCell gives itself and therefore the row height expected from the helper. Swipe
// and tap positions are computed from it too.
constexpr int kRowHeight = 60;

// Shows its item as text and counts how often any cell was bound.
class CityCell : public CETableViewCell {
 public:
  CityCell(int* binds, bool handlesSelection) : CETableViewCell("city"), binds_(binds), handlesSelection_(handlesSelection) {
    // This size is what makes the rows 60 points tall when no delegate answers for the height.
    resize(375, kRowHeight);
    label = new Label;
    (new QHBoxLayout(contentView()))->addWidget(label);
  }
  void bindViewModel(const QVariant& viewModel) override {
    ++*binds_;
    label->setText(viewModel.toString());
  }
  // With true, the helper leaves the commands to the cell, and a tap reaches only the delegate.
  bool isOneselfHandleSelectionCommand() const override { return handlesSelection_; }
  Label* label;

 private:
  // Not owned: points at the fixture's counter, so all the cells of one table add to the same
  // total.
  int* binds_;
  bool handlesSelection_;
};

// Answers every question with a value no default has; says it implements only `implemented`.
struct AnsweringDelegate : Delegate {
  // Decides what the helper may forward. A method missing from this list must not be asked,
  // although it is overridden below and would answer.
  QList<Method> implemented;
  // Null unless a test wants selections written down. Sharing the list the commands write to makes
  // the order between command and delegate visible.
  QStringList* journal = nullptr;
  QList<Method> implementedMethods() const override { return implemented; }
  qreal tableViewHeightForRowAtIndexPath(TableView*, const IndexPath&) override { return 70; }
  qreal tableViewEstimatedHeightForRowAtIndexPath(TableView*, const IndexPath&) override { return 71; }
  int tableViewIndentationLevelForRowAtIndexPath(TableView*, const IndexPath&) override { return 3; }
  // The empty optional stands for no row at all, whereas the default hands back the path it was
  // asked about, so the two can be told apart.
  std::optional<IndexPath> tableViewWillSelectRowAtIndexPath(TableView*, const IndexPath&) override { return {}; }
  std::optional<IndexPath> tableViewWillDeselectRowAtIndexPath(TableView*, const IndexPath&) override {
    return IndexPath{0, 9};
  }
  qreal tableViewHeightForHeaderInSection(TableView*, int) override { return 30; }
  qreal tableViewEstimatedHeightForHeaderInSection(TableView*, int) override { return 31; }
  qreal tableViewHeightForFooterInSection(TableView*, int) override { return 32; }
  qreal tableViewEstimatedHeightForFooterInSection(TableView*, int) override { return 33; }
  TableViewCellEditingStyle tableViewEditingStyleForRowAtIndexPath(TableView*, const IndexPath&) override {
    return TableViewCellEditingStyleInsert;
  }
  QString tableViewTitleForDeleteConfirmationButton(TableView*, const IndexPath&) override { return "删除"; }
  bool tableViewShouldIndentWhileEditingRowAtIndexPath(TableView*, const IndexPath&) override { return false; }
  IndexPath tableViewTargetIndexPathForMoveFromRowAtIndexPath(TableView*, const IndexPath& source,
                                                              const IndexPath&) override {
    return source;
  }
  bool tableViewShouldShowMenuForRowAtIndexPath(TableView*, const IndexPath&) override { return true; }
  bool tableViewCanPerformAction(TableView*, const QString&, const IndexPath&, QObject*) override { return true; }
  bool tableViewShouldHighlightRowAtIndexPath(TableView*, const IndexPath&) override { return false; }
  bool scrollViewShouldScrollToTop(ScrollView*) override { return false; }
  void tableViewDidSelectRowAtIndexPath(TableView*, const IndexPath& path) override {
    if (journal) *journal << QString("delegate row %1").arg(path.row);
  }
};

// A bound table on screen, fed through a subject.
struct BoundTable {
  // Comes first because members are initialised in the order they are declared, and the table's
  // initialiser needs this window.
  ScreenFixture screen;
  // Owned by its parent widget. A test may still delete it early, since a QObject leaves its
  // parent's list of children when destroyed.
  TableView* table = new TableView(screen.window().contentHost());
  Subject<Array, NoError> source;
  QStringList journal;
  int binds = 0;
  bool cellHandlesSelection = false;
  // Not owned here: a helper that has a table is destroyed together with it. Null until bind is
  // called.
  CETableViewBindingHelper* helper = nullptr;

  BoundTable() {
    table->setGeometry(0, 20, 375, 480);  // below the status bar
    table->show();
  }
  void bind(CESelectionCommandArray commands = {}) {
    // The factory captures the fixture's address and reads cellHandlesSelection each time it makes
    // a cell. Set the flag before calling bind, and do not copy or move the fixture afterwards.
    helper = CETableViewBindingHelper::bindingHelperForTableView(
        table, source.asSignal(), commands, [this] { return new CityCell(&binds, cellHandlesSelection); });
  }
  std::shared_ptr<CESelectionCommand> command(const QString& name) {
    // The line is written when the command runs, not when it is made, so a command that is handed
    // over but not run leaves no trace.
    return std::make_shared<CESelectionCommand>([this, name](const QVariant& item) {
      journal << name + " " + item.toString();
      return Signal<QVariant, NoError>::empty();
    });
  }
  // The texts of the rows on screen, top to bottom.
  QStringList shownRows() const {
    QStringList texts;
    for (int row = 0; row < table->numberOfRowsInSection(0); ++row) {
      // A row without a cell, or with one of another class, gets a placeholder instead of being
      // skipped. The list keeps one entry for each row, and a failed comparison shows which row is
      // at fault.
      auto* cell = dynamic_cast<CityCell*>(table->cellForRowAtIndexPath({0, row}));
      texts << (cell ? cell->label->text() : QString("(no cell)"));
    }
    return texts;
  }
  void swipeDelete(int row) {
    // Moves 100 points to the left and only 2 down, so it reads as a horizontal swipe. For row 1
    // it runs from y 80 to 82, inside that row's 60 to 120; this holds only for rows of
    // kRowHeight, with no header and the table not scrolled.
    screen.drag(table, {250, kRowHeight * row + 20}, {150, kRowHeight * row + 22}, 5);
    // A failed ASSERT leaves only this helper, not the test that called it. The tap is skipped,
    // and the caller goes on to its own checks.
    ASSERT_EQ(table->rowShowingDeleteButton(), (IndexPath{0, row}));
    screen.tap(table->deleteButton(), {10, 10});
  }
};

// Gives each TEST_F a fresh table, while BoundTable stays usable alone where one test needs
// several tables.
struct Binding : testing::Test, BoundTable {};

// Makes a new array on every call, so edits made by one case cannot show up in the next.
std::shared_ptr<CEObservableMutableArray> cities() {
  return std::make_shared<CEObservableMutableArray>(QVariantList{"北京", "上海", "广州"});
}

TEST_F(Binding, RowsComeFromTheSentArrayWithTheTemplateCellsHeight) {
  bind();
  EXPECT_EQ(table->numberOfRowsInSection(0), 0) << "no array sent yet";
  // The signal carries either a plain list or a shared observable array. This test sends one of
  // each, and both must turn into rows in the same way.
  source.sendNext(QVariantList{"北京", "上海"});
  EXPECT_EQ(table->numberOfSections(), 1);
  EXPECT_EQ(shownRows(), (QStringList{"北京", "上海"}));
  EXPECT_EQ(table->rowHeight(), kRowHeight);
  EXPECT_EQ(table->rectForRowAtIndexPath({0, 1}), QRectF(0, kRowHeight, 375, kRowHeight));
  source.sendNext(cities());
  EXPECT_EQ(shownRows(), (QStringList{"北京", "上海", "广州"}));
}

TEST_F(Binding, ObservableArrayChangesReachTheTableOneRowAtATime) {
  struct Case {
    const char* what;
    std::function<void(CEObservableMutableArray&)> change;
    QStringList rowsAfter;
    int binds;  // only a new or replaced row is bound again; a reload would bind every row
  };
  const Case cases[] = {
      {"add: one row at the end", [](auto& a) { a.addObject("深圳"); }, {"北京", "上海", "广州", "深圳"}, 1},
      {"remove the last: the last row goes", [](auto& a) { a.removeLastObject(); }, {"北京", "上海"}, 0},
      {"insert at the top", [](auto& a) { a.insertObjectAtIndex("深圳", 0); }, {"深圳", "北京", "上海", "广州"}, 1},
      {"remove in the middle", [](auto& a) { a.removeObjectAtIndex(1); }, {"北京", "广州"}, 0},
      {"replace", [](auto& a) { a.replaceObjectAtIndex(1, "深圳"); }, {"北京", "深圳", "广州"}, 1},
  };
  bind();
  for (const Case& c : cases) {
    auto array = cities();
    source.sendNext(array);
    // Taken after the new array has been sent, and the counter is reset at the same point: sending
    // it binds all the rows, which would hide the cost of the one change measured here.
    QList<TableViewCell*> cellsBefore = table->visibleCells();
    binds = 0;
    LogCapture log;
    c.change(*array);
    EXPECT_EQ(shownRows(), c.rowsAfter) << c.what;
    EXPECT_EQ(binds, c.binds) << c.what;
    EXPECT_TRUE(log.lines.isEmpty()) << c.what << ": " << log.lines.join("; ").toStdString();
    int kept = 0;
    for (TableViewCell* cell : table->visibleCells()) kept += cellsBefore.contains(cell);
    // Cells are compared by pointer. Two is the smallest number over the cases: removing or
    // replacing one of three rows leaves two alone, while adding a row leaves three.
    EXPECT_GE(kept, 2) << c.what << ": rows the change left alone keep their cells";
  }
}

TEST_F(Binding, ANewArrayDetachesThePreviousOne) {
  bind();
  auto first = cities();
  source.sendNext(first);
  auto second = std::make_shared<CEObservableMutableArray>(QVariantList{"深圳"});
  source.sendNext(second);
  // With the delegate cleared, the edits to the first array below have no way to reach the table,
  // which now shows the second.
  EXPECT_EQ(first->delegate(), nullptr);
  first->addObject("成都");
  first->removeObjectAtIndex(0);
  EXPECT_EQ(shownRows(), QStringList{"深圳"});
  second->addObject("成都");
  EXPECT_EQ(shownRows(), (QStringList{"深圳", "成都"}));

  source.sendNext(second);  // the same array again stays bound
  // Old and new array are the same object here. If the helper attached the new one first and then
  // detached the old, the delegate would be gone and this removal would not show.
  second->removeLastObject();
  EXPECT_EQ(shownRows(), QStringList{"深圳"});

  source.sendNext(QVariantList{"西安"});  // a plain list detaches it as well
  EXPECT_EQ(second->delegate(), nullptr);

  source.sendNext(first);
  // From here on table and helper point at destroyed objects, so only the array may be used. The
  // test still holds the array, and a delegate left in it would make the next addObject call into
  // the destroyed helper.
  delete table;  // the helper goes with its table and lets go of the array
  EXPECT_EQ(first->delegate(), nullptr);
  first->addObject("重庆");
  // Three cities, plus one, minus one while detached, plus one now: the array keeps its own edits
  // whether or not a table follows it.
  EXPECT_EQ(first->count(), 4);
}

TEST_F(Binding, SwipeDeleteRemovesFromAnObservableArrayAndIsRefusedForAPlainList) {
  bind();
  auto array = cities();
  source.sendNext(array);
  swipeDelete(1);
  // The array is checked as well as the rows, because a row removed only on screen would return
  // with the next reload.
  EXPECT_EQ(array->count(), 2);
  EXPECT_EQ(shownRows(), (QStringList{"北京", "广州"}));

  LogCapture log;
  source.sendNext(QVariantList{"北京", "上海", "广州"});
  // The delete button appears for a plain list too, as swipeDelete asserts. It is the tap on it
  // that gets refused, with one log line and the rows left as they were.
  swipeDelete(1);
  EXPECT_EQ(log.lines, QStringList{"The array bound to the table view must be a CEObservableMutableArray"});
  EXPECT_EQ(shownRows(), (QStringList{"北京", "上海", "广州"}));
}

TEST(BindingSelection, ATapRunsTheFirstCommandThenTheDelegate) {
  struct Case {
    const char* what;
    bool cellHandlesSelection;
    bool setDelegate;
    QStringList journal;
  };
  const Case cases[] = {
      {"a delegate that implements only did-select", false, true, {"first 上海", "delegate row 1"}},
      {"no delegate", false, false, {"first 上海"}},
      {"a cell that runs its commands itself", true, true, {"delegate row 1"}},
      // The cell's answer is read when a delegate is set; before that it counts as no.
      {"such a cell before any delegate was set", true, false, {"first 上海"}},
  };
  for (const Case& c : cases) {
    BoundTable fixture;  // a fresh table each time: the cell's answer is read once
    fixture.cellHandlesSelection = c.cellHandlesSelection;
    fixture.bind({fixture.command("first"), fixture.command("second")});
    fixture.source.sendNext(cities());
    AnsweringDelegate delegate;
    // Lists did-select alone. The delegate's answers to will-select (no row) and should-highlight
    // (false) would stand in the way of the tap, so the case also shows that the helper does not
    // ask for them.
    delegate.implemented = {Delegate::DidSelectRowAtIndexPath};
    delegate.journal = &fixture.journal;
    if (c.setDelegate) fixture.helper->setDelegate(&delegate);
    // y = 60 + 30 = 90 is the middle of row 1, which holds the second city.
    fixture.screen.tap(fixture.table, {100, kRowHeight + 30});
    // No expected journal contains the second command: a tap runs only the first, although the
    // cell is given both.
    EXPECT_EQ(fixture.journal, c.journal) << c.what;
    auto* cell = dynamic_cast<CETableViewCell*>(fixture.table->cellForRowAtIndexPath({0, 1}));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->selectionArray().size(), 2) << c.what << ": every cell gets the commands";
  }
}

TEST_F(Binding, QuestionsAreAnsweredByDefaultUnlessTheDelegateImplementsThem) {
  struct Case {
    Delegate::Method method;
    // Asks the helper directly, without the table in between, and turns the answer into text so
    // that heights, flags, styles and paths fit in one list of cases.
    std::function<QString(CETableViewBindingHelper&, TableView*)> ask;
    QString byDefault;
    QString byDelegate;
  };
  // Paths handed back unchanged print as 0,1. In the move case the proposed target is 0,2: the
  // default accepts it and gives 0,2, while the delegate returns the source and gives 0,1.
  const IndexPath row{0, 1};
  const auto path = [](std::optional<IndexPath> p) { return p ? QString("%1,%2").arg(p->section).arg(p->row) : "none"; };
  const auto yes = [](bool b) { return QString(b ? "yes" : "no"); };
  const Case cases[] = {
      {Delegate::HeightForRowAtIndexPath, [&](auto& h, auto* t) { return QString::number(h.tableViewHeightForRowAtIndexPath(t, row)); }, "60", "70"},
      {Delegate::EstimatedHeightForRowAtIndexPath, [&](auto& h, auto* t) { return QString::number(h.tableViewEstimatedHeightForRowAtIndexPath(t, row)); }, "60", "71"},
      {Delegate::IndentationLevelForRowAtIndexPath, [&](auto& h, auto* t) { return QString::number(h.tableViewIndentationLevelForRowAtIndexPath(t, row)); }, "0", "3"},
      {Delegate::WillSelectRowAtIndexPath, [&](auto& h, auto* t) { return path(h.tableViewWillSelectRowAtIndexPath(t, row)); }, "0,1", "none"},
      {Delegate::WillDeselectRowAtIndexPath, [&](auto& h, auto* t) { return path(h.tableViewWillDeselectRowAtIndexPath(t, row)); }, "0,1", "0,9"},
      {Delegate::HeightForHeaderInSection, [&](auto& h, auto* t) { return QString::number(h.tableViewHeightForHeaderInSection(t, 0)); }, "0", "30"},
      {Delegate::EstimatedHeightForHeaderInSection, [&](auto& h, auto* t) { return QString::number(h.tableViewEstimatedHeightForHeaderInSection(t, 0)); }, "0", "31"},
      {Delegate::HeightForFooterInSection, [&](auto& h, auto* t) { return QString::number(h.tableViewHeightForFooterInSection(t, 0)); }, "0", "32"},
      {Delegate::EstimatedHeightForFooterInSection, [&](auto& h, auto* t) { return QString::number(h.tableViewEstimatedHeightForFooterInSection(t, 0)); }, "0", "33"},
      {Delegate::EditingStyleForRowAtIndexPath, [&](auto& h, auto* t) { return QString::number(h.tableViewEditingStyleForRowAtIndexPath(t, row)); }, "0", "2"},
      {Delegate::TitleForDeleteConfirmationButton, [&](auto& h, auto* t) { return h.tableViewTitleForDeleteConfirmationButton(t, row); }, "Delete", "删除"},
      {Delegate::ShouldIndentWhileEditingRowAtIndexPath, [&](auto& h, auto* t) { return yes(h.tableViewShouldIndentWhileEditingRowAtIndexPath(t, row)); }, "yes", "no"},
      {Delegate::TargetIndexPathForMove, [&](auto& h, auto* t) { return path(h.tableViewTargetIndexPathForMoveFromRowAtIndexPath(t, row, {0, 2})); }, "0,2", "0,1"},
      {Delegate::ShouldShowMenuForRowAtIndexPath, [&](auto& h, auto* t) { return yes(h.tableViewShouldShowMenuForRowAtIndexPath(t, row)); }, "no", "yes"},
      {Delegate::CanPerformAction, [&](auto& h, auto* t) { return yes(h.tableViewCanPerformAction(t, "copy:", row, nullptr)); }, "no", "yes"},
      {Delegate::ShouldHighlightRowAtIndexPath, [&](auto& h, auto* t) { return yes(h.tableViewShouldHighlightRowAtIndexPath(t, row)); }, "yes", "no"},
      {Delegate::ScrollViewShouldScrollToTop, [&](auto& h, auto* t) { return yes(h.scrollViewShouldScrollToTop(t)); }, "yes", "no"},
  };
  // Binding has to come first: the default row height of 60 is the template cell's, and the array
  // provides the row 1 that the questions are about.
  bind();
  source.sendNext(cities());
  AnsweringDelegate silent;  // answers everything, implements nothing
  AnsweringDelegate answering;
  // Built from the cases themselves, so a question added to the list above counts as implemented
  // without a second edit.
  for (const Case& c : cases) answering.implemented << c.method;
  for (const Case& c : cases) {
    // Null is a valid delegate. It must bring the defaults back even after the answering delegate
    // of the previous case.
    helper->setDelegate(nullptr);
    EXPECT_EQ(c.ask(*helper, table), c.byDefault) << "no delegate, method " << c.method;
    helper->setDelegate(&silent);
    EXPECT_EQ(c.ask(*helper, table), c.byDefault) << "a delegate that does not implement method " << c.method;
    helper->setDelegate(&answering);
    EXPECT_EQ(c.ask(*helper, table), c.byDelegate) << "method " << c.method;
  }
}

TEST_F(Binding, TheTableAsksTheDelegateThroughTheHelper) {
  bind();
  source.sendNext(cities());
  AnsweringDelegate delegate;
  delegate.implemented = {Delegate::HeightForRowAtIndexPath, Delegate::HeightForHeaderInSection};
  helper->setDelegate(&delegate);
  table->reloadData();
  // The header of 30 and row 0 of 70 put the top of row 1 at 100, so both answers went through the
  // helper into the table's layout.
  EXPECT_EQ(table->rectForRowAtIndexPath({0, 1}), QRectF(0, 30 + 70, 375, 70));

  // Answering "insert" for the editing style turns swipe to delete off.
  delegate.implemented = {Delegate::EditingStyleForRowAtIndexPath};
  // Passing through null after changing the list makes this a newly set delegate, so the check
  // does not depend on whether the helper reads the list when it is set or at each question.
  helper->setDelegate(nullptr);
  helper->setDelegate(&delegate);
  // At y 80 the drag meets a row under either set of heights: row 0 (30 to 100) with the
  // delegate's earlier answers, row 1 (60 to 120) with the defaults.
  screen.drag(table, {250, kRowHeight + 20}, {150, kRowHeight + 22}, 5);
  EXPECT_FALSE(table->rowShowingDeleteButton().has_value());
}

// A cell without a reuse identifier: its rows show but are never reused.
class NamelessCell : public CETableViewCell {
 public:
  // It has a size like any usable template, so the missing identifier is the one thing left to be
  // logged.
  NamelessCell() { resize(375, 50); }
  void bindViewModel(const QVariant&) override {}
};

// Never given a size: its rows are as tall as its layout asks.
class UnsizedCell : public CETableViewCell {
 public:
  UnsizedCell() : CETableViewCell("unsized") {
    auto* content = new QWidget;
    content->setFixedHeight(52);
    auto* layout = new QHBoxLayout(contentView());
    // Without this the layout's default margins would be added to the fixed 52 points, and the
    // expected row height would depend on the widget style.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
  }
  void bindViewModel(const QVariant&) override {}
};

TEST_F(Binding, ATemplateCellWithoutASizeGivesRowsItsLayoutsHeight) {
  // Called directly because bind() makes only CityCells, which do give themselves a size.
  helper = CETableViewBindingHelper::bindingHelperForTableView(table, source.asSignal(), {},
                                                               [] { return new UnsizedCell; });
  source.sendNext(QVariantList{"北京", "上海"});
  EXPECT_EQ(table->rowHeight(), 52);
  EXPECT_EQ(table->rectForRowAtIndexPath({0, 1}).top(), 52);
}

TEST_F(Binding, AMissingTableOrTemplateCellIsLoggedAndNothingBreaks) {
  struct Case {
    const char* what;
    bool withTable;
    CETableViewBindingHelper::CellFactory factory;
    int rowsShown;
  };
  const Case cases[] = {
      {"no table", false, [] { return new NamelessCell; }, 0},
      {"no factory", true, {}, 0},
      {"a factory that makes nothing", true, []() -> CETableViewCell* { return nullptr; }, 0},
      {"a cell without a reuse identifier", true, [] { return new NamelessCell; }, 2},
  };
  for (const Case& c : cases) {
    BoundTable fixture;
    // Starts before the helper is constructed, so a complaint made during construction counts as
    // well as one made when the array arrives.
    LogCapture log;
    TableView* target = c.withTable ? fixture.table : nullptr;
    // A helper without a table has no owner, so the test takes it over; one with a table must not
    // be deleted here as well. Declared after the fixture, it is destroyed first, while the source
    // it was given still exists.
    std::unique_ptr<CETableViewBindingHelper> orphan;
    auto* bound = new CETableViewBindingHelper(target, fixture.source.asSignal(), {}, c.factory);
    if (!target) orphan.reset(bound);
    fixture.source.sendNext(QVariantList{"北京", "上海"});
    // One line for each kind of failure, not one for each row: the cell without an identifier
    // shows two rows and still logs once.
    EXPECT_EQ(log.lines.size(), 1) << c.what;
    EXPECT_EQ(fixture.table->numberOfRowsInSection(0), c.rowsShown) << c.what;
  }
}

TEST_F(Binding, Screenshot) {
  bind();
  source.sendNext(std::make_shared<CEObservableMutableArray>(
      QVariantList{"北京 Beijing", "上海 Shanghai", "广州 Guangzhou", "深圳 Shenzhen", "成都 Chengdu"}));
  // The swipe of swipeDelete without its tap, starting at y 140 in row 2 (120 to 180), so the
  // picture shows that row with its delete button open.
  screen.drag(table, {250, kRowHeight * 2 + 20}, {150, kRowHeight * 2 + 22}, 5);
  ASSERT_TRUE(table->deleteButton()->isVisible());
  EXPECT_FALSE(screen.saveScreenshot("binding-helper-table").isEmpty());
}

}  // namespace

// The sideways title row: items from the data source, the indicator bar under the selection (none
// for an index outside the items), taps that select and tell the delegate, centring, reloading.

#include "support/ScreenFixture/ScreenFixture.h"

#include "Platform/UI/Button.h"
#include "Platform/UI/HorizontalSelectionList.h"

#include <gtest/gtest.h>

namespace {

// The fixture is both the list's data source and its delegate: the list reads its titles from here
// and reports taps back into tapped, so a test changes titles, reloads and looks at the result.
struct SelectionList : testing::Test, HorizontalSelectionListDataSource, HorizontalSelectionListDelegate {
  ScreenFixture screen;
  // Built after screen, whose window supplies the parent that owns the list.
  HorizontalSelectionList* list = new HorizontalSelectionList(screen.window().contentHost());
  QStringList titles;
  QList<int> tapped;

  SelectionList() {
    list->setGeometry(0, 100, 375, 37);
    list->setDataSource(this);
    list->setDelegate(this);
    list->setButtonInsets(QMargins(15, 0, 15, 0));
    list->setSelectionIndicatorColor(QColor("#42B8FF"));
    list->show();
  }
  int numberOfItemsInSelectionList(HorizontalSelectionList*) override { return int(titles.size()); }
  // value() gives an empty string for an index outside the titles instead of asserting.
  QString selectionListTitleForItemWithIndex(HorizontalSelectionList*, int index) override { return titles.value(index); }
  void selectionListDidSelectButtonWithIndex(HorizontalSelectionList*, int index) override { tapped << index; }

  // Replaces the titles with the given number of months, padded to two digits (1 becomes 01), and
  // reloads; 0 leaves the row empty.
  void months(int count) {
    titles.clear();
    for (int i = 1; i <= count; ++i) titles << QStringLiteral("2026年%1月").arg(i, 2, 10, QLatin1Char('0'));
    list->reloadData();
  }
  // The bar as it should lie under an item: as wide as the item and flush with the bottom of the
  // row, which is 37 high. The index must be that of an existing button, since at() asserts.
  QRect barUnder(int index) const {
    const QRect item = list->buttons().at(index)->geometry();
    return QRect(item.x(), 37 - HorizontalSelectionList::kIndicatorHeight, item.width(), HorizontalSelectionList::kIndicatorHeight);
  }
};

TEST_F(SelectionList, ItemsSitSideBySideWithTheirInsets) {
  months(3);
  ASSERT_EQ(list->buttons().size(), 3);
  EXPECT_EQ(list->buttons()[0]->title(), "2026年01月");
  EXPECT_EQ(list->buttons()[0]->geometry().x(), 0);
  // QRect::right() is x + width - 1, so an item at 0 that is 100 wide ends at 99 and the next must
  // start at 100.
  EXPECT_EQ(list->buttons()[1]->geometry().x(), list->buttons()[0]->geometry().right() + 1);
  // The 30 is the left and right insets of 15; the title itself must add more than 60.
  EXPECT_GT(list->buttons()[0]->width(), 30 + 60) << "title plus 15 each side";
  EXPECT_EQ(list->contentSize().width(), list->buttons()[2]->geometry().right() + 1);
  EXPECT_EQ(list->selectedButtonIndex(), -1);
  EXPECT_FALSE(list->selectionIndicator()->isVisible());
}

TEST_F(SelectionList, SelectionPlacesTheBarAndOutOfRangeClearsIt) {
  months(3);
  const struct {
    int index;
    int selected;
  } cases[] = {{1, 1}, {-1, -1}, {2, 2}, {3, -1}, {0, 0}};
  for (const auto& c : cases) {
    list->setSelectedButtonIndex(c.index, false);
    EXPECT_EQ(list->selectedButtonIndex(), c.selected) << c.index;
    EXPECT_EQ(list->selectionIndicator()->isVisible(), c.selected >= 0) << c.index;
    if (c.selected >= 0) {
      EXPECT_EQ(list->selectionIndicator()->geometry(), barUnder(c.selected)) << c.index;
    }
  }
}

TEST_F(SelectionList, ATapSlidesTheBarAndTellsTheDelegate) {
  months(3);
  list->setSelectedButtonIndex(0, false);
  Button* second = list->buttons()[1];
  screen.tap(second, second->rect().center());
  EXPECT_EQ(tapped, QList<int>{1});
  EXPECT_EQ(list->selectedButtonIndex(), 1);
  // The clock has not moved since the tap, so the bar cannot have arrived yet, though the selected
  // index has already changed.
  EXPECT_NE(list->selectionIndicator()->geometry(), barUnder(1)) << "it slides, not jumps";
  screen.advance(500);
  EXPECT_EQ(list->selectionIndicator()->geometry(), barUnder(1));
  list->setSelectedButtonIndex(2, true);
  EXPECT_EQ(tapped, QList<int>{1}) << "selection in code tells nobody";
}

TEST_F(SelectionList, CentresTheSelectionWithinTheRow) {
  list->setCenterOnSelection(true);
  months(12);
  // If the titles fitted into 375 there would be nothing to scroll and the offsets below would
  // prove nothing.
  ASSERT_GT(list->contentSize().width(), 375);
  list->setSelectedButtonIndex(0, false);
  EXPECT_EQ(list->contentOffset().x(), 0) << "the first item cannot move right of the edge";
  list->setSelectedButtonIndex(6, false);
  const QRect item = list->buttons()[6]->geometry();
  // The item's centre less the scroll offset is its place in the visible row, which should be
  // 187.5; whole pixels account for the tolerance of 1.
  EXPECT_NEAR(item.center().x() - list->contentOffset().x(), 375 / 2.0, 1);
  // The last item has nothing after it to scroll in, so the offset stops at its maximum short of
  // centring.
  list->setSelectedButtonIndex(11, false);
  EXPECT_EQ(list->contentOffset().x(), list->maximumOffset().x());
}

TEST_F(SelectionList, ReloadKeepsAValidSelectionAndDropsAGoneOne) {
  months(5);
  list->setSelectedButtonIndex(4, false);
  months(5);
  EXPECT_EQ(list->selectedButtonIndex(), 4);
  // Only indexes 0 and 1 remain, so the selected 4 no longer names an item and must not be moved
  // to another.
  months(2);
  EXPECT_EQ(list->selectedButtonIndex(), -1);
  EXPECT_FALSE(list->selectionIndicator()->isVisible());
  months(0);
  EXPECT_TRUE(list->buttons().isEmpty());
}

}  // namespace

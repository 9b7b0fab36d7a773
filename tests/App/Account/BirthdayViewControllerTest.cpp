// The birthday sheet: slides in over the dimmed profile screen and out again, takes the picker's
// date only on confirm (every confirm), keeps the picker's position between openings, and offers no
// date later than the moment it was made.

#include "App/Account/BirthdayViewController.h"
#include "App/Shell/MainStoryboard.h"
#include "Platform/Runtime/Scheduler.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/DatePicker.h"
#include "Platform/UI/LayoutConstant.h"
#include "Platform/UI/Storyboard.h"
#include "Platform/UI/View.h"
#include "support/ScreenFixture/ScreenFixture.h"

#include <gtest/gtest.h>


#include <vector>

namespace {

QDateTime day(int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(0, 0)); }

// A screen in a window that keeps one sheet, as the profile screen does.
struct BirthdaySheet : testing::Test {
  BirthdaySheet() {
    MainStoryboard::registerScreens();
    screen.window().setRootViewController(opener);
    screen.advance(100);
    sheet = qobject_cast<BirthdayViewController*>(
        Storyboard::storyboardWithName(QStringLiteral("Main")).instantiateViewControllerWithIdentifier(QStringLiteral("BirthdayActivity")));
    if (sheet) {
      sheet->setParent(opener);
      sheet->viewModel()->dateObservable().observe(opener, [this](const QDateTime& d) { dates.push_back(d); });
    }
  }
  ~BirthdaySheet() override {
    screen.window().setRootViewController(nullptr);
    screen.clock().runPending();
  }

  void open() {
    opener->presentViewController(sheet, false);
    screen.advance(400);
  }
  void tap(Button* button) { screen.tap(button, button->rect().center()); }
  void turnDayBy(int rows) {
    DatePicker* picker = sheet->datePicker();
    screen.tap(picker, picker->rowCentre(int(picker->fields().indexOf(DatePicker::Day)), rows));
  }

  ScreenFixture screen;
  ViewController* opener = new ViewController;
  BirthdayViewController* sheet = nullptr;
  std::vector<QDateTime> dates;  // every assignment, the first delivery (no date) included
};

TEST_F(BirthdaySheet, SlidesInOverTheDimmedScreenAndOutBeforeItGoes) {
  ASSERT_NE(sheet, nullptr) << "\"BirthdayActivity\" is not the birthday sheet";
  sheet->setBirthdayDate(day(2000, 1, 1));
  opener->presentViewController(sheet, false);
  screen.advance(0);
  EXPECT_DOUBLE_EQ(sheet->viewToButtomLayout()->constant(), BirthdayViewController::kHiddenBottom);
  EXPECT_GE(sheet->panel()->geometry().top(), sheet->view()->height()) << "the panel starts out of sight";

  screen.advance(150);
  EXPECT_GT(sheet->viewToButtomLayout()->constant(), BirthdayViewController::kHiddenBottom);
  EXPECT_LT(sheet->viewToButtomLayout()->constant(), 0);
  screen.advance(200);
  EXPECT_DOUBLE_EQ(sheet->viewToButtomLayout()->constant(), 0);
  EXPECT_EQ(sheet->panel()->geometry().bottom() + 1, sheet->view()->height());
  EXPECT_EQ(View::backgroundColor(sheet->view()).rgba(), QColor(0, 0, 0, 128).rgba());
  EXPECT_TRUE(opener->view()->isVisible()) << "the screen below stays in sight";
  const QImage shot(screen.saveScreenshot(QStringLiteral("birthday-sheet")));
  ASSERT_FALSE(shot.isNull());
  // The white screen below shows through at half brightness; the panel is white.
  EXPECT_NEAR(shot.pixelColor(QPoint(100, 200) * 2).red(), 127, 3);
  EXPECT_EQ(shot.pixelColor(QPoint(187, 660) * 2).rgb(), QColor(Qt::white).rgb());

  tap(sheet->cancelBGButton());
  screen.advance(300);
  EXPECT_EQ(opener->presentedViewController(), sheet) << "still sliding out after 0.3 s";
  EXPECT_LT(sheet->viewToButtomLayout()->constant(), 0);
  screen.advance(250);
  EXPECT_EQ(opener->presentedViewController(), nullptr);
  EXPECT_DOUBLE_EQ(sheet->viewToButtomLayout()->constant(), BirthdayViewController::kHiddenBottom);
  EXPECT_EQ(dates.size(), 1u) << "a cancel assigns no date";
}

TEST_F(BirthdaySheet, EveryConfirmAssignsThePickersDate) {
  ASSERT_NE(sheet, nullptr);
  sheet->setBirthdayDate(day(2000, 1, 1));
  open();
  // Without scrolling, the starting date.
  tap(sheet->confirmButton());
  screen.advance(600);
  ASSERT_EQ(dates.size(), 2u);
  EXPECT_EQ(dates.back(), day(2000, 1, 1));

  // The same date again is assigned again.
  open();
  tap(sheet->confirmButton());
  screen.advance(600);
  ASSERT_EQ(dates.size(), 3u);
  EXPECT_EQ(dates.back(), day(2000, 1, 1));

  open();
  turnDayBy(2);
  tap(sheet->confirmButton());
  screen.advance(600);
  ASSERT_EQ(dates.size(), 4u);
  EXPECT_EQ(dates.back(), day(2000, 1, 3));
}

TEST_F(BirthdaySheet, ACancelledTurnStaysOnThePickerForTheNextOpening) {
  ASSERT_NE(sheet, nullptr);
  sheet->setBirthdayDate(day(1995, 6, 10));
  open();
  turnDayBy(1);
  tap(sheet->cancelButton());
  screen.advance(600);
  EXPECT_EQ(dates.size(), 1u);

  open();
  EXPECT_EQ(sheet->datePicker()->date(), day(1995, 6, 11));
  // Only a new starting date moves it.
  sheet->setBirthdayDate(day(1980, 2, 2));
  EXPECT_EQ(sheet->datePicker()->date(), day(1980, 2, 2));
}

TEST_F(BirthdaySheet, TheLatestDateIsTheMomentTheSheetWasMade) {
  ASSERT_NE(sheet, nullptr);
  const QDateTime loaded = Scheduler::current().now();
  sheet->view();
  const QDateTime maximum = sheet->datePicker()->maximumDate();
  EXPECT_EQ(maximum, loaded);
  // A starting date in the future stops at that moment.
  sheet->setBirthdayDate(loaded.addYears(1));
  EXPECT_EQ(sheet->datePicker()->date(), maximum);
  // Kept past midnight, the sheet still stops at the day it was made.
  screen.advance(qint64(26) * 3600 * 1000);
  open();
  EXPECT_EQ(sheet->datePicker()->maximumDate(), maximum);
  turnDayBy(1);
  EXPECT_EQ(sheet->datePicker()->date(), maximum);
}

}  // namespace

// The keyboard manager on the phone's keyboard (258 points of a 667-point screen): what it lifts,
// what it leaves, what it gives back, and closing the keyboard.

#include "Platform/Runtime/NotificationCenter.h"
#include "Platform/UI/DeviceProfile.h"
#include "Platform/UI/KeyboardManager.h"
#include "Platform/UI/KeyboardObserver.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/TextField.h"
#include "support/ScreenFixture/ScreenFixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>

#include <vector>

namespace {

constexpr int kKeyboardTop = 667 - DeviceProfile::kPhoneKeyboardHeight;  // 409
// Long enough for the keyboard to come up and the content to scroll.
constexpr qint64 kKeyboardSettleMs =
    qint64((KeyboardObserver::kAnimationDuration + ScrollView::kScrollAnimationDuration) * 1000) + 50;

// A form in a scroll view that fills the phone's screen: a field near the top, a field low down
// (under where the keyboard comes up) and a button below that.
class KeyboardManagerTest : public ::testing::Test {
 protected:
  KeyboardManagerTest() {
    // Focus goes to widgets of the active window only; made active while it holds nothing to focus.
    QApplication::setActiveWindow(&screen.window());
    scroll = new ScrollView(screen.window().contentHost());
    scroll->setGeometry(0, 0, 375, 667);
    scroll->setContentSize(QSizeF(375, 1400));
    topField = field(100);
    lowField = field(500);
    button = new QPushButton(scroll->contentView());
    button->setGeometry(20, 560, 335, 44);
    scroll->show();
    NotificationCenter::defaultCenter().addObserver(&journalOwner, UIKeyboardWillHideNotification, nullptr,
                                                    [this](const Notification&) { ++willHide; });
    screen.clock().runPending();
  }

  TextField* field(int top) {
    auto* made = new TextField(scroll->contentView());
    made->setGeometry(20, top, 335, 40);
    return made;
  }
  // Where the widget's bottom edge (its last row plus one) lies on the screen.
  static int screenBottom(QWidget* widget) { return widget->mapTo(widget->window(), QPoint(0, widget->height())).y(); }

  ScopedDeviceProfile phone{DeviceProfile::standard().withKeyboardHeight(DeviceProfile::kPhoneKeyboardHeight)};
  ScreenFixture screen;
  KeyboardObserver observer;
  KeyboardManager manager;
  ScrollView* scroll = nullptr;
  TextField* topField = nullptr;
  TextField* lowField = nullptr;
  QPushButton* button = nullptr;
  QObject journalOwner;
  int willHide = 0;
};

TEST_F(KeyboardManagerTest, ALowFieldRisesAboveTheKeyboardWithTheGapAndComesBackWhenItHides) {
  scroll->setContentOffset(QPointF(0, 20));
  ASSERT_TRUE(lowField->becomeFirstResponder());
  screen.advance(kKeyboardSettleMs);
  EXPECT_EQ(scroll->contentInset(), QMargins(0, 0, 0, DeviceProfile::kPhoneKeyboardHeight));
  EXPECT_EQ(screenBottom(lowField), kKeyboardTop - KeyboardManager::kKeyboardGap);

  lowField->resignFirstResponder();
  screen.advance(kKeyboardSettleMs);
  EXPECT_EQ(scroll->contentInset(), QMargins());
  EXPECT_EQ(scroll->contentOffset(), QPointF(0, 20)) << "the offset from before the keyboard";
}

TEST_F(KeyboardManagerTest, AFieldTheKeyboardLeavesVisibleMovesNothing) {
  ASSERT_TRUE(topField->becomeFirstResponder());
  screen.advance(kKeyboardSettleMs);
  ASSERT_TRUE(observer.isKeyboardVisible());
  EXPECT_EQ(scroll->contentOffset(), QPointF(0, 0));
  EXPECT_EQ(scroll->contentInset(), QMargins());

  // Moving on to the low field keeps the keyboard up, and lifts that field.
  ASSERT_TRUE(lowField->becomeFirstResponder());
  screen.advance(kKeyboardSettleMs);
  EXPECT_EQ(screenBottom(lowField), kKeyboardTop - KeyboardManager::kKeyboardGap);
}

TEST_F(KeyboardManagerTest, SwitchedOffItMovesNothingAndSwitchingOffGivesBackWhatItMoved) {
  manager.setEnable(false);
  ASSERT_TRUE(lowField->becomeFirstResponder());
  screen.advance(kKeyboardSettleMs);
  ASSERT_TRUE(observer.isKeyboardVisible());
  EXPECT_EQ(scroll->contentOffset(), QPointF(0, 0));
  EXPECT_EQ(scroll->contentInset(), QMargins());

  // Switched on with the keyboard up, it lifts the field; off again, it puts everything back.
  manager.setEnable(true);
  screen.advance(kKeyboardSettleMs);
  EXPECT_EQ(screenBottom(lowField), kKeyboardTop - KeyboardManager::kKeyboardGap);
  manager.setEnable(false);
  screen.advance(kKeyboardSettleMs);
  EXPECT_EQ(scroll->contentOffset(), QPointF(0, 0));
  EXPECT_EQ(scroll->contentInset(), QMargins());
  EXPECT_TRUE(lowField->isFirstResponder()) << "only the avoidance is off, not the keyboard";
}

// The toolbar switch is a stored flag of its own: screens switch it off and back beside the
// manager, and neither switch moves the other or the avoidance.
TEST_F(KeyboardManagerTest, TheToolbarSwitchIsKeptApartFromTheAvoidance) {
  EXPECT_TRUE(manager.enableAutoToolbar()) << "on by default";
  manager.setEnableAutoToolbar(false);
  manager.setEnable(false);
  manager.setEnable(true);
  EXPECT_FALSE(manager.enableAutoToolbar());
  ASSERT_TRUE(lowField->becomeFirstResponder());
  screen.advance(kKeyboardSettleMs);
  EXPECT_EQ(screenBottom(lowField), kKeyboardTop - KeyboardManager::kKeyboardGap) << "the avoidance goes on";
  manager.setEnableAutoToolbar(true);
  EXPECT_TRUE(manager.enable());
  EXPECT_TRUE(manager.enableAutoToolbar());
}

TEST_F(KeyboardManagerTest, ResigningTakesTheFocusOffTheInputAndTheKeyboardHides) {
  EXPECT_FALSE(manager.resignFirstResponder()) << "nothing holds the keyboard yet";
  ASSERT_TRUE(lowField->becomeFirstResponder());
  screen.advance(kKeyboardSettleMs);
  EXPECT_TRUE(manager.resignFirstResponder());
  screen.advance(kKeyboardSettleMs);
  EXPECT_FALSE(lowField->isFirstResponder());
  EXPECT_EQ(willHide, 1);
  EXPECT_FALSE(observer.isKeyboardVisible());
  EXPECT_EQ(scroll->contentOffset(), QPointF(0, 0));
}

TEST_F(KeyboardManagerTest, AWidgetKeptVisibleWithTheFieldRisesWithIt) {
  struct Case {
    const char* name;
    int buttonTop;
    int expectedOffset;
  };
  const std::vector<Case> cases = {
      // The button's bottom (604) and the gap above the keyboard's top.
      {"button under the field", 560, 604 + KeyboardManager::kKeyboardGap - kKeyboardTop},
      // Field and button do not fit above the keyboard together: the field stays at the top.
      {"button too far below: the field wins", 900, 500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    button->move(20, c.buttonTop);
    KeyboardManager::setKeptVisibleWith(lowField, button);
    ASSERT_TRUE(lowField->becomeFirstResponder());
    screen.advance(kKeyboardSettleMs);
    EXPECT_EQ(scroll->contentOffset(), QPointF(0, c.expectedOffset));
    EXPECT_GE(lowField->mapTo(&screen.window(), QPoint(0, 0)).y(), 0) << "the field went off the top";
    lowField->resignFirstResponder();
    screen.advance(kKeyboardSettleMs);
  }
  // Without a companion only the field counts.
  KeyboardManager::setKeptVisibleWith(lowField, nullptr);
  ASSERT_TRUE(lowField->becomeFirstResponder());
  screen.advance(kKeyboardSettleMs);
  EXPECT_EQ(screenBottom(lowField), kKeyboardTop - KeyboardManager::kKeyboardGap);
}

TEST_F(KeyboardManagerTest, AFieldOutsideAnyScrollViewStaysWhereItIs) {
  auto* bare = new TextField(screen.window().contentHost());
  bare->setGeometry(20, 600, 335, 40);
  bare->show();
  ASSERT_TRUE(bare->becomeFirstResponder());
  screen.advance(kKeyboardSettleMs);
  ASSERT_TRUE(observer.isKeyboardVisible());
  EXPECT_EQ(bare->mapTo(&screen.window(), QPoint(0, 0)), QPoint(20, 600));
  EXPECT_EQ(scroll->contentOffset(), QPointF(0, 0)) << "a scroll view around something else";
  EXPECT_EQ(scroll->contentInset(), QMargins());
}

}  // namespace

/*
 * Drives the keyboard observer on virtual time and checks which notifications it posts, when, and
 * with which frames. A journal subscribes to the keyboard notifications on the default center and
 * records each one as it arrives; the tests move the focus between two text inputs and a plain
 * button, advance the fixture's clock and compare the record with the expected sequence. The
 * fixture builds the phone profile, then the screen, then the observer, then the journal, and the
 * tests rely on that order. The last test uses no fixture and so reads the profile that holds by
 * default.
 */
#include "Platform/Runtime/NotificationCenter.h"
#include "Platform/Runtime/Scheduler.h"
#include "Platform/UI/DeviceProfile.h"
#include "Platform/UI/KeyboardObserver.h"
#include "Platform/UI/TextField.h"
#include "Platform/UI/TextFieldDelegate.h"
#include "Platform/UI/TextView.h"
#include "support/ScreenFixture/ScreenFixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>

namespace {

struct Posted {
  QString name;
  qint64 atMs;
  QRect begin;
  QRect end;
  double duration;
};

// The keyboard's notifications in the order they arrive, with the virtual time they arrived at.
class KeyboardJournal {
 public:
  // The handlers capture this, so the journal must stay where it was built for as long as it is
  // subscribed.
  KeyboardJournal() {
    for (const QString& name : {UIKeyboardWillChangeFrameNotification, UIKeyboardWillShowNotification,
                                UIKeyboardDidShowNotification, UIKeyboardWillHideNotification,
                                UIKeyboardDidHideNotification}) {
      NotificationCenter::defaultCenter().addObserver(&owner_, name, nullptr, [this](const Notification& n) {
        posted.push_back({n.name, Scheduler::current().nowMs() - startMs_,
                          n.userInfo.value(UIKeyboardFrameBeginUserInfoKey).toRect(),
                          n.userInfo.value(UIKeyboardFrameEndUserInfoKey).toRect(),
                          n.userInfo.value(UIKeyboardAnimationDurationUserInfoKey).toDouble()});
      });
    }
  }
  // Drops the ten characters of "UIKeyboard" and appends the arrival time, so a show at the start
  // reads "WillShowNotification@0".
  QStringList names() const {
    QStringList list;
    for (const Posted& p : posted) list << QStringLiteral("%1@%2").arg(p.name.mid(10)).arg(p.atMs);
    return list;
  }
  std::vector<Posted> posted;

 private:
  QObject owner_;
  // Arrival times count from the journal's construction, so the expected times start at 0 whatever
  // the clock showed before.
  qint64 startMs_ = Scheduler::current().nowMs();
};

class RefusingDelegate : public TextFieldDelegate {
 public:
  bool textFieldShouldBeginEditing(TextField*) override { return false; }
};

class KeyboardObserverTest : public ::testing::Test {
 protected:
  KeyboardObserverTest() {
    // Focus goes to widgets of the active window only; made active while it holds nothing to focus.
    QApplication::setActiveWindow(&screen.window());
    field = new TextField(screen.window().contentHost());
    field->setGeometry(10, 100, 300, 40);
    textView = new TextView(screen.window().contentHost());
    textView->setGeometry(10, 200, 300, 100);
    button = new QPushButton(screen.window().contentHost());
    button->setFocusPolicy(Qt::StrongFocus);
    field->show();
    textView->show();
    button->show();
    screen.clock().runPending();
  }

  // Declared first, so the phone's height holds before the screen and the observer exist and is
  // given back after they are gone.
  ScopedDeviceProfile phone{DeviceProfile::standard().withKeyboardHeight(DeviceProfile::kPhoneKeyboardHeight)};
  ScreenFixture screen;
  KeyboardObserver observer;
  KeyboardJournal journal;
  TextField* field = nullptr;
  TextView* textView = nullptr;
  QPushButton* button = nullptr;
};

// 249 ms is one short of the 250 ms animation, so the did-show is still due. The switch to the
// text view at 250 adds nothing to the journal; the button takes the focus at 250 + 1000 = 1250,
// and the did-hide follows at 1500.
TEST_F(KeyboardObserverTest, ShowsWhenATextInputTakesTheFocusAndHidesWhenNoneHoldsIt) {
  ASSERT_TRUE(field->becomeFirstResponder());
  screen.advance(249);
  EXPECT_EQ(journal.names(), QStringList({"WillChangeFrameNotification@0", "WillShowNotification@0"}));
  screen.advance(1);
  ASSERT_TRUE(textView->becomeFirstResponder());  // from one input to another: the keyboard stays
  screen.advance(1000);
  button->setFocus();
  screen.advance(1000);
  EXPECT_EQ(journal.names(), QStringList({"WillChangeFrameNotification@0", "WillShowNotification@0",
                                          "DidShowNotification@250", "WillChangeFrameNotification@1250",
                                          "WillHideNotification@1250", "DidHideNotification@1500"}));
  EXPECT_FALSE(observer.isKeyboardVisible());
}

TEST_F(KeyboardObserverTest, FramesRiseFromBelowTheScreenByTheProfilesHeight) {
  const QRect below(0, 667, 375, 258), shown(0, 667 - 258, 375, 258);
  field->becomeFirstResponder();
  screen.advance(250);
  field->resignFirstResponder();
  screen.advance(250);
  ASSERT_EQ(journal.posted.size(), 6u);
  // The first three notifications belong to showing and the last three to hiding. The
  // did-notifications carry the same pair of frames as the will-notifications before them, between
  // top edges 667 and 667 - 258 = 409.
  for (size_t i = 0; i < 6; ++i) {
    SCOPED_TRACE(journal.posted[i].name.toStdString());
    const bool showing = i < 3;
    EXPECT_EQ(journal.posted[i].begin, showing ? below : shown);
    EXPECT_EQ(journal.posted[i].end, showing ? shown : below);
    EXPECT_DOUBLE_EQ(journal.posted[i].duration, KeyboardObserver::kAnimationDuration);
  }
}

// The did-show due at 250 is dropped once hiding starts at 100. Hiding still takes its full 250
// ms, hence the did-hide at 350.
TEST_F(KeyboardObserverTest, HidingBeforeTheKeyboardIsUpNeverReportsItUp) {
  field->becomeFirstResponder();
  screen.advance(100);
  button->setFocus();
  screen.advance(1000);
  EXPECT_EQ(journal.names(), QStringList({"WillChangeFrameNotification@0", "WillShowNotification@0",
                                          "WillChangeFrameNotification@100", "WillHideNotification@100",
                                          "DidHideNotification@350"}));
}

TEST_F(KeyboardObserverTest, AFieldThatRefusesToBeginEditingCallsNoKeyboard) {
  RefusingDelegate refusing;
  field->setDelegate(&refusing);
  EXPECT_FALSE(field->becomeFirstResponder());
  screen.advance(1000);
  EXPECT_TRUE(journal.posted.empty());
  EXPECT_FALSE(observer.isKeyboardVisible());
}

// With no profile set, the keyboard is a strip of height 0 at the bottom edge, so its shown and
// hidden frames are equal.
TEST(KeyboardObserverProfile, TheDesktopKeyboardHasNoHeight) {
  EXPECT_EQ(DeviceProfile::current().keyboardHeight(), 0);
  EXPECT_EQ(KeyboardObserver::shownFrame(), QRect(0, 667, 375, 0));
  EXPECT_EQ(KeyboardObserver::hiddenFrame(), QRect(0, 667, 375, 0));
}

}  // namespace

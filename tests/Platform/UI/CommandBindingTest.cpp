/*
 * Checks that a bound button takes its enabled state from a command and runs it with the bound
 * input when tapped. Field changes pass through combineLatest to the command's enabled signal and
 * on to the button, while a running command also holds the button off. The composer keeps the open
 * send's subscriber so that a test decides when the run ends; the later tests end the binding by
 * disposal or by destroying the command.
 */
#include "support/ScreenFixture/ScreenFixture.h"

#include "Platform/Runtime/CombineLatest.h"
#include "Platform/Runtime/Observable.h"
#include "Platform/Runtime/Subject.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/CommandBinding.h"

#include <gtest/gtest.h>

#include <QString>

#include <memory>
#include <tuple>

namespace {

// A composer: the send button follows "text not empty, or a picture attached" and is off while a
// send runs. Sends stay open until the test ends them through `sending`.
struct BoundComposer {
  ScreenFixture screen;
  Observable<QString> text{QString()};
  Observable<int> pictures{0};
  // Set when a run's signal is subscribed to, so it is null until a tap has got through to the
  // command.
  std::shared_ptr<Subscriber<QString, QString>> sending;
  QStringList sent;
  Command<QString, QString, QString> send{[this](const QString& body) {
    sent << body;
    return Signal<QString, QString>::create([this](std::shared_ptr<Subscriber<QString, QString>> s) {
      sending = s;
      // Neither a value nor a completion is sent here, which keeps the command running after the
      // tap returns.
      return Disposable();
    });
  }};
  Button* button = new Button(screen.window().contentHost());

  BoundComposer() {
    send.setEnabledSignal(combineLatest(text.signal(), pictures.signal()).map([](const std::tuple<QString, int>& both) {
      return !std::get<0>(both).isEmpty() || std::get<1>(both) > 0;
    }));
    button->setGeometry(20, 100, 80, 40);
    button->show();
  }
  void tapButton() { screen.tap(button, QPoint(40, 20)); }
};

}  // namespace

TEST(CommandBinding, AButtonFollowsARuleOverSeveralFieldsAndTheRunningCommand) {
  struct Step {
    const char* name;
    QString text;
    int pictures;
    bool enabled;
  } steps[] = {
      {"nothing yet", "", 0, false},   {"some text", "hi", 0, true}, {"text and a picture", "hi", 1, true},
      {"a picture only", "", 1, true}, {"nothing again", "", 0, false},
  };
  BoundComposer c;
  // The returned Disposable is dropped, yet the binding goes on working; letting go of the handle
  // does not unbind.
  CommandBinding::bind(c.button, c.send, QStringLiteral("body"));
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    c.text.set(step.text);
    c.pictures.set(step.pictures);
    EXPECT_EQ(c.button->isEnabled(), step.enabled);
  }

  c.text.set("hi");
  c.tapButton();
  // The input is the fixed "body" given to bind(), not the "hi" held by the text field.
  EXPECT_EQ(c.sent, QStringList({"body"})) << "a tap runs the command with the bound input";
  EXPECT_FALSE(c.button->isEnabled()) << "off while the send runs";
  c.tapButton();
  EXPECT_EQ(c.sent.size(), 1);
  c.sending->sendCompleted();
  // The text is still "hi", so the rule allows sending again as soon as the run has ended.
  EXPECT_TRUE(c.button->isEnabled());
}

TEST(CommandBinding, AFormButtonNeedsBothFields) {
  struct Case {
    const char* phone;
    const char* password;
    bool enabled;
  } cases[] = {{"", "", false}, {"13800000001", "", false}, {"", "secret", false}, {"13800000001", "secret", true}};
  BoundComposer c;
  Observable<QString> phone{QString()}, password{QString()};
  // This takes the place of the composer's own rule: its text stays empty throughout, yet the last
  // row expects an enabled button.
  c.send.setEnabledSignal(combineLatest(phone.signal(), password.signal()).map([](const std::tuple<QString, QString>& both) {
    return !std::get<0>(both).isEmpty() && !std::get<1>(both).isEmpty();
  }));
  CommandBinding::bind(c.button, c.send, QString());
  for (const Case& row : cases) {
    SCOPED_TRACE(QString("%1 / %2").arg(row.phone, row.password).toStdString());
    phone.set(row.phone);
    password.set(row.password);
    EXPECT_EQ(c.button->isEnabled(), row.enabled);
  }
}

TEST(CommandBinding, DisposalLeavesTheButtonAloneAndItsTapsRunNothing) {
  BoundComposer c;
  Disposable binding = CommandBinding::bind(c.button, c.send, QStringLiteral("body"));
  EXPECT_FALSE(c.button->isEnabled());
  binding.dispose();
  c.text.set("hi");
  EXPECT_FALSE(c.button->isEnabled()) << "no longer follows the command";
  // Enabled by hand so that the tap reaches the button; on a disabled one, an empty sent would
  // prove nothing about the binding.
  c.button->setEnabled(true);
  c.tapButton();
  EXPECT_TRUE(c.sent.isEmpty());
  EXPECT_EQ(c.send.enabled().observerCount(), 0);
}

TEST(CommandBinding, ACommandThatGoesFirstLeavesATapThatRunsNothing) {
  ScreenFixture screen;
  auto* button = new Button(screen.window().contentHost());
  button->setGeometry(20, 100, 80, 40);
  button->show();
  // Declared outside the command's scope so the second tap can still be counted after the command
  // is destroyed.
  int runs = 0;
  {
    Command<int, int, QString> command([&](const int& n) {
      ++runs;
      return Signal<int, QString>::just(n);
    });
    CommandBinding::bind(button, command, 7);
    screen.tap(button, QPoint(40, 20));
    // Shows that the binding worked, so the unchanged count after the scope comes from the command
    // being gone.
    EXPECT_EQ(runs, 1);
  }
  screen.tap(button, QPoint(40, 20));
  EXPECT_EQ(runs, 1);
}

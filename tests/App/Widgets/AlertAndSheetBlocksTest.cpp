/*
 * Drives block-based alerts and action sheets through a fixture window and checks which callback
 * hears which index. Each test opens an alert or sheet with blocks that append a line to a list,
 * taps or dismisses it, and compares that list with the expected lines. The list keeps the order
 * of the calls, so a wrong block, a wrong index or a wrong order shows up. Two tests leave out the
 * fixture on purpose: with nowhere to show, the alert or sheet must be deleted without calling
 * anything.
 */
#include "support/ScreenFixture/ScreenFixture.h"

#include "App/Widgets/ActionSheetBlocks.h"
#include "App/Widgets/AlertViewBlocks.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Window.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>

namespace {

// The blocks made here capture this object by pointer and the name by copy, so the object must
// stay where it is until the last block has run.
struct Answers {
  QStringList heard;
  Blocks::AlertDismissBlock dismissed(const QString& who) {
    return [this, who](AlertView*, int index) { heard.append(who + " dismissed " + QString::number(index)); };
  }
  Blocks::AlertCancelBlock cancelled(const QString& who) {
    return [this, who] { heard.append(who + " cancelled"); };
  }
};

// An ASSERT in a helper ends only the helper, so the calling test goes on after a null button. The
// point (5, 5) lies just inside the button's corner, and advancing the clock afterwards lets the
// dismissal finish before anything is compared.
void tapButton(ScreenFixture& screen, Button* button) {
  ASSERT_NE(button, nullptr);
  screen.tap(button, {5, 5});
  screen.advance(1000);
}

TEST(AlertBlocks, CancelAndOtherButtonsReachTheirBlocksAndTheEntryGoes) {
  ScreenFixture screen;
  Answers answers;
  // Pending alerts are counted outside the test, so the test compares with the count found at its
  // start and doesn't assume zero.
  const int before = Blocks::pendingAlertCount();
  AlertView* alert = Blocks::showAlertViewWithTitle("提示", "确定删除这条评论吗？", "取消", {"确定"}, AlertViewStyleDefault,
                                                    answers.dismissed("A"), answers.cancelled("A"));
  EXPECT_EQ(alert->buttonTitleAtIndex(0), "取消");
  EXPECT_EQ(alert->buttonTitleAtIndex(1), "确定");
  EXPECT_EQ(Blocks::pendingAlertCount(), before + 1);
  // Button 1 is the first one after the cancel button. The dismissed block counts without the
  // cancel button, so it hears 1 - 1 = 0.
  tapButton(screen, alert->buttonAtIndex(1));
  EXPECT_EQ(answers.heard, QStringList{"A dismissed 0"});
  EXPECT_EQ(Blocks::pendingAlertCount(), before);

  AlertView* second = Blocks::showAlertViewWithTitle("提示", "", "取消", {"确定"}, AlertViewStyleDefault,
                                                     answers.dismissed("B"), answers.cancelled("B"));
  // Button 0 is the cancel button here. Its tap goes to the cancelled block, which takes no index,
  // and no dismissed line may follow it.
  tapButton(screen, second->buttonAtIndex(0));
  EXPECT_EQ(answers.heard.last(), "B cancelled");
}

TEST(AlertBlocks, AlertsOpenAtOnceEachCallTheirOwnBlocks) {
  ScreenFixture screen;
  Answers answers;
  AlertView* first = Blocks::showAlertViewWithTitle("1", "", "取消", {"a", "b"}, AlertViewStyleDefault,
                                                    answers.dismissed("first"), answers.cancelled("first"));
  AlertView* second = Blocks::showAlertViewWithTitle("2", "", "取消", {"c"}, AlertViewStyleDefault,
                                                     answers.dismissed("second"), answers.cancelled("second"));
  // The two tags must differ while both alerts are open.
  EXPECT_NE(first->tag(), second->tag());
  // The later alert is answered first, so blocks matched by order of opening would give the wrong
  // names. On the first alert, button 2 is "b" and reports 2 - 1 = 1.
  tapButton(screen, second->buttonAtIndex(1));
  tapButton(screen, first->buttonAtIndex(2));
  // The extra parentheses keep the macro from splitting the braced list at its comma.
  EXPECT_EQ(answers.heard, (QStringList{"second dismissed 0", "first dismissed 1"}));
}

TEST(AlertBlocks, AbsentBlocksAndAMissingCancelButtonAreFine) {
  ScreenFixture screen;
  Answers answers;
  AlertView* silent = Blocks::showAlertViewWithTitle("提示", "", "知道了", {}, AlertViewStyleDefault, {}, {});
  tapButton(screen, silent->buttonAtIndex(0));  // no block to run: nothing happens, nothing breaks

  AlertView* noCancel = Blocks::showAlertViewWithTitle("提示", "", "", {"好的", "再说"}, AlertViewStyleDefault,
                                                       answers.dismissed("C"), {});
  // With an empty cancel title there is no cancel button, so nothing shifts the indexes: button 0
  // reports 0, not -1.
  EXPECT_EQ(noCancel->cancelButtonIndex(), -1);
  tapButton(screen, noCancel->buttonAtIndex(0));
  EXPECT_EQ(answers.heard, QStringList{"C dismissed 0"}) << "the first button given reports 0";
}

TEST(AlertBlocks, AnAlertWithNoWindowToShowInKeepsNothing) {
  // This test makes no fixture and relies on no window being left over from another test. If one
  // were, the alert would show and the checks below would mean nothing.
  ASSERT_EQ(Window::keyWindow(), nullptr);
  Answers answers;
  const int before = Blocks::pendingAlertCount();
  // A QPointer turns null when its object is deleted, which lets the test see the deletion without
  // touching a dead alert.
  QPointer<AlertView> alert = Blocks::showAlertViewWithTitle("提示", "", "取消", {"确定"}, AlertViewStyleDefault,
                                                             answers.dismissed("A"), answers.cancelled("A"));
  EXPECT_EQ(Blocks::pendingAlertCount(), before);
  // No event loop runs here, so the deferred deletion has to be delivered by hand.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(alert.isNull());
  EXPECT_TRUE(answers.heard.isEmpty());
}

TEST(AlertBlocks, TextInputStylesGiveTheirFields) {
  ScreenFixture screen;
  AlertView* login = Blocks::showAlertViewWithTitle("登录", "", "取消", {"登录"}, AlertViewStyleLoginAndPasswordInput, {}, {});
  // Field 1 is the password field and must exist before its echo mode is read. Index 2 is past the
  // last field and gives null.
  ASSERT_NE(login->textFieldAtIndex(1), nullptr);
  EXPECT_EQ(login->textFieldAtIndex(1)->echoMode(), QLineEdit::Password);
  EXPECT_EQ(login->textFieldAtIndex(2), nullptr);
  login->dismissWithClickedButtonIndex(0, false);
}

// Plays the same part for sheets, which take separate blocks for the cancel button, the
// destructive button and the rest. The blocks point back to this object, so it has to outlive
// their last call.
struct SheetAnswers {
  QStringList heard;
  Blocks::ActionSheetBlock cancel(const QString& who) {
    return [this, who](ActionSheet*) { heard.append(who + " cancel"); };
  }
  Blocks::ActionSheetBlock destructive(const QString& who) {
    return [this, who](ActionSheet*) { heard.append(who + " destructive"); };
  }
  Blocks::ActionSheetClickedBlock clicked(const QString& who) {
    return [this, who](ActionSheet*, int index) { heard.append(who + " clicked " + QString::number(index)); };
  }
};

TEST(SheetBlocks, ButtonsKeepTheirOrderAndIndexes) {
  ScreenFixture screen;
  SheetAnswers answers;
  QWidget* view = screen.window().contentHost();
  ActionSheet* sheet = Blocks::presentOnView(view, "", "取消", "举报", {"复制链接", "保存图片"}, answers.cancel("S"),
                                             answers.destructive("S"), answers.clicked("S"));
  // The destructive button comes first, the other titles follow in the order given, and cancel
  // comes last: 0, then 1 and 2, then 3.
  EXPECT_EQ(sheet->destructiveButtonIndex(), 0);
  EXPECT_EQ(sheet->buttonTitleAtIndex(1), "复制链接");
  EXPECT_EQ(sheet->buttonTitleAtIndex(2), "保存图片");
  EXPECT_EQ(sheet->cancelButtonIndex(), 3);
  screen.advance(1000);
  QPointer<ActionSheet> guard(sheet);
  tapButton(screen, sheet->buttonAtIndex(2));
  // Unlike an alert, a sheet reports the button's own index, with the destructive button counted:
  // the second plain title is 2.
  EXPECT_EQ(answers.heard, QStringList{"S clicked 2"});
  EXPECT_TRUE(guard.isNull()) << "the sheet goes once dismissed";

  // A dismissed sheet is deleted, so each round opens a new one. Indexes 0 and 3 must reach their
  // own blocks and not the clicked block.
  for (auto [index, expected] : {std::pair{0, "T destructive"}, std::pair{3, "T cancel"}}) {
    ActionSheet* again = Blocks::presentOnView(view, "", "取消", "举报", {"复制链接", "保存图片"}, answers.cancel("T"),
                                               answers.destructive("T"), answers.clicked("T"));
    screen.advance(1000);
    tapButton(screen, again->buttonAtIndex(index));
    EXPECT_EQ(answers.heard.last(), expected);
  }
}

TEST(SheetBlocks, ASecondSheetNeverAnswersForTheFirst) {
  ScreenFixture screen;
  SheetAnswers answers;
  QWidget* view = screen.window().contentHost();
  ActionSheet* first = Blocks::presentOnView(view, "", "取消", "", {"分享"}, answers.cancel("first"), {}, answers.clicked("first"));
  ActionSheet* second = Blocks::presentOnView(view, "", "取消", "", {"删除"}, answers.cancel("second"), {}, answers.clicked("second"));
  screen.advance(1000);
  // Without a destructive title the plain titles start at 0, so this is the only plain button.
  first->dismissWithClickedButtonIndex(0, false);  // what a tap on its first button does
  second->cancel();                                // the system takes the other one away
  EXPECT_EQ(answers.heard, (QStringList{"first clicked 0", "second cancel"}));
}

TEST(SheetBlocks, ASheetWithNoViewToShowInKeepsNothing) {
  SheetAnswers answers;
  QPointer<ActionSheet> sheet = Blocks::presentOnView(nullptr, "", "取消", "举报", {"分享"}, answers.cancel("S"),
                                                      answers.destructive("S"), answers.clicked("S"));
  // The caller still gets a live sheet back, though it was never shown. It goes only when the
  // deferred deletion below is delivered.
  ASSERT_FALSE(sheet.isNull());
  EXPECT_FALSE(sheet->isVisibleSheet());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(sheet.isNull());
  EXPECT_TRUE(answers.heard.isEmpty());
}

TEST(SheetBlocks, ShortFormHasACancelButtonTitledCancel) {
  ScreenFixture screen;
  SheetAnswers answers;
  ActionSheet* sheet = Blocks::presentOnView(screen.window().contentHost(), "", {"拍照", "从相册选择"}, answers.cancel("S"),
                                             answers.clicked("S"));
  EXPECT_EQ(sheet->destructiveButtonIndex(), -1);
  // The cancel button follows the two given titles, so its index equals their number, 2.
  EXPECT_EQ(sheet->cancelButtonIndex(), 2);
  EXPECT_EQ(sheet->buttonTitleAtIndex(2), "Cancel");
  screen.advance(1000);
  tapButton(screen, sheet->buttonAtIndex(1));
  EXPECT_EQ(answers.heard, QStringList{"S clicked 1"});
}

}  // namespace

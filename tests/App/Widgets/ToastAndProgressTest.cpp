/*
 * Checks when toasts appear, take turns, go and are reported to listeners, and that the progress
 * spinner stays until its shows and dismissals balance. Both are reached through static calls that
 * find the window themselves, so a test creates a ScreenFixture first and then looks for
 * ProgressHUD objects under its window. The spinner's count is not tied to one window, which is
 * why each test that shows it also dismisses it.
 */
#include "support/MessageReading/MessageReading.h"
#include "support/ScreenFixture/ScreenFixture.h"
#include "support/ToastRecorder/ToastRecorder.h"
#include "support/VisibleTexts/VisibleTexts.h"

#include "App/Widgets/SimpleProgressBar.h"
#include "App/Widgets/SimpleToast.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/ProgressHUD.h"
#include "Platform/UI/View.h"
#include "Platform/UI/ViewController.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// Searches all levels below the window. A HUD that is still fading out is found too, so an empty
// list means that it has been removed and not merely hidden.
QList<ProgressHUD*> huds(Window& window) { return window.findChildren<ProgressHUD*>(); }

TEST(SimpleToast, ShowsItsTextAndLeavesNothingBehindAfterItsTime) {
  ScreenFixture screen;
  SimpleToast::showWithText(QStringLiteral("评论成功"), 2);
  ASSERT_EQ(huds(screen.window()).size(), 1);
  ProgressHUD* toast = huds(screen.window()).first();
  EXPECT_EQ(toast->mode(), ProgressHUDModeText);
  EXPECT_EQ(toast->detailsLabelText(), QStringLiteral("评论成功"));
  EXPECT_TRUE(toast->labelText().isEmpty());

  // The duration is given in seconds: 2 keeps the toast up at 1999 ms, and the fade begins after
  // that. The toast pointer is not used again once the fade has passed.
  screen.advance(1999);
  EXPECT_TRUE(toast->isShowing());
  screen.advance(1 + ProgressHUD::kFadeDuration * 1000);
  EXPECT_TRUE(huds(screen.window()).isEmpty());
}

// Quick toasts about different things take turns: the second waits until the first has gone and
// is then read for its own whole time, never over the first (an upload's failure, then a save's
// success). A second answer to the same action, by its key, takes the place of the first at once.
TEST(SimpleToast, QuickToastsTakeTurnsAndAnAnswerToTheSameActionTakesThePlaceOfTheFirst) {
  const struct Case {
    const char* name;
    const char* firstKey;
    const char* secondKey;
    bool firstRead;
  } cases[] = {
      {"without keys", "", "", true},
      {"about different things", "avatar", "save", true},
      {"answers to the same action", "login", "login", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScreenFixture screen;
    MessageReading reading(screen);
    SimpleToast::showWithText(QStringLiteral("图片上传失败"), 2, QString::fromLatin1(c.firstKey));
    reading.advance(500);
    SimpleToast::showWithText(QStringLiteral("保存成功"), 3, QString::fromLatin1(c.secondKey));
    EXPECT_EQ(shownToasts(&screen.window()), c.firstRead ? QStringList{"图片上传失败"} : QStringList{"保存成功"});
    // Long enough for both toasts in turn: at most 1.5 s left of the first, 3 s of the second, and
    // their fades.
    reading.advance(7000);
    const qint64 fadeMs = qint64(ProgressHUD::kFadeDuration * 1000);
    // One fade's length of a toast's time does not count as readable. The first toast gets its
    // 2000 ms less that when the second waits, but only the 500 ms already passed less that when
    // the second replaces it.
    EXPECT_EQ(reading.readableMs(QStringLiteral("图片上传失败")), c.firstRead ? 2000 - fadeMs : 500 - fadeMs);
    EXPECT_EQ(reading.readableMs(QStringLiteral("保存成功")), 3000 - fadeMs);
    EXPECT_EQ(reading.looksWithMessagesOverEachOther(), 0);
    EXPECT_TRUE(huds(screen.window()).isEmpty()) << "both have gone";
  }
}

// What a toast said stays known after it has gone, to whoever listened while it showed, and to
// nobody who stopped listening before.
TEST(SimpleToast, ListenersHearEveryToastInOrderAlsoOnceItHasGoneAndNothingAfterTheyEnd) {
  ScreenFixture screen;
  // Held in an optional so that reset() can end the recording in the middle of the test.
  std::optional<ToastRecorder> recorder(std::in_place);
  QStringList heardInside;
  {
    // Listens for as long as this object lives, so the end of the block is what stops it.
    SimpleToast::Listener inside([&](const QString& text) { heardInside << text; });
    SimpleToast::showWithText(QStringLiteral("上传失败"), 1);
    screen.advance(2000);
    EXPECT_TRUE(huds(screen.window()).isEmpty()) << "the toast has gone from the window";
    SimpleToast::showWithText(QStringLiteral("话题提交成功"), 1);
  }
  const qsizetype mark = recorder->texts().size();
  // The toast before has had no time to go, yet the checks below expect this text already:
  // listeners hear a toast at the call, not when its turn on screen comes.
  SimpleToast::showWithText(QStringLiteral("赠送成功"), 1);
  EXPECT_EQ(heardInside, QStringList({"上传失败", "话题提交成功"}));
  EXPECT_EQ(recorder->texts(), QStringList({"上传失败", "话题提交成功", "赠送成功"}));
  EXPECT_EQ(recorder->textsSince(mark), QStringList{"赠送成功"});
  recorder.reset();
  SimpleToast::showWithText(QStringLiteral("nobody listens"), 1);
  EXPECT_EQ(heardInside.size(), 2);
}

// No ScreenFixture is created here, so there is no window to put the toast in.
TEST(SimpleToast, WithoutAWindowItOnlyLogs) {
  LogCapture log;
  SimpleToast::showWithText("nobody sees this", 2);
  EXPECT_EQ(log.lines.size(), 1);
}

TEST(SimpleToast, ScreenshotOverAScreen) {
  ScreenFixture screen;
  auto* page = new ViewController;
  screen.window().setRootViewController(page);
  View::setBackgroundColor(page->view(), QColor(0x52, 0xBF, 0xFF));
  auto* text = new Label(QStringLiteral("澜星的动态"), page->view());
  text->setGeometry(20, 80, 300, 40);
  text->show();
  SimpleToast::showWithText(QStringLiteral("网络不给力，请稍后再试"), 2);
  // Lets the fade-in finish, so that the box is measured at its full darkness.
  screen.advance(ProgressHUD::kFadeDuration * 1000);
  const QImage picture(screen.saveScreenshot("toast-over-screen"));
  ASSERT_FALSE(picture.isNull());
  const qreal scale = screen.window().devicePixelRatioF();
  const QPoint centre = (QPointF(screen.window().rect().center()) * scale).toPoint();
  // The page's blue has a qGray of 163, so a value below 60 can only come from something drawn
  // over it.
  EXPECT_LT(qGray(picture.pixel(centre)), 60) << "the dark toast box lies in the middle";
  EXPECT_EQ(picture.pixelColor((QPointF(5, 300) * scale).toPoint()), QColor(0x52, 0xBF, 0xFF)) << "the screen shows around it";
}

// A toast only informs: a tap on the screen under it, in the middle of the window where the toast
// lies, reaches the screen while it shows. The counted spinner blocks the whole window, toast or not.
TEST(SimpleToast, ATapDuringAToastReachesTheScreenAndTheSpinnerStillBlocksIt) {
  const struct Case {
    const char* name;
    bool toast;
    bool spinner;
    bool reaches;
  } cases[] = {
      {"a toast", true, false, true},
      {"the spinner", false, true, false},
      {"a toast over the spinner", true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScreenFixture screen;
    auto* page = new ViewController;
    screen.window().setRootViewController(page);
    auto* button = new Button(page->view());
    button->setGeometry(QRect(QPoint(), QSize(200, 120)));
    // Puts the middle of the button on the middle of the window, where the toast lies. For 200 by
    // 120 the button's own centre is (99, 59).
    button->move(screen.window().rect().center() - button->rect().center());
    button->show();
    int taps = 0;
    button->addTarget(ControlEventTouchUpInside, [&taps](Control*) { ++taps; });
    if (c.spinner) SimpleProgressBar::show();
    if (c.toast) SimpleToast::showWithText(QStringLiteral("无法读取相册：文件夹不存在"), 3);
    screen.advance(ProgressHUD::kFadeDuration * 1000);

    screen.tap(button, button->rect().center());
    EXPECT_EQ(taps, c.reaches ? 1 : 0);
    // The count outlives this case's window, so the spinner has to be dismissed before the next
    // case. The 4 seconds also outlast the 3-second toast.
    if (c.spinner) {
      SimpleProgressBar::dismiss();
      screen.advance(4000);
    }
  }
}

TEST(SimpleProgressBar, StaysUntilAsManyDismissalsAsShowsAndNeverCountsBelowZero) {
  ScreenFixture screen;
  SimpleProgressBar::show();
  SimpleProgressBar::show();
  ProgressHUD* first = SimpleProgressBar::currentHUD();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(huds(screen.window()).size(), 1) << "a second show adds no second spinner";

  SimpleProgressBar::dismiss();
  // The count has gone from 2 to 1. The second that passes would let a wrongly started fade finish
  // and show itself.
  screen.advance(1000);
  EXPECT_TRUE(first->isShowing());
  SimpleProgressBar::dismiss();
  screen.advance(1000);
  EXPECT_TRUE(huds(screen.window()).isEmpty());

  SimpleProgressBar::dismiss();  // one too many: forgotten
  EXPECT_EQ(SimpleProgressBar::showCount(), 0);
  // Had the extra dismissal taken the count to -1, this show would only bring it back to 0 and no
  // spinner would be due.
  SimpleProgressBar::show();
  ASSERT_NE(SimpleProgressBar::currentHUD(), nullptr);
  SimpleProgressBar::dismiss();
  screen.advance(1000);
  EXPECT_TRUE(huds(screen.window()).isEmpty()) << "one show is balanced by one dismissal again";
  EXPECT_EQ(SimpleProgressBar::showCount(), 0);
}

}  // namespace

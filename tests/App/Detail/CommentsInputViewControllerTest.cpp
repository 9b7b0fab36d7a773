// The comment input panel: when it sends, the height of its bar, its one kept draft, the keyboard,
// and its look over a host.

#include "App/Detail/CommentsInputViewController.h"
#include "CoreLib/Services/Caches/CacheManageSingleton.h"
#include "Platform/Runtime/Singleton.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/DeviceProfile.h"
#include "Platform/UI/Font.h"
#include "Platform/UI/KeyboardManager.h"
#include "Platform/UI/KeyboardObserver.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/LayoutConstant.h"
#include "Platform/UI/NMJSTextView.h"
#include "Platform/UI/View.h"
#include "Platform/UI/ViewController.h"
#include "support/ScreenFixture/ScreenFixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetricsF>
#include <QInputMethodEvent>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>

#include <cmath>

namespace {

// A host that keeps one panel for its life and presents it without animation, as the detail does.
struct CommentInput : testing::Test {
  CommentInput() {
    // The focus (and with it the keyboard) goes only to an active window.
    QApplication::setActiveWindow(&screen.window());
    screen.window().setRootViewController(host);
    auto* column = new QVBoxLayout(host->view());
    column->setContentsMargins(15, 40, 15, 0);
    auto* text = new Label(QStringLiteral("穆星遥的新动态：今天的排练很顺利，谢谢大家的支持！"));
    text->setNumberOfLines(0);
    column->addWidget(text);
    column->addStretch(1);
    screen.advance(50);
  }
  ~CommentInput() override {
    if (panel->presentingViewController()) panel->dismiss();
    screen.window().setRootViewController(nullptr);
    screen.clock().runPending();
  }
  void open(const QString& key, std::function<void(const QString&)> send = {}) {
    panel->setCommentID(key);
    panel->setSendCommentActionBlock(std::move(send));
    host->presentViewController(panel, false);
    screen.advance(50);
  }
  void close() {
    panel->dismiss();
    screen.advance(50);
  }
  // Typed as a person types, through the text view's editor.
  void type(const QString& text) {
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
      if (i > 0) QTest::keyClick(panel->textView()->editor(), Qt::Key_Return);
      // Keys for what a keyboard has, an input method's commit for the rest (Chinese).
      bool ascii = true;
      for (const QChar c : lines.at(i)) ascii = ascii && c.unicode() < 0x80;
      if (ascii) {
        QTest::keyClicks(panel->textView()->editor(), lines.at(i));
      } else {
        QInputMethodEvent commit;
        commit.setCommitString(lines.at(i));
        QApplication::sendEvent(panel->textView()->editor(), &commit);
      }
    }
    screen.advance(20);
  }
  // Selects everything typed and deletes it, as a person empties the field.
  void erase() {
    QTest::keyClick(panel->textView()->editor(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(panel->textView()->editor(), Qt::Key_Backspace);
    screen.advance(20);
  }
  bool sendEnabled() const { return panel->sendCommentButton()->isEnabled(); }

  ScopedFreshSingleton<CacheManageSingleton> cache;
  ScreenFixture screen;
  ViewController* host = new ViewController;
  // The host's for its whole life.
  CommentsInputViewController* panel = new CommentsInputViewController(host);
};

TEST(CommentInputRules, SendableOnlyWithSomethingLeftAfterTrimming) {
  const struct {
    QString text;
    bool sendable;
  } cases[] = {{"", false}, {" ", false}, {"\n\n", false}, {" \n \t ", false}, {"a", true},
               {"  好 ", true}, {"\n.\n", true}, {QString(), false}};
  for (const auto& c : cases) EXPECT_EQ(CommentsInputViewController::isSendable(c.text), c.sendable) << c.text.toStdString();
}

TEST(CommentInputRules, TheBarGrowsFromOneToFiveLines) {
  // L 21, insets 8 and 8: the minimum is 42, under the bar's 44.
  const struct {
    qreal lineHeight;
    int lines;
    int height;
  } cases[] = {
      {21, 1, 44},  {21, 2, 8 + 8 + 5 + 42 + 14}, {21, 3, 8 + 8 + 5 + 63 + 14}, {21, 4, 8 + 8 + 5 + 84 + 14},
      {21, 5, 8 + 8 + 5 + 105}, {21, 9, 8 + 8 + 5 + 105},
      // Fractions round to the nearest, halves away from zero.
      {17.25, 2, 8 + 8 + 5 + 35 + 14}, {17.5, 1, 44}, {30.5, 1, 52},  // m = 51.5 -> 52
      {17.3, 5, 8 + 8 + 5 + 87},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CommentsInputViewController::inputBarHeight(c.lineHeight, 8, 8, c.lines), c.height)
        << c.lineHeight << " x " << c.lines;
}

TEST_F(CommentInput, SendFollowsTheTypedTextAndHandsItOverAsTyped) {
  QStringList sent;
  open(QStringLiteral("s1"), [&](const QString& text) { sent << text; });
  EXPECT_FALSE(panel->inputView()->isHidden());
  EXPECT_TRUE(panel->textView()->isFirstResponder());
  EXPECT_FALSE(sendEnabled());
  type(QStringLiteral("   "));
  EXPECT_FALSE(sendEnabled());
  screen.tap(panel->sendCommentButton(), QPoint(10, 10));
  EXPECT_TRUE(sent.isEmpty());
  type(QStringLiteral("x "));
  EXPECT_TRUE(sendEnabled());
  screen.tap(panel->sendCommentButton(), QPoint(10, 10));
  EXPECT_EQ(sent, QStringList{QStringLiteral("   x ")});
  // The panel stays open for the host's answer.
  EXPECT_EQ(panel->presentingViewController(), host);
}

TEST_F(CommentInput, DraftsAreKeptPerKeyAndSurviveOtherPanels) {
  open(QStringLiteral("s1"));
  type(QStringLiteral("hello"));
  close();
  EXPECT_EQ(panel->presentingViewController(), nullptr);
  EXPECT_EQ(CacheManageSingleton::sharedInstance().unSubmitCommentByPostsId(QStringLiteral("s1")), QStringLiteral("hello"));

  // The same key shows its text again, ready to send.
  open(QStringLiteral("s1"));
  EXPECT_EQ(panel->textView()->text(), QStringLiteral("hello"));
  EXPECT_TRUE(sendEnabled());
  close();

  // Another key with no draft starts empty: the text typed for s1 never goes to f1.
  open(QStringLiteral("f1"));
  EXPECT_TRUE(panel->textView()->text().isEmpty());
  EXPECT_FALSE(sendEnabled());
  type(QStringLiteral("reply"));
  close();
  // Each key keeps its own: s1's draft outlives the panel opened and closed for f1.
  open(QStringLiteral("s1"));
  EXPECT_EQ(panel->textView()->text(), QStringLiteral("hello"));
  close();
  // Opening and closing empty a panel of a third key leaves both drafts alone.
  open(QStringLiteral("g1"));
  close();
  EXPECT_EQ(CacheManageSingleton::sharedInstance().unSubmitCommentByPostsId(QStringLiteral("s1")), QStringLiteral("hello"));
  EXPECT_EQ(CacheManageSingleton::sharedInstance().unSubmitCommentByPostsId(QStringLiteral("f1")), QStringLiteral("reply"));
  // Closing a key's panel emptied forgets that key only.
  open(QStringLiteral("f1"));
  erase();
  EXPECT_TRUE(panel->textView()->text().isEmpty());
  close();
  EXPECT_TRUE(CacheManageSingleton::sharedInstance().unSubmitCommentByPostsId(QStringLiteral("f1")).isEmpty());
  EXPECT_EQ(CacheManageSingleton::sharedInstance().unSubmitCommentByPostsId(QStringLiteral("s1")), QStringLiteral("hello"));

  // Another panel (another host) reads the same drafts.
  CommentsInputViewController other;
  other.setCommentID(QStringLiteral("s1"));
  other.presentInputView();
  EXPECT_EQ(other.textView()->text(), QStringLiteral("hello"));
}

TEST_F(CommentInput, AfterASuccessfulSendThePanelReopensEmptyAndSmall) {
  open(QStringLiteral("s1"), [&](const QString&) { panel->dismissForSubmitCommentSuccess(); });
  type(QStringLiteral("one\ntwo\nthree"));
  screen.advance(1100);
  EXPECT_GT(panel->textInputbarHC()->constant(), 44);
  screen.tap(panel->sendCommentButton(), QPoint(10, 10));
  screen.advance(50);
  EXPECT_EQ(panel->presentingViewController(), nullptr);
  open(QStringLiteral("s1"));
  EXPECT_TRUE(panel->textView()->text().isEmpty());
  EXPECT_EQ(panel->textInputbarHC()->constant(), 44);
  EXPECT_FALSE(sendEnabled());
}

TEST_F(CommentInput, ARestoredDraftOfSeveralLinesOpensInABarSizedForIt) {
  CacheManageSingleton::sharedInstance().setUnSubmitComment(QStringLiteral("第一行\n第二行\n第三行"), QStringLiteral("s1"));
  open(QStringLiteral("s1"));
  screen.advance(1100);
  const QFontMetricsF metrics(panel->textView()->font());
  const QMargins inset = panel->textView()->textContainerInset();
  const int expected = inset.top() + inset.bottom() + 5 + int(std::round(metrics.lineSpacing() * 3)) + 14;
  EXPECT_EQ(panel->textInputbarHC()->constant(), expected);
  EXPECT_EQ(panel->inputView()->height(), expected);
  EXPECT_TRUE(sendEnabled());
  // Growth stops at five lines.
  type(QStringLiteral("\n4\n5\n6\n7"));
  screen.advance(1100);
  const int five = inset.top() + inset.bottom() + 5 + int(std::round(metrics.lineSpacing() * 5));
  EXPECT_EQ(panel->textInputbarHC()->constant(), five);
}

TEST_F(CommentInput, TheBarRidesOnTheKeyboardAndSitsAtTheBottomWithoutOne) {
  // The desktop: no keyboard on screen, the bar at the bottom.
  {
    KeyboardObserver keyboard;
    open(QStringLiteral("s1"));
    EXPECT_EQ(panel->bottomConstraint()->constant(), 0);
    EXPECT_EQ(panel->inputView()->geometry().bottom() + 1, panel->view()->height());
    close();
  }
  // A phone keyboard: the bar moves up by its height, with the keyboard's own duration.
  ScopedDeviceProfile phone(DeviceProfile::standard().withKeyboardHeight(DeviceProfile::kPhoneKeyboardHeight));
  KeyboardObserver keyboard;
  open(QStringLiteral("s1"));
  EXPECT_TRUE(panel->bottomConstraint()->isAnimating());
  screen.advance(qint64(KeyboardObserver::kAnimationDuration * 1000) + 20);
  EXPECT_EQ(panel->bottomConstraint()->constant(), DeviceProfile::kPhoneKeyboardHeight);
  EXPECT_EQ(panel->inputView()->geometry().bottom() + 1, panel->view()->height() - DeviceProfile::kPhoneKeyboardHeight);
  // The keyboard manager is off while the panel shows and back after.
  EXPECT_FALSE(KeyboardManager::sharedManager().enable());
  EXPECT_FALSE(KeyboardManager::sharedManager().enableAutoToolbar());
  close();
  screen.advance(400);
  EXPECT_EQ(panel->bottomConstraint()->constant(), 0);
  EXPECT_TRUE(KeyboardManager::sharedManager().enable());
  EXPECT_TRUE(KeyboardManager::sharedManager().enableAutoToolbar());
}

TEST_F(CommentInput, PromptDimAndTheDismissButton) {
  open(QStringLiteral("s1"));
  EXPECT_EQ(panel->textView()->nm_placeholder(), QStringLiteral("写评论..."));
  panel->setPlaceholder(QStringLiteral("回复 小星星:"));
  EXPECT_EQ(panel->textView()->nm_placeholder(), QStringLiteral("回复 小星星:"));
  panel->setPlaceholder(QString());
  EXPECT_EQ(panel->textView()->nm_placeholder(), QStringLiteral("回复 小星星:"));
  EXPECT_EQ(View::backgroundColor(panel->view()), QColor(0, 0, 0, 128));
  EXPECT_TRUE(panel->preloadView()->isHidden());
  type(QStringLiteral("还没写完"));
  screen.tap(panel->dismissButton(), QPoint(100, 100));
  screen.advance(50);
  EXPECT_EQ(panel->presentingViewController(), nullptr);
  EXPECT_EQ(CacheManageSingleton::sharedInstance().unSubmitCommentByPostsId(QStringLiteral("s1")), QStringLiteral("还没写完"));
}

TEST_F(CommentInput, LookOpenOverAHost) {
  open(QStringLiteral("s1"));
  panel->setPlaceholder(QStringLiteral("回复 小星星:"));
  screen.saveScreenshot(QStringLiteral("comment-input-empty"));
  type(QStringLiteral("好喜欢这首歌\n每天都在听"));
  screen.advance(1100);
  const QImage shot(screen.saveScreenshot(QStringLiteral("comment-input-open")));
  ASSERT_FALSE(shot.isNull());
  // The host shows through the dim: white at half black is mid grey.
  const QColor dimmed = shot.pixelColor(QPoint(300, 20) * 2);
  EXPECT_NEAR(dimmed.red(), 127, 2);
  // The bar is light, at the bottom.
  const QColor bar = shot.pixelColor(QPoint(2, 667 - 3) * 2);
  EXPECT_GT(bar.red(), 0xE0);
}

}  // namespace

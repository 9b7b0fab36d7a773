/*
 * Checks a text view that lays a placeholder label over its empty editor. The tests change the
 * text by code, keys and an input method and look at the label after every change, then compare
 * the label's colour, alignment, font and frame with what was set on the view. A real window from
 * the screen fixture is needed, because typing requires focus.
 */
#include "Platform/UI/Font.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NMJSTextView.h"
#include "support/ScreenFixture/ScreenFixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QTest>
#include <QTextEdit>

namespace {

// `screen` is built before the constructor body runs, so the view can take its window as parent
// there.
class NMJSTextViewTest : public ::testing::Test {
 protected:
  NMJSTextViewTest() {
    // Qt gives keyboard focus only within the active window; without this the view could not
    // become first responder in the typing step.
    QApplication::setActiveWindow(&screen.window());
    view = new NMJSTextView(screen.window().contentHost());
    view->setGeometry(10, 100, 300, 120);
    view->show();
  }

  // Asks whether the label is shown relative to its view, so the answer does not depend on the
  // window being on screen.
  bool placeholderShown() const { return view->placeholderLabel()->isVisibleTo(view); }

  ScreenFixture screen;
  NMJSTextView* view = nullptr;
};

TEST_F(NMJSTextViewTest, ThePlaceholderShowsExactlyWhileTheViewIsEmpty) {
  view->setNm_placeholder(QStringLiteral("说点什么吧"));
  EXPECT_TRUE(placeholderShown()) << "a new view is empty";

  struct Step {
    const char* what;
    std::function<void()> act;
    bool shown;
  };
  // The steps share one view and each starts from the text the last one left, so their order
  // matters: every step flips the label's state.
  const std::vector<Step> steps = {
      {"text set in code", [&] { view->setText("abc"); }, false},
      {"text cleared in code", [&] { view->setText(""); }, true},
      {"text set in code through the plain text view", [&] { static_cast<TextView*>(view)->setText("abc"); }, false},
      {"text cleared through the plain text view", [&] { static_cast<TextView*>(view)->setText(""); }, true},
      {"a typed character", [&] {
         ASSERT_TRUE(view->becomeFirstResponder());
         QTest::keyClicks(view->editor(), "x");
       }, false},
      {"the character deleted again", [&] { QTest::keyClick(view->editor(), Qt::Key_Backspace); }, true},
      {"an input method's commit", [&] {
         // Committed text reaches the editor as an event of its own and not as key presses, so
         // watching keys alone would miss it.
         QInputMethodEvent commit;
         commit.setCommitString(QStringLiteral("好"));
         QApplication::sendEvent(view->editor(), &commit);
       }, false},
  };
  for (const Step& step : steps) {
    step.act();
    EXPECT_EQ(placeholderShown(), step.shown) << step.what;
  }
}

TEST_F(NMJSTextViewTest, ThePlaceholderTakesTheColourAlignmentAndFontOfTheView) {
  Label* label = view->placeholderLabel();
  EXPECT_EQ(label->textColor(), NMJSTextView::kDefaultPlaceholderColor);
  EXPECT_EQ(label->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
  EXPECT_EQ(QFontInfo(label->font()).pixelSize(), NMJSTextView::kDefaultFontPixelSize);
  EXPECT_EQ(label->numberOfLines(), 0);

  view->setNm_placeholderColor(Qt::red);
  view->setNm_textAlignment(Qt::AlignHCenter);
  EXPECT_EQ(label->textColor(), QColor(Qt::red));
  EXPECT_EQ(label->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
  EXPECT_EQ(view->nm_placeholderColor(), QColor(Qt::red));
}

TEST_F(NMJSTextViewTest, ThePlaceholderSitsFiveInTenDownAndGrowsWithItsTextAndFont) {
  // 40 ideographs cannot fit one line of 290 points at 15 px.
  const QString longText = QString(40, QChar(0x4E00));
  view->setNm_placeholder(longText);
  const QRect twoLines = view->placeholderLabel()->geometry();
  EXPECT_EQ(twoLines.topLeft(), QPoint(NMJSTextView::kPlaceholderLeft, NMJSTextView::kPlaceholderTop));
  // 300 less 5 on each side leaves 290, the width the expected height is measured with.
  EXPECT_EQ(twoLines.width(), 300 - 2 * NMJSTextView::kPlaceholderLeft);
  EXPECT_EQ(twoLines.height(), view->placeholderLabel()->sizeThatFits(290).height());
  // One and a half line heights lie between one line and two, so this fails if the text does not
  // wrap.
  EXPECT_GT(twoLines.height(), QFontMetrics(view->font()).lineSpacing() * 1.5) << "wraps to a second line";

  view->setFont(Font::system(30));
  EXPECT_EQ(QFontInfo(view->placeholderLabel()->font()).pixelSize(), 30);
  EXPECT_GT(view->placeholderLabel()->height(), twoLines.height() * 1.5) << "laid out again in the larger font";

  // A new width must lay the label out again: 200 - 2 * 5 = 190.
  view->resize(200, 120);
  EXPECT_EQ(view->placeholderLabel()->width(), 190);

  view->setNm_placeholder(QString());
  EXPECT_EQ(view->placeholderLabel()->height(), 0) << "no placeholder, no height";
}

}  // namespace

/*
 * Draws two single-line fields and two multi-line views, with either text or only a placeholder
 * showing, and searches a screenshot for the colours expected in each. The views sit in the
 * window's content host, so each rectangle is first moved into window coordinates.
 */
#include "Platform/UI/TextField.h"
#include "Platform/UI/TextView.h"
#include "Platform/UI/View.h"
#include "support/ScreenFixture/ScreenFixture.h"

#include <gtest/gtest.h>


namespace {

// The area is in points and the picture has two pixels to a point: a top of 60 and a height of 40
// give rows 120 to 198, as QRect's bottom is 99. One pixel with each channel less than 12 away is
// enough.
bool hasInkOfColour(const QImage& image, const QRect& area, const QColor& colour) {
  for (int y = area.top() * 2; y <= area.bottom() * 2; ++y) {
    for (int x = area.left() * 2; x <= area.right() * 2; ++x) {
      const QColor pixel = image.pixelColor(x, y);
      if (qAbs(pixel.red() - colour.red()) < 12 && qAbs(pixel.green() - colour.green()) < 12 &&
          qAbs(pixel.blue() - colour.blue()) < 12) {
        return true;
      }
    }
  }
  return false;
}

TEST(TextInputScreenshot, PlaceholdersShowInTheirGreyUntilThereIsText) {
  ScreenFixture screen;
  QWidget* host = screen.window().contentHost();
  View::setBackgroundColor(host, Qt::white);

  auto* field = new TextField(host);
  field->setGeometry(16, 60, 343, 40);
  field->setPlaceholder(QString::fromUtf8("请输入手机号 Phone"));
  auto* filled = new TextField(host);
  filled->setGeometry(16, 110, 343, 40);
  filled->setText(QString::fromUtf8("澜星 fan 13800138000"));
  auto* textView = new TextView(host);
  textView->setGeometry(16, 170, 343, 120);
  textView->setPlaceholder(QString::fromUtf8("2-50个字符，说说你的想法吧 Say something"));
  auto* written = new TextView(host);
  written->setGeometry(16, 300, 343, 120);
  written->setPlaceholder(QStringLiteral("never shown"));
  // Nothing else set on this view is red, so red found in it means the placeholder was drawn.
  written->setPlaceholderColor(Qt::red);
  written->setText(QString::fromUtf8("第一行 first line\n第二行，一段比较长的文字会自动换行，不会被裁掉 wrapping text"));
  for (QWidget* view : {static_cast<QWidget*>(field), static_cast<QWidget*>(filled), static_cast<QWidget*>(textView),
                        static_cast<QWidget*>(written)}) {
    view->show();
  }
  screen.clock().runPending();

  const QImage image(screen.saveScreenshot("text-inputs-with-placeholders"));
  ASSERT_EQ(image.size(), screen.window().size() * 2);
  // One grey serves both placeholder checks, so the text view must have the same default
  // placeholder colour as the field.
  const QColor grey = field->placeholderColor();
  EXPECT_TRUE(hasInkOfColour(image, field->geometry().translated(host->mapTo(&screen.window(), QPoint())), grey))
      << "the field's placeholder";
  EXPECT_TRUE(hasInkOfColour(image, textView->geometry().translated(host->mapTo(&screen.window(), QPoint())), grey))
      << "the text view's placeholder";
  EXPECT_FALSE(hasInkOfColour(image, written->geometry().translated(host->mapTo(&screen.window(), QPoint())), Qt::red))
      << "a view with text shows no placeholder";
  EXPECT_TRUE(hasInkOfColour(image, filled->geometry().translated(host->mapTo(&screen.window(), QPoint())), Qt::black))
      << "text is drawn in the text colour";
}

}  // namespace

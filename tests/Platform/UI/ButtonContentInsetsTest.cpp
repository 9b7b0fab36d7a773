/*
 * Renders a Button into an image and measures where the title's dark pixels lie, to check that
 * content insets move the title and enlarge the size hint by their own amount.
 */
#include "Platform/UI/Button.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

namespace {

// The middle row of the title's drawn pixels, in device pixels at scale 2.
double titleMiddleRow(Button& button) {
  QImage image(button.size() * 2, QImage::Format_ARGB32);
  image.setDevicePixelRatio(2);
  image.fill(Qt::white);
  button.render(&image);
  int top = -1, bottom = -1;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) < 128) {
        if (top < 0) top = y;
        bottom = y;
      }
  EXPECT_GE(top, 0) << "no title drawn";
  return (top + bottom) / 2.0;
}

TEST(ButtonContentInsets, CentreTheTitleInWhatTheInsetsLeaveAndGrowTheSizeHint) {
  Button button;
  button.setTitle("+");
  button.setTitleColor(Qt::black);
  button.resize(44, 34);
  const QSize plainHint = button.sizeHint();
  const double plainMiddle = titleMiddleRow(button);

  // A bottom inset of 3 leaves 31 of the 34 points, so the centre rises 1.5 points, or 3 device
  // pixels; the tolerance of 1.0 covers rounding to whole pixels.
  button.setContentEdgeInsets(QMargins(0, 0, 0, 3));
  EXPECT_EQ(button.sizeHint(), plainHint + QSize(0, 3));
  EXPECT_NEAR(titleMiddleRow(button), plainMiddle - 3, 1.0) << "1.5 points higher at scale 2";

  button.setContentEdgeInsets(QMargins(10, 0, 0, 0));
  EXPECT_EQ(button.sizeHint(), plainHint + QSize(10, 0));
}

}  // namespace

#include "Platform/Media/MovieFrameView.h"

#include <gtest/gtest.h>

#include <QPixmap>

namespace {

TEST(MovieFrameView, PlacesTheFrameByTheScalingModeCentredInTheView) {
  MovieFrameView view;
  view.resize(375, 667);
  QImage frame(320, 180, QImage::Format_RGB32);
  frame.fill(Qt::red);
  view.setFrame(frame);
  struct Case {
    MovieScalingMode mode;
    QRectF expected;
  };
  const qreal fitHeight = 375.0 * 180 / 320, fillWidth = 667.0 * 320 / 180;
  const Case cases[] = {
      {MovieScalingModeAspectFit, QRectF(0, (667 - fitHeight) / 2, 375, fitHeight)},
      {MovieScalingModeAspectFill, QRectF((375 - fillWidth) / 2, 0, fillWidth, 667)},
      {MovieScalingModeFill, QRectF(0, 0, 375, 667)},
      {MovieScalingModeNone, QRectF(27.5, 243.5, 320, 180)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.mode));
    view.setScalingMode(c.mode);
    const QRectF placed = view.frameRect();
    EXPECT_NEAR(placed.x(), c.expected.x(), 0.01);
    EXPECT_NEAR(placed.y(), c.expected.y(), 0.01);
    EXPECT_NEAR(placed.width(), c.expected.width(), 0.01);
    EXPECT_NEAR(placed.height(), c.expected.height(), 0.01);
  }
}

TEST(MovieFrameView, PaintsBlackAroundTheFrameAndBlackWithoutOne) {
  MovieFrameView view;
  view.resize(100, 200);
  QImage empty = view.grab().toImage();
  EXPECT_EQ(empty.pixelColor(50 * empty.devicePixelRatio(), 100 * empty.devicePixelRatio()), QColor(Qt::black));

  QImage frame(160, 90, QImage::Format_RGB32);
  frame.fill(Qt::green);
  view.setFrame(frame);
  const QImage shot = view.grab().toImage();
  const qreal scale = shot.devicePixelRatio();
  EXPECT_EQ(shot.pixelColor(50 * scale, 100 * scale), QColor(Qt::green));
  EXPECT_EQ(shot.pixelColor(50 * scale, 20 * scale), QColor(Qt::black));
}

}  // namespace

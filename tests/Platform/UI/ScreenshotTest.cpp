/*
 * Checks rendered pixels: first that a view is drawn into a transparent image of its own size,
 * then that a window at device scale 2 draws hairlines and pictures without blurring them. The
 * second test saves a screenshot, reads it back and compares it with an image painted by hand.
 */
#include "support/ScreenFixture/ScreenFixture.h"

#include "Platform/UI/Image.h"
#include "Platform/UI/Screenshot.h"
#include "Platform/UI/TableViewCell.h"
#include "Platform/UI/View.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPainter>
#include <QWidget>

TEST(Screenshot, RendersTheViewIntoATransparentImageOfItsSize) {
  QWidget window;
  QWidget view(&window);  // not a window, so nothing fills its background
  view.resize(40, 30);
  QWidget child(&view);
  child.setGeometry(10, 10, 10, 10);
  child.setAttribute(Qt::WA_StyledBackground);
  child.setStyleSheet("background: red");

  const QImage image = Screenshot::screenshot(&view);
  ASSERT_EQ(image.deviceIndependentSize(), QSizeF(40, 30));
  const qreal scale = image.devicePixelRatio();
  // Image pixels are device pixels, so points are multiplied by the scale. Point (15, 15) lies
  // inside the child, which covers 10 to 19, and (2, 2) lies outside it.
  EXPECT_EQ(image.pixelColor(QPoint(15, 15) * scale), QColor(Qt::red));
  EXPECT_EQ(image.pixelColor(QPoint(2, 2) * scale).alpha(), 0);
  EXPECT_TRUE(Screenshot::screenshot(nullptr).isNull());
}

// The window draws at device scale 2, as the phone does: a half-point hairline fills one device
// row exactly, and an @2x picture lands pixel for pixel instead of being scaled.
TEST(DeviceScale, HairlinesAreOneDevicePixelAndPicturesLandPixelForPixel) {
  ScreenFixture screen;
  ASSERT_EQ(screen.window().devicePixelRatioF(), 2.0);

  auto* cell = new TableViewCell(QString(), screen.window().contentHost());
  cell->setGeometry(0, 100, 375, 44);
  cell->show();
  const QPixmap picture = Image::imageNamed(QStringLiteral("back_n.png"));
  ASSERT_FALSE(picture.isNull());
  auto* pictureView = new QLabel(screen.window().contentHost());
  View::setBackgroundColor(pictureView, Qt::black);  // the back arrow is white
  pictureView->setPixmap(picture);
  pictureView->setGeometry(QRect(QPoint(20, 200), picture.deviceIndependentSize().toSize()));
  pictureView->show();

  const QString path = screen.saveScreenshot(QStringLiteral("device-scale"));
  // Images of different formats never compare equal, so the shot takes the format of the expected
  // image below.
  const QImage shot = QImage(path).convertToFormat(QImage::Format_ARGB32);
  ASSERT_EQ(shot.size(), QSize(750, 1334));

  // The cell covers points 100 to 144, which are device rows 200 to 287; the separator is expected
  // in row 287.
  const int lastRowOfCell = (100 + 44) * 2 - 1;
  EXPECT_EQ(shot.pixelColor(200, lastRowOfCell), QColor(0xC8, 0xC7, 0xCC)) << "the separator, fully in one row";
  EXPECT_EQ(shot.pixelColor(200, lastRowOfCell - 1), QColor(Qt::white)) << "and not in the row above";

  QImage expected(picture.size(), QImage::Format_ARGB32);
  expected.fill(Qt::black);
  {
    QPainter painter(&expected);
    QImage unscaled = picture.toImage();
    // With a ratio of 1 the painter puts each pixel of the picture on one pixel of the expected
    // image.
    unscaled.setDevicePixelRatio(1);
    painter.drawImage(0, 0, unscaled);
  }
  int inked = 0;
  for (int y = 0; y < expected.height(); ++y)
    for (int x = 0; x < expected.width(); ++x) inked += qGray(expected.pixel(x, y)) > 128;
  ASSERT_GT(inked, 20) << "the arrow must show on the black, or the comparison proves nothing";
  // The label's place at point (20, 200) is pixel (40, 400) at scale 2.
  EXPECT_EQ(shot.copy(QRect(QPoint(40, 400), picture.size())), expected);
}

#include "Platform/UI/Screenshot.h"

#include <gtest/gtest.h>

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
  EXPECT_EQ(image.pixelColor(QPoint(15, 15) * scale), QColor(Qt::red));
  EXPECT_EQ(image.pixelColor(QPoint(2, 2) * scale).alpha(), 0);
  EXPECT_TRUE(Screenshot::screenshot(nullptr).isNull());
}

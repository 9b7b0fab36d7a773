/*
 * Checks how HistogramsView turns sound levels into bars in three ways: by the geometry from
 * barAt(), by single pixels of the view drawn alone, and by a strip of bars on a whole screen. The
 * second way goes from setHistograms() through render(), which gives two pixels per point, to
 * at(), which reads a colour back. The sample points follow from the geometry: bars are 3 wide and
 * start 5 apart, and their baseline is at y 90.
 */
#include "App/Media/HistogramsView.h"
#include "support/ScreenFixture/ScreenFixture.h"

#include "Platform/UI/View.h"
#include "Platform/UI/ViewController.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <cmath>

#include <vector>

namespace {

const QColor kReflection(0xFD, 0xDA, 0x9E);

// Heights are 70 points per unit of level above the baseline and 22.5 below it, so 0.5 gives 35
// and 11.25. A level of 0 gets what 0.05 would, 3.5 and 1.125.
TEST(HistogramsView, BarsStandOnTheBaselineWithAReflectionBelow) {
  struct Case {
    int index;
    float level;
    double x, upper, reflection;
  };
  const std::vector<Case> cases = {
      {0, 0.0f, 0, 3.5, 1.125},  // silence still shows a sliver
      {1, 0.5f, 5, 35, 11.25},
      {2, 1.0f, 10, 70, 22.5},
      {3, 1.2f, 15, 84, 27},  // not clamped
      {200, 0.25f, 1000, 17.5, 5.625},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    const HistogramsView::Bar bar = HistogramsView::barAt(c.index, c.level);
    EXPECT_DOUBLE_EQ(bar.upper.x(), c.x);
    EXPECT_DOUBLE_EQ(bar.upper.width(), 3);
    EXPECT_NEAR(bar.upper.height(), c.upper, 1e-5);
    EXPECT_NEAR(bar.upper.bottom(), 90, 1e-5);
    EXPECT_DOUBLE_EQ(bar.reflection.x(), c.x);
    EXPECT_DOUBLE_EQ(bar.reflection.width(), 3);
    EXPECT_DOUBLE_EQ(bar.reflection.top(), 90);
    EXPECT_NEAR(bar.reflection.height(), c.reflection, 1e-5);
  }
}

// The view drawn alone at device scale 2, on a transparent image.
QImage render(HistogramsView& view) {
  QImage image(view.size() * 2, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(2);
  // A new QImage starts with uninitialised pixels, and the alpha checks need the untouched ones to
  // be 0.
  image.fill(Qt::transparent);
  // DrawWindowBackground makes a background still set on the view show up, which the check at (40,
  // 60) relies on.
  view.render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
  return image;
}

// The colour at a point of the view's own coordinates.
QColor at(const QImage& image, double x, double y) { return image.pixelColor(int(x * 2), int(y * 2)); }

TEST(HistogramsView, DrawsEachLevelOnATransparentBackgroundAndRedrawsFromScratch) {
  HistogramsView view;
  view.resize(60, 120);
  View::setBackgroundColor(&view, Qt::red);
  view.setHistograms({0.f, 0.5f, 1.f});

  QImage image = render(view);
  EXPECT_EQ(at(image, 1.5, 89).name(), QColor(Qt::white).name());  // bar 0: a 3.5-point sliver
  EXPECT_EQ(at(image, 1.5, 85).alpha(), 0);
  EXPECT_EQ(at(image, 1.5, 90.5).name(), kReflection.name());
  EXPECT_EQ(at(image, 1.5, 92).alpha(), 0);
  EXPECT_EQ(at(image, 6.5, 56).name(), QColor(Qt::white).name());  // bar 1 reaches 55
  EXPECT_EQ(at(image, 6.5, 54).alpha(), 0);
  EXPECT_EQ(at(image, 6.5, 100.5).name(), kReflection.name());  // reflection to 101.25
  EXPECT_EQ(at(image, 11.5, 21).name(), QColor(Qt::white).name());  // bar 2 reaches 20
  // This reflection ends at 112.5, so the point lies in its last pixel row, 224.
  EXPECT_EQ(at(image, 11.5, 112).name(), kReflection.name());
  EXPECT_EQ(at(image, 3.5, 80).alpha(), 0);  // the gap between bars
  EXPECT_EQ(at(image, 40, 60).alpha(), 0);  // the red background went with the set

  view.setHistograms({0.1f});
  image = render(view);
  // A level of 0.1 makes a bar 7 high, from 83 to 90.
  EXPECT_EQ(at(image, 1.5, 84).name(), QColor(Qt::white).name());
  EXPECT_EQ(at(image, 6.5, 60).alpha(), 0);  // the old bars are gone
  EXPECT_EQ(at(image, 11.5, 30).alpha(), 0);

  // With an empty list there is not even the sliver that a level of 0 gets.
  view.setHistograms({});
  image = render(view);
  EXPECT_EQ(at(image, 1.5, 89).alpha(), 0);
}

TEST(HistogramsView, ScreenshotOfAVoiceStrip) {
  ScreenFixture screen;
  auto* page = new ViewController;
  screen.window().setRootViewController(page);
  View::setBackgroundColor(page->view(), QColor(0xF2, 0xF2, 0xF2));
  // The strip of a voice cell: dark, rounded, holding the bars of a 6-second clip.
  auto* strip = new QWidget(page->view());
  strip->setGeometry(15, 120, 345, 120);
  View::setBackgroundColor(strip, QColor(0x3A, 0x2F, 0x4C));
  auto* view = new HistogramsView(strip);
  view->setGeometry(0, 0, 345, 120);
  QList<float> levels;
  // Levels stay between 0.15 and 0.9, with the swing of every seventh bar cut to a fifth. The last
  // of the 60 bars ends at x 298, inside the 345 of the strip.
  for (int i = 0; i < 60; ++i) levels << float(0.15 + 0.75 * std::abs(std::sin(i * 0.37)) * (i % 7 == 0 ? 0.2 : 1.0));
  levels[10] = 0;
  levels[11] = 0;
  view->setHistograms(levels);
  strip->show();
  view->show();
  screen.advance(0);

  const QImage picture(screen.saveScreenshot("histograms-view"));
  ASSERT_FALSE(picture.isNull());
  const qreal scale = screen.window().devicePixelRatioF();
  const QPoint origin = page->view()->mapTo(&screen.window(), QPoint(15, 120));
  const auto pixel = [&](double x, double y) { return picture.pixelColor(((QPointF(origin) + QPointF(x, y)) * scale).toPoint()); };
  // Bar 0 has level 0.15, so it stands from 79.5 to 90 and its reflection reaches 93.375.
  EXPECT_EQ(pixel(1.5, 88).name(), QColor(Qt::white).name());
  EXPECT_EQ(pixel(1.5, 90.5).name(), kReflection.name());
  EXPECT_EQ(pixel(3.8, 60).name(), QColor(0x3A, 0x2F, 0x4C).name());  // the strip shows between the bars
}

}  // namespace

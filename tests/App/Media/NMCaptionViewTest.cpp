/*
 * Checks the size a caption bar asks for and where it puts its label on a 375-point-wide screen.
 * Expected heights come from the label's own font metrics, so they hold for whatever font is in
 * use.
 */
#include "support/ScreenFixture/ScreenFixture.h"

#include "App/Media/NMCaptionView.h"
#include "Platform/UI/Label.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>

#include <cmath>

namespace {

struct CaptionPhoto : INMPhoto {
  QString text;
  explicit CaptionPhoto(QString caption) : text(std::move(caption)) {}
  QImage underlyingImage() const override { return {}; }
  void loadUnderlyingImageAndNotify() override {}
  void unloadUnderlyingImage() override {}
  QString caption() const override { return text; }
};

TEST(NMCaptionView, AsksForItsLinesOfTextAndTenPointsAboveAndBelowAtMostThreeLines) {
  ScreenFixture screen;
  const QString sentence = QStringLiteral("穆星遥今天的舞台 Stage photo ");
  struct Case {
    const char* name;
    QString caption;
    int lines;  // 0: no bar height at all
  };
  // QString() is null, which Qt tells apart from a string that is merely empty: the null caption
  // keeps one line, the empty one gets no size.
  const Case cases[] = {
      {"a short caption", QStringLiteral("舞台"), 1},
      {"no caption: a single space keeps one line", QString(), 1},
      {"an empty caption asks for nothing", QStringLiteral(""), 0},
      {"two lines' worth", sentence.repeated(2), 2},
      {"many lines' worth shows three", sentence.repeated(12), 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NMCaptionView bar(std::make_shared<CaptionPhoto>(c.caption));
    const QSize size = bar.sizeThatFits(QSize(375, 0));
    if (c.lines == 0) {
      EXPECT_EQ(size, QSize(0, 0));
      continue;
    }
    const qreal leading = QFontMetricsF(bar.label()->font()).lineSpacing();
    EXPECT_EQ(size.width(), 375);
    // One line asks for leading + 20, and twelve sentences stop at 3 * leading + 20. QSize holds
    // whole numbers while the line spacing can be fractional, hence the slack of 2.
    EXPECT_NEAR(size.height(), leading * c.lines + 20, 2.0);
  }
}

TEST(NMCaptionView, StartsAsWideAsTheScreenAndKeepsItsLabelInsideItsPadding) {
  ScreenFixture screen;
  auto* bar = new NMCaptionView(std::make_shared<CaptionPhoto>(QStringLiteral("舞台")), screen.window().contentHost());
  EXPECT_EQ(bar->geometry(), QRect(0, 0, 375, NMCaptionView::kInitialHeight));
  // 355 is 375 less 10 at both sides; at a width of 335 the same padding leaves 315.
  EXPECT_EQ(bar->label()->geometry(), QRect(10, 0, 355, NMCaptionView::kInitialHeight));
  EXPECT_EQ(bar->label()->text(), QStringLiteral("舞台"));
  EXPECT_EQ(bar->label()->numberOfLines(), 3);
  bar->show();
  // Qt holds back a hidden widget's resize event until it is shown, so the bar is shown before its
  // size changes.
  bar->resize(335, 80);
  EXPECT_EQ(bar->label()->geometry(), QRect(10, 0, 315, 80));
}

}  // namespace

/*
 * Checks how the status strip draws itself and how a window hides, shows and restyles it. The
 * drawing tests grab the strip in two states and compare the pictures with each other, so no
 * stored reference is needed. The window tests ask for a change, advance the fixture's clock to
 * half the animation and then well past its end, and look at the strip at both moments. The
 * network indicator is a shared object, so its activity count has to be balanced again within the
 * test that raises it.
 */
#include "support/ScreenFixture/ScreenFixture.h"

#include "Platform/Device/NetworkActivityIndicatorManager.h"
#include "Platform/UI/StatusBarView.h"
#include "Platform/UI/View.h"

#include <gtest/gtest.h>

#include <QImage>

TEST(StatusBarView, DrawsTheActivityMarkWhileTheIndicatorIsVisible) {
  auto& indicator = NetworkActivityIndicatorManager::sharedManager();
  indicator.setEnabled(true);
  StatusBarView strip;
  strip.resize(375, 20);
  const QImage idle = strip.grab().toImage();
  const qreal scale = idle.devicePixelRatio();  // the picture is in device pixels
  // The area from 42 to 62 points across, in device pixels: at scale 2 it is x 84, 40 wide and 40
  // high.
  const QRect besideTheSignal = QRectF(42 * scale, 0, 20 * scale, 20 * scale).toRect();

  indicator.incrementActivityCount();
  EXPECT_TRUE(strip.isShowingNetworkActivity());
  EXPECT_NE(strip.grab().toImage().copy(besideTheSignal), idle.copy(besideTheSignal));

  indicator.decrementActivityCount();
  EXPECT_FALSE(strip.isShowingNetworkActivity());
  EXPECT_EQ(strip.grab().toImage(), idle);
}

// The strip keeps its drawing between paints and draws anew for another style or width: the
// battery follows the right end.
TEST(StatusBarView, AnotherStyleOrWidthIsDrawnAtOnce) {
  StatusBarView strip;
  strip.resize(375, 20);
  const QImage dark = strip.grab().toImage();
  const qreal scale = dark.devicePixelRatio();
  // Cuts the last 40 points, counted from each picture's own right edge, so strips of different
  // widths can be compared: at scale 1 the cut starts at 335 for width 375 and at 280 for width
  // 320.
  const auto rightEnd = [scale](const QImage& image) { return image.copy(image.width() - int(40 * scale), 0, int(40 * scale), image.height()); };
  strip.setStyle(StatusBarStyleLightContent);
  const QImage light = strip.grab().toImage();
  EXPECT_NE(rightEnd(light), rightEnd(dark));
  strip.resize(320, 20);
  const QImage narrow = strip.grab().toImage();
  // Equal right ends alone would also hold for a picture still 375 wide, so the width is settled
  // first.
  ASSERT_EQ(narrow.width(), qRound(320 * scale));
  EXPECT_EQ(rightEnd(narrow), rightEnd(light));
  strip.setStyle(StatusBarStyleDefault);
  EXPECT_EQ(rightEnd(strip.grab().toImage()), rightEnd(dark));
}

namespace {

// The duration is in seconds, so times 1000 and halved makes 500: 0.4 s would give 200 ms.
constexpr qint64 kHalfWayMs = qint64(Window::kStatusBarAnimationDuration * 500);

struct StripLook {
  bool visible;
  QRect frame;
  qreal alpha;
};

StripLook lookOf(Window& window) {
  StatusBarView* strip = window.statusBar();
  return {strip->isVisible(), strip->geometry(), View::alpha(strip)};
}

}  // namespace

TEST(WindowStatusBar, HidesAndShowsWithTheAskedAnimation) {
  const QRect inPlace(0, 0, 375, 20);
  const struct {
    const char* name;
    StatusBarAnimation animation;
  } cases[] = {{"none", StatusBarAnimationNone}, {"fade", StatusBarAnimationFade}, {"slide", StatusBarAnimationSlide}};
  for (const auto& c : cases) {
    ScreenFixture screen;
    Window& window = screen.window();
    // Hiding and showing run in the same window, so the showing starts from whatever the hiding
    // left behind.
    for (bool hidden : {true, false}) {
      const std::string step = std::string(c.name) + (hidden ? " hiding" : " showing");
      window.setStatusBarHidden(hidden, c.animation);
      EXPECT_EQ(window.isStatusBarHidden(), hidden) << step << ": the state asked for, at once";
      screen.advance(kHalfWayMs);
      const StripLook halfWay = lookOf(window);
      if (c.animation == StatusBarAnimationNone) {
        EXPECT_EQ(halfWay.visible, !hidden) << step;
      } else {
        EXPECT_TRUE(halfWay.visible) << step;
        // Both ends are excluded, so a strip that has not moved or has already gone does not count
        // as sliding. A fade must leave the frame alone, and a slide must leave the alpha alone.
        const bool slid = halfWay.frame.y() < 0 && halfWay.frame.y() > -20;
        EXPECT_EQ(slid, c.animation == StatusBarAnimationSlide) << step << " y " << halfWay.frame.y();
        const bool faded = halfWay.alpha > 0 && halfWay.alpha < 1;
        EXPECT_EQ(faded, c.animation == StatusBarAnimationFade) << step << " alpha " << halfWay.alpha;
      }
      screen.advance(1000);
      const StripLook end = lookOf(window);
      EXPECT_EQ(end.visible, !hidden) << step;
      // This holds after hiding too: the strip is invisible by then, but its frame and alpha are
      // already restored.
      EXPECT_EQ(end.frame, inPlace) << step << ": back in place for the next showing";
      EXPECT_EQ(end.alpha, 1.0) << step;
    }
  }
}

TEST(WindowStatusBar, ANewChangeFinishesTheRunningAnimationFirst) {
  ScreenFixture screen;
  Window& window = screen.window();
  window.setStatusBarHidden(true, StatusBarAnimationSlide);
  screen.advance(100);
  window.setStatusBarHidden(false);
  // Long enough for a leftover completion of the interrupted slide to arrive and do its damage
  // before the strip is looked at.
  screen.advance(1000);
  const StripLook end = lookOf(window);
  EXPECT_TRUE(end.visible) << "the finished slide must not hide the strip afterwards";
  EXPECT_EQ(end.frame, QRect(0, 0, 375, 20));
  EXPECT_FALSE(window.isStatusBarHidden());
}

TEST(WindowStatusBar, ARestyleCrossFadesWhenAnimated) {
  for (bool animated : {false, true}) {
    ScreenFixture screen;
    Window& window = screen.window();
    View::setBackgroundColor(&window, Qt::darkBlue);
    window.setStatusBarStyle(StatusBarStyleLightContent, animated);
    EXPECT_EQ(window.statusBarStyle(), StatusBarStyleLightContent) << animated;
    screen.advance(kHalfWayMs);
    const QImage halfWay = window.grab(QRect(0, 0, 375, 20)).toImage();
    screen.advance(1000);
    const QImage end = window.grab(QRect(0, 0, 375, 20)).toImage();
    // One comparison covers both cases: without animation the two pictures must be identical, with
    // it they must differ.
    EXPECT_EQ(halfWay != end, animated) << "half way the dark ink still shows: " << animated;
  }
}

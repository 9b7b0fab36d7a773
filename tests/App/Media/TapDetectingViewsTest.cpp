/*
 * Runs the same scripted touches against two tap-detecting widgets and compares what their
 * delegates are told. One recorder implements both delegate interfaces and flattens each callback
 * into a string, so a single expected list serves either widget. The parameterised fixture builds
 * its widget through a factory that also attaches the recorder, and the tests move the screen's
 * clock themselves, so the gaps between taps are chosen to the millisecond. A separate test covers
 * the long press, which the recorder hears from the image view alone.
 */
#include "App/Media/NMTapDetectingImageView.h"
#include "App/Media/NMTapDetectingView.h"
#include "support/ScreenFixture/ScreenFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Hears both kinds of tap-detecting view and writes what they report as "<count>@x,y" or "long@x,y".
class TapRecorder : public NMTapDetectingViewDelegate, public NMTapDetectingImageViewDelegate {
 public:
  QStringList heard;

  void viewSingleTapDetected(NMTapDetectingView*, const QPointF& p) override { note("1", p); }
  void viewDoubleTapDetected(NMTapDetectingView*, const QPointF& p) override { note("2", p); }
  void viewTripleTapDetected(NMTapDetectingView*, const QPointF& p) override { note("3", p); }
  void imageViewSingleTapDetected(NMTapDetectingImageView*, const QPointF& p) override { note("1", p); }
  void imageViewDoubleTapDetected(NMTapDetectingImageView*, const QPointF& p) override { note("2", p); }
  void imageViewTripleTapDetected(NMTapDetectingImageView*, const QPointF& p) override { note("3", p); }
  void imageViewLongPressTapDetected(NMTapDetectingImageView*, const QPointF& p) override { note("long", p); }

 private:
  // Whole coordinates print without decimals, since arg() formats a double in its short form:
  // note("2", {52, 50}) appends "2@52,50".
  void note(const char* what, const QPointF& p) {
    heard.append(QStringLiteral("%1@%2,%3").arg(QLatin1String(what)).arg(p.x()).arg(p.y()));
  }
};

// The factory attaches the delegate itself, because setTapDelegate is called on the concrete view
// and the fixture keeps only a QWidget pointer.
struct TapViewKind {
  const char* name;
  std::function<QWidget*(QWidget* parent, TapRecorder* recorder)> make;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter; without it a
// failure would show the struct as raw bytes.
void PrintTo(const TapViewKind& kind, std::ostream* os) { *os << kind.name; }

class TapDetectingViews : public ::testing::TestWithParam<TapViewKind> {
 protected:
  TapDetectingViews() {
    view = GetParam().make(screen.window().contentHost(), &recorder);
    view->setGeometry(0, 100, 200, 200);
    view->show();
  }

  // Members are built before the constructor body, so the window and the recorder exist when the
  // factory uses them.
  ScreenFixture screen;
  TapRecorder recorder;
  QWidget* view = nullptr;
};

// Both views count the taps of one place the same way; the touch sequences run one after another
// far enough apart in time that no row carries over.
TEST_P(TapDetectingViews, CountTapsAlike) {
  struct Case {
    const char* what;
    std::function<void()> touches;
    QStringList heard;
  };
  const std::vector<Case> cases = {
      {"one tap", [&] { screen.tap(view, {50, 50}); }, {"1@50,50"}},
      {"two quick taps", [&] {
         screen.tap(view, {50, 50});
         // A gap of 100 ms and a shift of 2 points both stay within the row, so the second tap
         // counts as 2 and is reported where it landed.
         screen.advance(100);
         screen.tap(view, {52, 50});
       }, {"1@50,50", "2@52,50"}},
      {"three quick taps", [&] {
         for (int i = 0; i < 3; ++i) {
           screen.tap(view, {50, 50});
           screen.advance(100);
         }
       }, {"1@50,50", "2@50,50", "3@50,50"}},
      {"a fourth quick tap reports nothing", [&] {
         // The fourth tap adds neither a "4" nor a fresh "1", so the list is the same as for three
         // taps.
         for (int i = 0; i < 4; ++i) {
           screen.tap(view, {50, 50});
           screen.advance(100);
         }
       }, {"1@50,50", "2@50,50", "3@50,50"}},
      {"a slow second tap starts a new row", [&] {
         screen.tap(view, {50, 50});
         // One millisecond over the longest gap is the shortest wait that must start counting at 1
         // again.
         screen.advance(TapCounter::kMaxGapMs + 1);
         screen.tap(view, {50, 50});
       }, {"1@50,50", "1@50,50"}},
      {"a second tap far away starts a new row", [&] {
         // The time gap is short enough for a double tap, so the distance alone breaks the row.
         screen.tap(view, {50, 50});
         screen.advance(100);
         screen.tap(view, {150, 150});
       }, {"1@50,50", "1@150,150"}},
      {"a drag is no tap", [&] { screen.drag(view, {50, 50}, {50, 90}, 4); }, {}},
      {"a wobble within reach is a tap", [&] { screen.drag(view, {50, 50}, {56, 50}, 2); }, {"1@56,50"}},
  };
  for (const Case& c : cases) {
    recorder.heard.clear();
    c.touches();
    // Without this wait the tap of the first case would still be open, and the next case, at the
    // same place, would begin with "2".
    screen.advance(TapCounter::kMaxGapMs + 1);
    EXPECT_EQ(recorder.heard, c.heard) << c.what;
  }
}

TEST_P(TapDetectingViews, ATouchTakenAwayEndsTheRow) {
  screen.tap(view, {50, 50});
  screen.advance(100);
  screen.press(view, {50, 50});
  // A cross-cast from QWidget to the touch interface; it gives null for a widget without that
  // interface, and the assertion then stops the test before the pointer is used.
  auto* tracking = dynamic_cast<TouchTracking*>(view);
  ASSERT_TRUE(tracking && tracking->isTrackingTouch());
  tracking->touchesCancelled();
  EXPECT_FALSE(tracking->isTrackingTouch());
  // The late release of a cancelled touch must not complete a tap.
  screen.release(view, {50, 50});
  screen.advance(100);
  screen.tap(view, {50, 50});
  EXPECT_EQ(recorder.heard, (QStringList{"1@50,50", "1@50,50"})) << "no tap of the cancelled touch, and a new row";
}

INSTANTIATE_TEST_SUITE_P(
    Media, TapDetectingViews,
    ::testing::Values(TapViewKind{"View",
                                  [](QWidget* parent, TapRecorder* recorder) -> QWidget* {
                                    auto* view = new NMTapDetectingView(parent);
                                    view->setTapDelegate(recorder);
                                    return view;
                                  }},
                      TapViewKind{"ImageView",
                                  [](QWidget* parent, TapRecorder* recorder) -> QWidget* {
                                    auto* view = new NMTapDetectingImageView(parent);
                                    view->setTapDelegate(recorder);
                                    return view;
                                  }}),
    [](const ::testing::TestParamInfo<TapViewKind>& info) { return std::string(info.param.name); });

// The two halves share one recorder, so it is cleared in between.
TEST(TapDetectingImageView, ALongPressStillEndsInItsTapButADragHasNeither) {
  ScreenFixture screen;
  TapRecorder recorder;
  auto* view = new NMTapDetectingImageView(screen.window().contentHost());
  view->setTapDelegate(&recorder);
  view->setGeometry(0, 100, 200, 200);
  view->show();

  screen.press(view, {40, 40});
  // Stops one millisecond short of the threshold, so the next single millisecond shows exactly
  // when the press is reported.
  screen.advance(NMTapDetectingImageView::kLongPressMs - 1);
  EXPECT_TRUE(recorder.heard.isEmpty());
  screen.advance(1);
  EXPECT_EQ(recorder.heard, QStringList{"long@40,40"});
  screen.release(view, {40, 40});
  EXPECT_EQ(recorder.heard, (QStringList{"long@40,40", "1@40,40"}));

  recorder.heard.clear();
  screen.advance(1000);
  // The touch stays down after the drag. Having moved 80 points it must no longer wait for a long
  // press, and holding it for another second reports nothing.
  screen.drag(view, {40, 40}, {40, 120}, 4, 16, false);
  EXPECT_FALSE(view->isLongPressPending());
  screen.advance(1000);
  screen.release(view, {40, 120});
  EXPECT_TRUE(recorder.heard.isEmpty());
}

}  // namespace

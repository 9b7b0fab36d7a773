/*
 * Checks how a ScrollView zooms the view its delegate names: by a scale or a rect set in code, by
 * Ctrl and the wheel, and by a touchpad pinch. The journal answers with the view to zoom and
 * records the begin, change and end callbacks. After each step the tests compare the scale, the
 * content size, the offset and the frame of the zoomed view, which have to change together. Wheel
 * and pinch events are built here and sent straight to the scroll view.
 */
#include "support/ScreenFixture/ScreenFixture.h"

#include "Platform/UI/ScrollView.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QNativeGestureEvent>
#include <QPointingDevice>
#include <QWheelEvent>

namespace {

// Answers the view to zoom and records the zoom callbacks.
struct ZoomJournal : ScrollViewDelegate {
  // While this is null the scroll view has nothing to zoom, and one of the tests relies on that.
  QWidget* zoomed = nullptr;
  QStringList events;
  QList<double> endScales;
  int didZoomCount = 0;
  QWidget* viewForZoomingInScrollView(ScrollView*) override { return zoomed; }
  void scrollViewDidZoom(ScrollView*) override { ++didZoomCount; }
  void scrollViewWillBeginZooming(ScrollView*, QWidget* view) override {
    // A begin or end that names another view is recorded under a different text, so the comparison
    // of the event lists catches it.
    events.append(view == zoomed ? "beginZoom" : "beginZoom(other view)");
  }
  void scrollViewDidEndZooming(ScrollView*, QWidget* view, double scale) override {
    events.append(view == zoomed ? "endZoom" : "endZoom(other view)");
    endScales.append(scale);
  }
};

// A 300 x 400 scroll view zooming a 600 x 800 view, between 0.5 and 3.
struct Zooming : testing::Test {
  ScreenFixture screen;
  ScrollView* view = new ScrollView(screen.window().contentHost());
  QWidget* picture = new QWidget(view->contentView());
  ZoomJournal journal;
  Zooming() {
    view->setGeometry(0, 0, 300, 400);
    picture->setGeometry(0, 0, 600, 800);
    view->setContentSize(QSizeF(600, 800));
    journal.zoomed = picture;
    view->setDelegate(&journal);
    view->setMinimumZoomScale(0.5);
    view->setMaximumZoomScale(3);
    view->show();
  }

  bool ctrlWheel(QPoint point, int angle) {
    // The point delta is left empty so that the event counts as a wheel and not a touchpad; an
    // angle of 120 is one notch. The event is delivered before sendEvent returns, so the result
    // can be read at once.
    QWheelEvent event(point, view->mapToGlobal(point), QPoint(), QPoint(0, angle), Qt::NoButton, Qt::ControlModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(view, &event);
    return event.isAccepted();
  }

  void pinch(Qt::NativeGestureType type, QPointF point, qreal value = 0) {
    // For a zoom gesture the value is the change of this step, not the total scale; the begin and
    // end events carry 0.
    QNativeGestureEvent event(type, QPointingDevice::primaryPointingDevice(), 2, point, point,
                              view->mapToGlobal(point), value, QPointF());
    QApplication::sendEvent(view, &event);
  }
};

TEST_F(Zooming, ScalesStayWithinTheLimitsAndTheContentFollowsTheZoomedView) {
  struct Case {
    qreal asked, expected;
  };
  // The scales apply to the unscaled 600 x 800 and do not multiply up: after 3, asking for 1 gives
  // 600 x 800 again. Asking for 0.1 or 7 stops at the limits, 0.5 and 3.
  for (const Case& c : {Case{1.5, 1.5}, Case{0.1, 0.5}, Case{7, 3}, Case{1, 1}}) {
    SCOPED_TRACE(c.asked);
    view->setZoomScale(c.asked);
    EXPECT_DOUBLE_EQ(view->zoomScale(), c.expected);
    EXPECT_EQ(view->contentSize(), QSizeF(600, 800) * c.expected);
    EXPECT_EQ(view->zoomingViewFrame(), QRectF(QPointF(0, 0), QSizeF(600, 800) * c.expected));
    EXPECT_EQ(picture->size(), (QSizeF(600, 800) * c.expected).toSize());
  }
  // One did-zoom for each of the four scales set.
  EXPECT_EQ(journal.didZoomCount, 4);
  EXPECT_TRUE(journal.events.isEmpty()) << "a zoom set in code without animation has no begin or end";
}

TEST_F(Zooming, FractionalFramesSurviveWhileTheWidgetHoldsWholePoints) {
  // 600 x 0.50005 = 300.03 and 800 x 0.50005 = 400.04, sizes that a widget's whole-number geometry
  // cannot hold. The scroll view has to keep the exact frame itself, or rounding would remain
  // after going back to 1.
  view->setZoomScale(0.50005);
  EXPECT_NEAR(view->zoomingViewFrame().width(), 300.03, 1e-9);
  EXPECT_NEAR(view->zoomingViewFrame().height(), 400.04, 1e-9);
  view->setZoomScale(1);
  EXPECT_NEAR(view->zoomingViewFrame().width(), 600, 1e-9) << "no rounding crept into the unscaled size";
  EXPECT_NEAR(view->zoomingViewFrame().height(), 800, 1e-9);

  // A geometry set on the widget itself is the new frame.
  picture->setGeometry(10, 20, 100, 50);
  EXPECT_EQ(view->zoomingViewFrame(), QRectF(10, 20, 100, 50));
}

TEST_F(Zooming, ZoomToRectFillsTheViewWithTheRectCentredAsFarAsTheLimitsAllow) {
  struct Case {
    QRectF rect;
    qreal scale;
    QPointF offset;
  };
  // Rects are given in the zoomed view's unscaled points, so a case does not depend on the scale
  // left by the one before. The scale is the view's size over the rect's, 300 / 150 = 2 in the
  // first case, kept within the limits: 300 / 2000 = 0.15 becomes 0.5.
  const Case cases[] = {
      // Fits exactly at 2: the rect's centre (175, 200) lands in the middle of the view.
      {QRectF(100, 100, 150, 200), 2, QPointF(175 * 2 - 150, 200 * 2 - 200)},
      // A point asks for more than the maximum; near the far corner the offset stops at the content's end.
      {QRectF(590, 790, 1, 1), 3, QPointF(1800 - 300, 2400 - 400)},
      // A rect larger than the content at the minimum: zoomed out to 0.5, offset at the start.
      {QRectF(0, 0, 2000, 2000), 0.5, QPointF(0, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scale);
    view->zoomToRect(c.rect, false);
    EXPECT_DOUBLE_EQ(view->zoomScale(), c.scale);
    EXPECT_EQ(view->contentOffset(), c.offset);
  }
}

TEST_F(Zooming, AnAnimatedZoomMovesInStepsBetweenBeginAndEnd) {
  view->zoomToRect(QRectF(100, 100, 150, 200), true);
  EXPECT_TRUE(view->isZooming());
  // The begin is reported at once, before any time has passed on the clock.
  EXPECT_EQ(journal.events, QStringList{"beginZoom"});
  screen.advance(100);
  EXPECT_GT(view->zoomScale(), 1);
  EXPECT_LT(view->zoomScale(), 2);
  screen.advance(1000);
  EXPECT_FALSE(view->isZooming());
  EXPECT_EQ(view->zoomScale(), 2.0) << "the last step lands on the target exactly";
  EXPECT_EQ(journal.events, (QStringList{"beginZoom", "endZoom"}));
  EXPECT_EQ(journal.endScales, QList<double>{2.0});
  EXPECT_GT(journal.didZoomCount, 5);
}

TEST_F(Zooming, CtrlWheelZoomsAboutThePointerAndAPlainWheelStillScrolls) {
  ASSERT_TRUE(ctrlWheel(QPoint(100, 100), 120));
  // One notch multiplies the scale by 1.25. The picture's point 100 moves to 125, so the offset
  // has to become 25 to keep it under the pointer.
  EXPECT_DOUBLE_EQ(view->zoomScale(), ScrollView::kWheelZoomFactor);
  // The picture's point under the pointer (100, 100) stays under it.
  EXPECT_EQ(view->contentOffset(), QPointF(100 * 1.25 - 100, 100 * 1.25 - 100));
  EXPECT_EQ(journal.events, (QStringList{"beginZoom", "endZoom"}));

  const QPointF zoomedOffset = view->contentOffset();
  EXPECT_TRUE(screen.wheel(view, QPoint(100, 100), QPoint(0, -120)));
  EXPECT_EQ(view->zoomScale(), ScrollView::kWheelZoomFactor);
  // A plain notch scrolls by its usual distance in screen points, whatever the zoom.
  EXPECT_EQ(view->contentOffset(), zoomedOffset + QPointF(0, ScrollView::kWheelNotch));

  // Ten notches back in a single event ask for far less than the minimum allows.
  ASSERT_TRUE(ctrlWheel(QPoint(100, 100), -120 * 10));
  EXPECT_DOUBLE_EQ(view->zoomScale(), 0.5) << "kept at the minimum";
}

TEST_F(Zooming, WithoutAViewToZoomCtrlWheelScrollsAndCodeChangesNothing) {
  journal.zoomed = nullptr;
  // With no view to zoom, the Ctrl key makes no difference: the notch scrolls down as a plain one
  // would.
  EXPECT_TRUE(ctrlWheel(QPoint(100, 100), -120));
  EXPECT_EQ(view->contentOffset(), QPointF(0, ScrollView::kWheelNotch));
  // Both calls must leave the scale and the content size alone and report nothing.
  view->setZoomScale(2);
  view->zoomToRect(QRectF(0, 0, 10, 10), false);
  EXPECT_EQ(view->zoomScale(), 1.0);
  EXPECT_EQ(view->contentSize(), QSizeF(600, 800));
  EXPECT_EQ(journal.didZoomCount, 0);
}

TEST_F(Zooming, ATouchpadPinchIsOneZoomFromBeginToEnd) {
  pinch(Qt::BeginNativeGesture, QPointF(0, 0));
  // Each step multiplies the scale reached so far by 1 plus its value: 1 x 1.5 x 1.2 = 1.8, where
  // adding the steps would give 1.7.
  pinch(Qt::ZoomNativeGesture, QPointF(0, 0), 0.5);
  pinch(Qt::ZoomNativeGesture, QPointF(0, 0), 0.2);
  // The zoom stays open between the steps, so the delegate gets one begin and one end for the
  // whole gesture, and the end carries the final scale.
  EXPECT_TRUE(view->isZooming());
  pinch(Qt::EndNativeGesture, QPointF(0, 0));
  EXPECT_DOUBLE_EQ(view->zoomScale(), 1.5 * 1.2);
  EXPECT_EQ(view->contentOffset(), QPointF(0, 0)) << "zoomed about the top-left corner";
  EXPECT_EQ(journal.events, (QStringList{"beginZoom", "endZoom"}));
  ASSERT_EQ(journal.endScales.size(), 1);
  EXPECT_DOUBLE_EQ(journal.endScales.first(), 1.8);
}

}  // namespace

/*
 * Checks which part of a preload overlay shows over a content widget for each type set on it, and
 * what becomes of the overlay when its owner or its content goes. Tests on the Overlay fixture
 * call make() and setType(), let the fixture's clock run with advance(), and read the outcome
 * through shown() and onTop(). The last two tests judge by drawing instead: the pixels of a saved
 * screenshot, and the paint events that a covered label receives.
 */
#include "support/ScreenFixture/ScreenFixture.h"

#include "App/Widgets/PreloadViewController.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/ProgressHUD.h"
#include "Platform/UI/View.h"
#include "Platform/UI/ViewController.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QPointer>
#include <QVBoxLayout>

namespace {

// A screen with some content and its overlay, the way list screens use it.
struct Overlay : testing::Test {
  // Declared first because content is built from it. Members go in reverse order after the
  // destructor's body, so the window and its widgets still exist while the overlay is deleted.
  ScreenFixture screen;
  QWidget* content = new QWidget(screen.window().contentHost());
  Label* item = new Label(QStringLiteral("第一条动态：今天的行程公布啦"), content);
  PreloadViewController* overlay = nullptr;

  Overlay() {
    content->setGeometry(screen.window().contentHost()->rect());
    View::setBackgroundColor(content, Qt::white);
    item->setGeometry(20, 100, 300, 30);
    content->show();
  }
  ~Overlay() { delete overlay; }
  // Kept out of the constructor so that a test can change content first, such as hiding it. No
  // owner is passed, so the fixture deletes the overlay itself.
  void make() { overlay = PreloadViewController::preloadViewControllerWithContentView(content); }
  // Which of the overlay's parts show: overlay, loading, failed, empty, spinner.
  std::vector<bool> shown() const {
    return {overlay->view()->isVisible(), overlay->loadingView()->isVisible(), overlay->reloadAndErrorView()->isVisible(),
            overlay->emptyDataView()->isVisible(), overlay->hud()->isShowing()};
  }
  // Qt stacks sibling widgets in the order of children(), the last one uppermost.
  bool onTop() const { return content->children().last() == overlay->view(); }
};

// A screen makes its overlay in one call: over the content it names, as its own child screen, and
// gone with it.
TEST(OverlayOfAScreen, IsTheScreensChildOverItsContentAndGoesWithIt) {
  ScreenFixture screen;
  auto* owner = new ViewController;
  screen.window().setRootViewController(owner);
  screen.advance(50);
  auto* content = new QWidget(owner->view());
  content->setGeometry(0, 40, 200, 300);
  content->show();
  // QPointer turns null when its object is destroyed, so the last check can ask about the overlay
  // without reading freed memory.
  QPointer<PreloadViewController> overlay = PreloadViewController::preloadViewControllerWithContentView(content, owner);
  EXPECT_EQ(overlay->parentViewController(), owner);
  EXPECT_TRUE(owner->childViewControllers().contains(overlay.data()));
  EXPECT_EQ(overlay->view()->parentWidget(), content);
  EXPECT_EQ(overlay->view()->geometry(), content->rect());
  screen.window().setRootViewController(nullptr);
  delete owner;
  EXPECT_TRUE(overlay.isNull());
}

TEST_F(Overlay, EachStateShowsItsOwnView) {
  make();
  struct Case {
    int type;
    std::vector<bool> shown;
    bool onTop;
  };
  // One overlay runs through all the rows, so each row starts from the state the row before left.
  // Loading comes again after the failure to show that the failure view goes away, and type 5
  // expects the empty row's values because it follows that row.
  for (const Case& c : {Case{PreloadTypeEnumLoading, {true, true, false, false, true}, true},
                        Case{PreloadTypeEnumReload, {true, false, true, false, false}, true},
                        Case{PreloadTypeEnumLoading, {true, true, false, false, true}, true},
                        Case{PreloadTypeEnumEmpty, {true, false, false, true, false}, true},
                        Case{5, {true, false, false, true, false}, true},  // unknown: the previous state stays
                        Case{PreloadTypeEnumContent, {false, false, false, false, false}, false}}) {
    overlay->setType(c.type);
    screen.advance(1000);
    EXPECT_EQ(shown(), c.shown) << "type " << c.type;
    EXPECT_EQ(onTop(), c.onTop) << "type " << c.type;
  }
}

TEST_F(Overlay, UnsetOverlayHidesBehindTheContentAtItsFirstLayout) {
  make();
  EXPECT_EQ(shown(), (std::vector<bool>{false, false, false, false, false}));
  EXPECT_FALSE(onTop());
}

TEST_F(Overlay, StateSetBeforeTheFirstLayoutWaitsForIt) {
  content->hide();
  make();
  // The type arrives while content is hidden, so it has to be remembered and applied once content
  // shows.
  overlay->setType(PreloadTypeEnumReload);
  EXPECT_FALSE(overlay->reloadAndErrorView()->isVisible());
  content->show();
  screen.advance(0);  // the first layout pass runs once the showing is done
  EXPECT_EQ(shown(), (std::vector<bool>{true, false, true, false, false}));
  EXPECT_EQ(overlay->view()->geometry(), content->rect());
}

TEST_F(Overlay, AnErrorKeptWithTheOverlayChangesNothingOnScreen) {
  make();
  EXPECT_FALSE(overlay->error().has_value());
  overlay->setType(PreloadTypeEnumLoading);
  // No time passes between this and the next check, and the type is left alone: storing an error
  // must not switch to the failure view by itself.
  overlay->setError(ErrorBean::errorBeanWithErrorCode(2001, QStringLiteral("empty body")));
  EXPECT_EQ(shown(), (std::vector<bool>{true, true, false, false, true})) << "still loading";
  ASSERT_TRUE(overlay->error().has_value());
  EXPECT_EQ(overlay->error()->errorCode(), 2001);
}

TEST_F(Overlay, RetryButtonReachesTheScreensReload) {
  make();
  int reloads = 0;
  // The target sets the type from inside the button's own tap, so the overlay has to bear leaving
  // the failure state while that tap is still being handled.
  overlay->reloadButton()->addTarget(ControlEventTouchUpInside, [&](Control*) {
    ++reloads;
    overlay->setType(PreloadTypeEnumLoading);
  });
  overlay->setType(PreloadTypeEnumReload);
  screen.tap(overlay->reloadButton(), {10, 10});
  EXPECT_EQ(reloads, 1);
  EXPECT_EQ(overlay->type(), PreloadTypeEnumLoading);
}

TEST_F(Overlay, AStateSetAfterTheContentViewWentBuildsNothing) {
  make();
  overlay->setType(PreloadTypeEnumLoading);
  screen.advance(1000);
  ASSERT_TRUE(overlay->isViewLoaded());
  // A widget without a parent counts as a top-level widget, so a view built after content has gone
  // would raise this number.
  const int windowsBefore = QApplication::topLevelWidgets().size();
  // The overlay's view is a child widget of content and is destroyed with it, while the controller
  // lives on.
  delete content;
  content = nullptr;
  for (int type : {PreloadTypeEnumReload, PreloadTypeEnumLoading, PreloadTypeEnumContent}) {
    overlay->setType(type);
    screen.advance(1000);
    EXPECT_EQ(overlay->type(), type);
    EXPECT_FALSE(overlay->isViewLoaded()) << type;
    EXPECT_EQ(QApplication::topLevelWidgets().size(), windowsBefore) << type << ": no stray window";
  }
}

TEST_F(Overlay, ScreenshotsOfTheFourStates) {
  make();
  for (auto [type, name] : {std::pair{PreloadTypeEnumContent, "preload-0-content"}, std::pair{PreloadTypeEnumLoading, "preload-1-loading"},
                            std::pair{PreloadTypeEnumReload, "preload-2-failed"}, std::pair{PreloadTypeEnumEmpty, "preload-3-empty"}}) {
    overlay->setType(type);
    screen.advance(1000);
    const QImage picture(screen.saveScreenshot(name));
    ASSERT_FALSE(picture.isNull()) << name;
    // The content's text is dark ink on white; it shows only in the content state.
    const qreal scale = screen.window().devicePixelRatioF();
    // The label's place in the window, turned from logical units into the picture's pixels: at a
    // scale of 2 its 300 by 30 become 600 by 60.
    const QRect itemArea = QRectF(QPointF(item->mapTo(&screen.window(), QPoint(0, 0))) * scale, QSizeF(item->size()) * scale).toRect();
    bool inkVisible = false;
    // Both loops end at the first dark pixel. In the other three states the whole area has to be
    // searched without finding one.
    for (int x = itemArea.left(); x < itemArea.right() && !inkVisible; ++x)
      for (int y = itemArea.top(); y < itemArea.bottom() && !inkVisible; ++y)
        inkVisible = qGray(picture.pixel(x, y)) < 80;
    EXPECT_EQ(inkVisible, type == PreloadTypeEnumContent) << name;
  }
}

// Counts the paints a widget gets.
class PaintCounter : public QObject {
 public:
  int paints = 0;
  // Returning false lets the event go on to the widget, so counting does not stop the paint.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

// Whatever the overlay covers is not painted while it shows: it is one opaque sheet.
TEST_F(Overlay, WhatTheOverlayCoversIsNotPaintedUnderIt) {
  make();
  PaintCounter counter;
  item->installEventFilter(&counter);
  for (int type : {PreloadTypeEnumContent, PreloadTypeEnumLoading, PreloadTypeEnumReload, PreloadTypeEnumEmpty}) {
    overlay->setType(type);
    screen.advance(1000);
    // Paints made while the state was changing do not count, only those caused by the render()
    // below.
    counter.paints = 0;
    // Twice the window's size at a pixel ratio of 2 gives a surface as large as the window in
    // logical units. Only the paint events matter, so the pixels are neither filled first nor
    // read.
    QImage frame(screen.window().size() * 2, QImage::Format_ARGB32_Premultiplied);
    frame.setDevicePixelRatio(2);
    screen.window().render(&frame);
    EXPECT_EQ(counter.paints > 0, type == PreloadTypeEnumContent) << "type " << type;
  }
}

}  // namespace

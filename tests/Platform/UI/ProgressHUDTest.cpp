#include "support/ScreenFixture/ScreenFixture.h"

#include "Platform/UI/ProgressHUD.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>

#include <vector>

namespace {

// A HUD added to a shown view of the given size on a screen of its own.
struct HudOnAView {
  ScreenFixture screen;
  QWidget host{&screen.window()};
  ProgressHUD* hud;
  explicit HudOnAView(QSize size) {
    host.setGeometry(QRect(QPoint(), size));
    host.show();
    hud = new ProgressHUD(&host);
  }
};

// A screen that asks for its HUD again while it shows (a second request, a layout pass) must not
// make it fade in anew.
TEST(ProgressHUD, ShowingWhatShowsChangesNothing) {
  struct Case {
    const char* name;
    qint64 secondShowAtMs;  // into the first fade-in
  };
  for (const Case& c : {Case{"halfway through the fade", 150}, Case{"once shown", 400}}) {
    SCOPED_TRACE(c.name);
    HudOnAView view({200, 200});
    ScreenFixture& screen = view.screen;
    ProgressHUD* hud = view.hud;
    hud->show(true);
    screen.advance(c.secondShowAtMs);
    const qreal before = hud->opacity();
    hud->show(true);
    EXPECT_EQ(hud->opacity(), before);
    // The first fade ends on time, 0.3 s after it began.
    screen.advance(qMax<qint64>(0, 300 - c.secondShowAtMs));
    EXPECT_EQ(hud->opacity(), 1.0);
    EXPECT_TRUE(hud->isShowing());
  }
}

// A HUD over a whole screen draws only its bezel: the spinner's steps and the fade repaint that, not
// the screen under it.
TEST(ProgressHUD, StepsRepaintOnlyTheBezel) {
  struct PaintedRegion : QObject {
    QRegion region;
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Paint) region += static_cast<QPaintEvent*>(event)->region();
      return false;
    }
  };
  HudOnAView view({375, 600});
  ScreenFixture& screen = view.screen;
  ProgressHUD* hud = view.hud;
  hud->show(true);
  QCoreApplication::processEvents();
  PaintedRegion painted;
  hud->installEventFilter(&painted);
  const QRect bezel = hud->bezelRect();
  ASSERT_LT(bezel.width() * 4, hud->width());
  const struct {
    const char* step;
    qint64 ms;
  } steps[] = {{"fading in", 100}, {"spinning", 500}};
  for (const auto& [step, ms] : steps) {
    painted.region = QRegion();
    screen.advance(ms);
    QCoreApplication::processEvents();
    EXPECT_FALSE(painted.region.isEmpty()) << step;
    EXPECT_EQ(painted.region.boundingRect() | bezel, bezel) << step;
  }
}

// The spinner's picture of a step is drawn once and then kept: every step still shows its own, and
// twelve steps make a turn.
TEST(ProgressHUD, EachSpinnerStepShowsItsOwnPicture) {
  HudOnAView view({200, 200});
  ProgressHUD* hud = view.hud;
  hud->show(false);
  const QRect bezel = hud->bezelRect();
  std::vector<QImage> turn;
  for (int step = 0; step <= 12; ++step) {
    turn.push_back(hud->grab(bezel).toImage());
    view.screen.advance(80);
  }
  for (int step = 1; step < 12; ++step) EXPECT_NE(turn[size_t(step)], turn[size_t(step) - 1]) << "step " << step;
  EXPECT_EQ(turn[12], turn[0]);
}

// The bezel, copied from a picture made once, looks as the rounded fill it stands for: same place,
// corners, colour and fade.
TEST(ProgressHUD, BezelLooksAsItsRoundedFill) {
  for (const qint64 fadingForMs : {qint64(-1), qint64(150)}) {
    SCOPED_TRACE(fadingForMs < 0 ? "shown at once" : "halfway through the fade");
    HudOnAView view({200, 200});
    view.host.setStyleSheet(QStringLiteral("background: rgb(40, 160, 220)"));
    view.host.setAutoFillBackground(true);
    ProgressHUD* hud = view.hud;
    hud->setMode(ProgressHUDModeCustomView);  // and no view: the bare bezel
    hud->show(fadingForMs >= 0);
    if (fadingForMs >= 0) view.screen.advance(fadingForMs);
    const qreal opacity = hud->opacity();
    ASSERT_GT(opacity, 0.0);
    const QRect bezel = hud->bezelRect();
    const QImage drawn = view.host.grab(bezel.translated(hud->pos())).toImage().convertToFormat(QImage::Format_RGB32);

    QImage expected(drawn.size(), QImage::Format_RGB32);
    expected.setDevicePixelRatio(drawn.devicePixelRatio());
    expected.fill(QColor(40, 160, 220));
    QPainter painter(&expected);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(opacity);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 204));
    painter.drawRoundedRect(QRectF(QPointF(0, 0), bezel.size()), 10, 10);
    painter.end();

    ASSERT_EQ(drawn.size(), expected.size());
    int worst = 0;
    for (int y = 0; y < drawn.height(); ++y)
      for (int x = 0; x < drawn.width(); ++x) {
        const QRgb a = drawn.pixel(x, y), b = expected.pixel(x, y);
        worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
      }
    EXPECT_LE(worst, 2) << "the largest difference of a channel";
  }
}

// What lies under a HUD hears of a press, a move, a release and a turn of the wheel only where the
// HUD lets them through: a toast and a mark that hides itself only inform, every other HUD takes them.
TEST(ProgressHUD, OnlyAHudThatOnlyInformsLetsTouchesThroughToTheViewUnderIt) {
  struct Recorder : QWidget {
    using QWidget::QWidget;
    QList<QEvent::Type> heard;
    bool event(QEvent* event) override {
      switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease:
        case QEvent::Wheel:
          heard << event->type();
          event->accept();
          return true;
        default:
          return QWidget::event(event);
      }
    }
  };
  const struct Case {
    const char* name;
    ProgressHUDMode mode;
    bool holdsScreen;
    // Told to hide after a delay, as a toast, an error mark or a save's answer is.
    bool hidesItself;
    bool passes;
  } cases[] = {
      {"a toast", ProgressHUDModeText, false, true, true},
      {"a text HUD that holds its screen", ProgressHUDModeText, true, false, false},
      {"a spinner", ProgressHUDModeIndeterminate, false, false, false},
      {"a spinner told to hide after a delay", ProgressHUDModeIndeterminate, false, true, false},
      {"a spinner that holds its screen", ProgressHUDModeIndeterminate, true, false, false},
      {"a mark with a label that waits to be hidden", ProgressHUDModeCustomView, false, false, false},
      {"a mark with a label that hides itself", ProgressHUDModeCustomView, false, true, true},
      {"a mark that hides itself but holds its screen", ProgressHUDModeCustomView, true, true, false},
  };
  const QList<QEvent::Type> all = {QEvent::MouseButtonPress, QEvent::MouseMove, QEvent::MouseButtonRelease, QEvent::Wheel};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HudOnAView view({300, 400});
    ScreenFixture& screen = view.screen;
    Recorder under(&view.host);
    under.setGeometry(view.host.rect());
    under.show();
    // As a toast is made: shown first, then told what it is.
    view.hud->show(false);
    view.hud->setMode(c.mode);
    view.hud->setHoldsScreen(c.holdsScreen);
    view.hud->setDetailsLabelText(QStringLiteral("网络不给力，请稍后再试"));
    if (c.hidesItself) view.hud->hide(true, 1.5);
    const QPoint middle = view.hud->bezelRect().center();
    screen.press(&view.host, middle);
    screen.move(&view.host, middle + QPoint(3, 0));
    screen.release(&view.host, middle + QPoint(3, 0));
    screen.wheel(&view.host, middle, QPoint(0, -120));
    EXPECT_EQ(under.heard, c.passes ? all : QList<QEvent::Type>{});
  }
}

// A HUD over a view and a widget that fills the view under it.
struct HudOverAWidget : HudOnAView {
  QWidget* under = new QWidget(&host);
  HudOverAWidget() : HudOnAView({300, 400}) {
    under->setGeometry(host.rect());
    under->show();
  }
};

// A HUD that stops holding its screen turns into a toast that lets touches through, and a toast that
// becomes a spinner takes them again.
TEST(ProgressHUD, ChangingWhatItIsDecidesAgain) {
  HudOverAWidget view;
  QWidget* under = view.under;
  ProgressHUD* hud = view.hud;
  hud->setHoldsScreen(true);
  hud->setMode(ProgressHUDModeText);
  hud->show(false);
  QPoint middle = hud->bezelRect().center();
  EXPECT_EQ(view.screen.target(&view.host, middle), hud);
  hud->setHoldsScreen(false);
  middle = hud->bezelRect().center();
  EXPECT_EQ(view.screen.target(&view.host, middle), under);
  hud->setMode(ProgressHUDModeIndeterminate);
  middle = hud->bezelRect().center();
  EXPECT_EQ(view.screen.target(&view.host, middle), hud);
}

// A mark told to hide itself lets touches through until it has gone, its fade-out included; shown
// again before its time, it waits to be hidden once more and takes them.
TEST(ProgressHUD, AMarkLetsTouchesThroughFromItsTimedHideUntilItIsShownAgain) {
  HudOverAWidget view;
  QWidget* under = view.under;
  ProgressHUD* hud = view.hud;
  hud->setCustomView(new QWidget);
  hud->setMode(ProgressHUDModeCustomView);
  hud->show(true);
  // Whether a press in the middle of the box, on the mark, reaches the view under the HUD.
  const auto reachesUnder = [&view, hud, under] {
    QPoint middle = hud->bezelRect().center();
    return view.screen.target(&view.host, middle) == under;
  };
  EXPECT_FALSE(reachesUnder()) << "waiting to be hidden";
  hud->hide(true, 1.5);
  EXPECT_TRUE(reachesUnder());
  view.screen.advance(1500 + qint64(ProgressHUD::kFadeDuration * 1000) / 2);
  ASSERT_TRUE(hud->isVisible()) << "fading out";
  EXPECT_TRUE(reachesUnder()) << "while it fades out";

  hud->show(false);
  EXPECT_FALSE(reachesUnder()) << "shown again";
  view.screen.advance(3000);
  EXPECT_TRUE(hud->isVisible()) << "its timed hide dropped";
}

}  // namespace

namespace {

// A message as the app makes one: shown, told what it is, and told to hide itself. A toast is text
// alone; a mark is a custom view with its label.
ProgressHUD* showMessage(QWidget* on, ProgressHUDMode mode, const QString& text, double hideAfterSeconds = 1.5) {
  auto* hud = ProgressHUD::showHUDAddedTo(on, true);
  hud->setMode(mode);
  if (mode == ProgressHUDModeCustomView) hud->setCustomView(new QWidget);
  hud->setLabelText(text);
  hud->setRemoveFromSuperViewOnHide(true);
  hud->hide(true, hideAfterSeconds);
  return hud;
}

// Labels of the HUDs in sight in `root`, fading ones included.
QStringList hudsInSight(QWidget* root) {
  QStringList labels;
  for (ProgressHUD* hud : root->findChildren<ProgressHUD*>())
    if (hud->isVisible()) labels << hud->labelText();
  return labels;
}

}  // namespace

// One message at a time in a window: a message that comes while another still shows, or fades out,
// takes its place at once, wherever in the window either lies. What is not a message (a spinner, a
// mark that waits to be hidden) stays, and so does a message in another window.
TEST(ProgressHUD, AMessageTakesThePlaceOfTheMessageStillShowingInItsWindow) {
  enum Where { OverTheWindow, OverTheView, InAnotherWindow };
  const struct Case {
    const char* name;
    Where where;
    ProgressHUDMode mode;
    bool hidesItself;
    qint64 newOneAfterMs;
    bool stays;
  } cases[] = {
      {"a toast over the window", OverTheWindow, ProgressHUDModeText, true, 500, false},
      {"a toast fading out", OverTheWindow, ProgressHUDModeText, true, 1600, false},
      {"a mark over the same view", OverTheView, ProgressHUDModeCustomView, true, 500, false},
      {"a mark fading out", OverTheView, ProgressHUDModeCustomView, true, 1600, false},
      {"a spinner", OverTheView, ProgressHUDModeIndeterminate, false, 500, true},
      {"a mark that waits to be hidden", OverTheView, ProgressHUDModeCustomView, false, 500, true},
      {"a toast in another window", InAnotherWindow, ProgressHUDModeText, true, 500, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HudOnAView view({300, 400});
    QWidget otherWindow;
    otherWindow.resize(300, 400);
    otherWindow.show();
    QWidget* on = c.where == OverTheWindow ? static_cast<QWidget*>(&view.screen.window())
                  : c.where == OverTheView ? &view.host
                                           : &otherWindow;
    ProgressHUD* earlier = nullptr;
    if (c.hidesItself) {
      earlier = showMessage(on, c.mode, QStringLiteral("earlier"));
    } else {
      earlier = ProgressHUD::showHUDAddedTo(on, true);
      earlier->setMode(c.mode);
      if (c.mode == ProgressHUDModeCustomView) earlier->setCustomView(new QWidget);
      earlier->setLabelText(QStringLiteral("earlier"));
    }
    view.screen.advance(c.newOneAfterMs);
    ASSERT_TRUE(earlier->isVisible());

    showMessage(&view.host, ProgressHUDModeCustomView, QStringLiteral("later"));
    const QStringList expected = c.stays && c.where != InAnotherWindow ? QStringList{"earlier", "later"} : QStringList{"later"};
    QStringList shown = hudsInSight(&view.screen.window());
    shown.sort();
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(earlier->isVisible(), c.stays);
    view.screen.advance(2000);
    EXPECT_EQ(hudsInSight(&view.screen.window()), c.stays && c.where != InAnotherWindow ? QStringList{"earlier"} : QStringList{})
        << "the later one has gone in its time";
  }
}

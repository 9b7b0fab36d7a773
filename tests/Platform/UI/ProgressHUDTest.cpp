#include "support/MessageReading/MessageReading.h"
#include "support/ScreenFixture/ScreenFixture.h"

#include "Platform/UI/ProgressHUD.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>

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

// A message as the app makes one: shown, told what it is and what it answers, and told to hide
// itself. A toast is text alone; a mark is a custom view with its label.
ProgressHUD* showMessage(QWidget* on, ProgressHUDMode mode, const QString& text, const QString& key = QString(),
                         double hideAfterSeconds = 1.5) {
  auto* hud = ProgressHUD::showHUDAddedTo(on, true);
  hud->setMode(mode);
  if (mode == ProgressHUDModeCustomView) hud->setCustomView(new QWidget);
  hud->setLabelText(text);
  hud->setRemoveFromSuperViewOnHide(true);
  hud->setMessageKey(key);
  hud->hide(true, hideAfterSeconds);
  return hud;
}

// Labels of the HUDs in sight in `root`, fading ones included.
QStringList hudsInSight(QWidget* root) {
  QStringList labels;
  for (ProgressHUD* hud : root->findChildren<ProgressHUD*>())
    if (hud->isVisible()) labels << hud->labelText();
  labels.sort();
  return labels;
}

// A screen's view over the whole host in the window, and a second window.
struct MessagesInTwoWindows : HudOnAView {
  QWidget otherWindow;
  QWidget* page = new QWidget(&host);
  MessagesInTwoWindows() : HudOnAView({300, 400}) {
    otherWindow.resize(300, 400);
    otherWindow.show();
    page->setGeometry(host.rect());
    page->show();
  }
};

// A message in sight for its whole 1.5 s is read for all of it but its fade-in.
constexpr qint64 kWholeTimeReadMs = 1500 - qint64(ProgressHUD::kFadeDuration * 1000);

}  // namespace

// Messages take turns in a window. A newer message that answers what one in sight (or fading out)
// answers, by its key, takes its place at once; any other waits until the one in sight has gone and
// is then read for its whole time, never over another. What is not a message (a spinner, a mark
// that waits to be hidden) neither goes nor makes one wait, and another window has turns of its own.
TEST(ProgressHUD, AMessageTakesThePlaceOfTheOneWithItsKeyAndWaitsBehindAnyOther) {
  enum Where { OverTheWindow, OverTheView, InAnotherWindow };
  enum Outcome { Replaces, Waits, ShowsBeside };
  const struct Case {
    const char* name;
    Where where;
    ProgressHUDMode mode;
    bool hidesItself;
    const char* earlierKey;
    const char* laterKey;
    qint64 newOneAfterMs;
    Outcome outcome;
  } cases[] = {
      {"a toast with the same key", OverTheWindow, ProgressHUDModeText, true, "login", "login", 500, Replaces},
      {"a toast with the same key fading out", OverTheWindow, ProgressHUDModeText, true, "login", "login", 1600, Replaces},
      {"a mark with the same key over the same view", OverTheView, ProgressHUDModeCustomView, true, "login", "login", 500,
       Replaces},
      {"a toast with another key", OverTheWindow, ProgressHUDModeText, true, "posts", "pinned", 500, Waits},
      {"a toast with a key, the newer without", OverTheWindow, ProgressHUDModeText, true, "login", "", 500, Waits},
      {"a mark, neither with a key", OverTheView, ProgressHUDModeCustomView, true, "", "", 500, Waits},
      {"a toast fading out, neither with a key", OverTheWindow, ProgressHUDModeText, true, "", "", 1600, Waits},
      {"a spinner", OverTheView, ProgressHUDModeIndeterminate, false, "login", "login", 500, ShowsBeside},
      {"a mark that waits to be hidden", OverTheView, ProgressHUDModeCustomView, false, "login", "login", 500, ShowsBeside},
      {"a toast with the same key in another window", InAnotherWindow, ProgressHUDModeText, true, "login", "login", 500,
       ShowsBeside},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MessagesInTwoWindows view;
    QWidget* on = c.where == OverTheWindow ? static_cast<QWidget*>(&view.screen.window())
                  : c.where == OverTheView ? &view.host
                                           : &view.otherWindow;
    QPointer<ProgressHUD> earlier;
    if (c.hidesItself) {
      earlier = showMessage(on, c.mode, QStringLiteral("earlier"), QString::fromLatin1(c.earlierKey));
    } else {
      earlier = ProgressHUD::showHUDAddedTo(on, true);
      earlier->setMode(c.mode);
      if (c.mode == ProgressHUDModeCustomView) earlier->setCustomView(new QWidget);
      earlier->setLabelText(QStringLiteral("earlier"));
      earlier->setMessageKey(QString::fromLatin1(c.earlierKey));
    }
    view.screen.advance(c.newOneAfterMs);
    ASSERT_TRUE(earlier->isVisible());

    MessageReading reading(view.screen);
    ProgressHUD* later = showMessage(&view.host, ProgressHUDModeCustomView, QStringLiteral("later"), QString::fromLatin1(c.laterKey));
    const bool earlierInThisWindow = c.where != InAnotherWindow;
    switch (c.outcome) {
      case Replaces:
        EXPECT_EQ(hudsInSight(&view.screen.window()), QStringList{"later"});
        EXPECT_TRUE(!earlier || !earlier->isVisible()) << "the earlier one went at once";
        break;
      case Waits:
        EXPECT_EQ(hudsInSight(&view.screen.window()), QStringList{"earlier"});
        EXPECT_FALSE(later->isShowing()) << "out of sight until its turn";
        break;
      case ShowsBeside:
        EXPECT_EQ(hudsInSight(&view.screen.window()), earlierInThisWindow ? QStringList({"earlier", "later"}) : QStringList{"later"});
        EXPECT_TRUE(earlier->isVisible());
        break;
    }
    reading.advance(4000);
    // Beside a mark in the same window the later one lies over it, as over a spinner: no message read.
    if (c.outcome != ShowsBeside || !earlierInThisWindow)
      EXPECT_GE(reading.readableMs(QStringLiteral("later")), kWholeTimeReadMs) << "read for its whole time";
    if (c.outcome != ShowsBeside) EXPECT_EQ(reading.looksWithMessagesOverEachOther(), 0);
    const bool earlierStays = !c.hidesItself;
    EXPECT_EQ(hudsInSight(&view.screen.window()), earlierStays && earlierInThisWindow ? QStringList{"earlier"} : QStringList{})
        << "the later one has gone in its time";
  }
}

// A message's turn comes when the one before it has gone, however that went: its time ended, it was
// hidden at once, or its view was destroyed under it.
TEST(ProgressHUD, TheNextMessageShowsOnceTheOneInSightHasGoneHoweverItWent) {
  enum Going { ItsTimeEnds, HiddenAtOnce, ItsViewDestroyed };
  const struct Case {
    const char* name;
    Going going;
  } cases[] = {{"its time ends", ItsTimeEnds}, {"hidden at once", HiddenAtOnce}, {"its view destroyed", ItsViewDestroyed}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MessagesInTwoWindows view;
    QWidget* page = view.page;
    QPointer<ProgressHUD> first = showMessage(page, ProgressHUDModeCustomView, QStringLiteral("first"));
    showMessage(&view.screen.window(), ProgressHUDModeText, QStringLiteral("next"));
    view.screen.advance(400);
    ASSERT_EQ(hudsInSight(&view.screen.window()), QStringList{"first"});
    switch (c.going) {
      case ItsTimeEnds:
        view.screen.advance(1500 + qint64(ProgressHUD::kFadeDuration * 1000) - 400 - 1);
        EXPECT_EQ(hudsInSight(&view.screen.window()), QStringList{"first"}) << "fading out";
        break;
      case HiddenAtOnce:
        first->hide(false);
        break;
      case ItsViewDestroyed:
        delete page;
        break;
    }
    view.screen.advance(1);
    EXPECT_EQ(hudsInSight(&view.screen.window()), QStringList{"next"});
  }
}

// A waiting message whose view no longer shows in its window when its turn comes (its screen was
// covered or left, or destroyed) goes unseen, its completion run, and never shows over what is there
// now; the message behind it takes the turn.
TEST(ProgressHUD, AWaitingMessageWhoseViewHasGoneGoesUnseen) {
  enum Gone { Hidden, MovedToAnotherWindow, Destroyed };
  const struct Case {
    const char* name;
    Gone gone;
  } cases[] = {{"its screen covered", Hidden}, {"its view moved to another window", MovedToAnotherWindow}, {"its view destroyed", Destroyed}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MessagesInTwoWindows view;
    QWidget* page = view.page;
    showMessage(&view.screen.window(), ProgressHUDModeText, QStringLiteral("first"));
    QPointer<ProgressHUD> onThePage = showMessage(page, ProgressHUDModeCustomView, QStringLiteral("on the page"));
    int completions = 0;
    onThePage->setCompletionBlock([&completions] { ++completions; });
    showMessage(&view.screen.window(), ProgressHUDModeText, QStringLiteral("last"));
    view.screen.advance(500);
    if (c.gone == Hidden) page->hide();
    if (c.gone == MovedToAnotherWindow) page->setParent(&view.otherWindow);
    if (c.gone == Destroyed) delete page;

    MessageReading reading(view.screen);
    reading.advance(1500 + qint64(ProgressHUD::kFadeDuration * 1000) - 500);
    EXPECT_EQ(hudsInSight(&view.screen.window()), QStringList{"last"}) << "the turn passed on as the first went";
    EXPECT_TRUE(hudsInSight(&view.otherWindow).isEmpty()) << "nothing of it shows in the other window";
    reading.advance(3000);
    EXPECT_EQ(reading.readableMs(QStringLiteral("on the page")), 0);
    EXPECT_GE(reading.readableMs(QStringLiteral("last")), kWholeTimeReadMs);
    EXPECT_EQ(reading.looksWithMessagesOverEachOther(), 0);
    EXPECT_FALSE(onThePage) << "removed";
    EXPECT_EQ(completions, c.gone == Destroyed ? 0 : 1);
  }
}

// Once its hiding has begun a HUD's work has ended: while it fades out a press reaches the view
// under it, whatever it was (a second tap right after a refusal is not lost).
TEST(ProgressHUD, AHudLetsPressesThroughOnceItsHidingHasBegun) {
  const struct Case {
    const char* name;
    ProgressHUDMode mode;
    bool holdsScreen;
    double hidesAfterSeconds;  // 0: hidden at once
  } cases[] = {
      {"a spinner", ProgressHUDModeIndeterminate, false, 0},
      {"a spinner told to hide after a delay", ProgressHUDModeIndeterminate, false, 1},
      {"a mark that waits to be hidden", ProgressHUDModeCustomView, false, 0},
      {"a HUD that holds its screen", ProgressHUDModeText, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HudOverAWidget view;
    ProgressHUD* hud = view.hud;
    hud->setMode(c.mode);
    hud->setHoldsScreen(c.holdsScreen);
    hud->show(false);
    const auto reachesUnder = [&view, hud] {
      QPoint middle = hud->bezelRect().center();
      return view.screen.target(&view.host, middle) == view.under;
    };
    ASSERT_FALSE(reachesUnder()) << "while its work goes on";
    if (c.hidesAfterSeconds > 0) {
      hud->hide(true, c.hidesAfterSeconds);
      EXPECT_FALSE(reachesUnder()) << "its work is not over yet";
      view.screen.advance(qRound64(c.hidesAfterSeconds * 1000));
    } else {
      hud->hide(true);
    }
    view.screen.advance(qint64(ProgressHUD::kFadeDuration * 1000) / 2);
    ASSERT_TRUE(hud->isVisible()) << "fading out";
    EXPECT_TRUE(reachesUnder());
  }
}

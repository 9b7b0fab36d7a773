#pragma once

#include "Platform/Runtime/VirtualScheduler.h"
#include "Platform/UI/Window.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <ostream>

// Readable QString values in test failure messages.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

class ViewController;

// A phone window on screen (offscreen platform) with virtual time: tests drive real widgets with
// synthesized mouse events and move animations and timers on by advancing the clock.
class ScreenFixture {
 public:
  ScreenFixture();
  ~ScreenFixture();

  ScopedVirtualScheduler& clock() { return *clock_; }
  Window& window() { return *window_; }
  void advance(qint64 ms) { clock_->advance(ms); }
  // One turn of a wait on real work (a server's answers): handles what arrived, for up to 10 ms,
  // and moves the clock on by the real time since it last moved (`pace` measures it), at most
  // kLongestTurnMs, and answers how far it moved. Never further than the real time: a turn shorter
  // than a millisecond leaves the clock where it is and its time to the next turn, so that a wait
  // on something that does not come never reaches a time-out on the clock before the real time
  // has passed. On a loaded machine one turn can take seconds; a clock that jumped by them would
  // skip past what shows only for a while, a toast's three seconds.
  qint64 waitTurn(QElapsedTimer& pace);
  static constexpr qint64 kLongestTurnMs = 100;

  // Presses and releases at `point` of `widget` (the widget under the point receives it).
  void tap(QWidget* widget, QPoint point);
  // Clicks at `point` of `widget` as the system delivers a click: through the window's native
  // window, so that the widget under the point also takes the focus as its policy says (a tap's
  // events go to the widget alone and move no focus): a click into a browser's page gives it the keys.
  void click(QWidget* widget, QPoint point);
  // A desktop user's double click at `point` of `widget`: two clicks through the window's QWindow,
  // as the platform delivers them, the second pressed `gapMs` after the first on the virtual clock
  // and by the events' timestamps, so that Qt turns a quick second press into a double-click event
  // for whatever widget lies under the point by then. `betweenClicks`, when given, runs after the gap
  // and before the second click: what comes in between on a fast machine (a local server's answer,
  // waited for); the second press is still stamped `gapMs` after the first.
  void doubleClick(QWidget* widget, QPoint point, qint64 gapMs = 50, const std::function<void()>& betweenClicks = {});
  // `count` such clicks, each pressed `gapMs` after the one before: Qt reads the second as a double
  // click and a third as a plain press again. `betweenClicks` runs in every gap.
  void clicks(QWidget* widget, QPoint point, int count, qint64 gapMs = 50, const std::function<void()>& betweenClicks = {});
  // Presses and releases Esc as a person does: on the focused widget of the window (the window
  // itself when the focus is elsewhere), from where an unhandled key climbs to the window, with the
  // text a keyboard gives it (a control character). Answers whether any widget took the press.
  bool pressEscape();
  // Presses at `from`, moves in `steps` equal steps to `to`, `stepMs` of virtual time apart, and
  // releases there (unless `release` is false).
  void drag(QWidget* widget, QPoint from, QPoint to, int steps = 10, qint64 stepMs = 16, bool release = true);
  void press(QWidget* widget, QPoint point);
  void move(QWidget* widget, QPoint point);
  void release(QWidget* widget, QPoint point);
  // Turns a mouse wheel (angleDelta, eighths of a degree: 120 a notch) or strokes a touchpad
  // (pixelDelta as well; `phase` for a touchpad that marks its strokes) over `point`; the widget
  // under it gets the event first, as on screen. Answers whether some widget took it.
  bool wheel(QWidget* widget, QPoint point, QPoint angleDelta, QPoint pixelDelta = {},
             Qt::KeyboardModifiers modifiers = Qt::NoModifier, Qt::ScrollPhase phase = Qt::NoScrollPhase);

  // Presses and releases `key` as a keyboard does: the window's focused widget gets it first, then
  // the views it lies in, up to the window; with no focused widget, the window. Printable keys and
  // Esc carry the text a keyboard gives them. Answers whether some widget took the press.
  bool pressKey(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

  // Renders the window to a PNG in the test artefacts folder (at the device scale the test main
  // sets: 2) and answers its path.
  QString saveScreenshot(const QString& name);

  // The widget a press at `point` of `widget` reaches (the window's child under it, or the window);
  // `point` becomes that widget's own.
  QWidget* target(QWidget* widget, QPoint& point) const;

 private:
  void send(QEvent::Type type, QWidget* widget, QPoint point);

  std::unique_ptr<ScopedVirtualScheduler> clock_;
  std::unique_ptr<Window> window_;
  QPointer<QWidget> grabbed_;
  quint64 timestamp_ = 0;
};

// Collects log lines while it lives.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  QStringList lines;
};

#pragma once

#include "support/LayoutPassCounter/LayoutPassCounter.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

class QWidget;
class SampleServer;
class ScreenFixture;
class Window;

// What a window does while it should be at rest, counted while the probe lives: the kit's layout
// passes of the screens in it (LayoutPassCounter), the layout requests and resizes of its widgets
// (what starts those passes, Qt's layouts and the tables' rows) and their paints.
// Left out is what moves because it is asked to: a spinner that turns (something loads) and the
// widgets a screen keeps moving on purpose (a quiz's countdown, a playing voice's level strip:
// allowMotionOf). A paint pass (one update of the window) that paints one of them is theirs,
// whatever else it paints (a panel drawn through a layer repaints whole, the screen below shows
// through); so is a layout request of one of them or of its parent (a text that changes asks its
// parent to lay it out), and a layout pass of the screen whose view that parent is.
class RestProbe : public QObject {
 public:
  explicit RestProbe(Window& window);
  ~RestProbe() override;
  RestProbe(const RestProbe&) = delete;
  RestProbe& operator=(const RestProbe&) = delete;

  void allowMotionOf(QWidget* widget) { allowed_ << widget; }

  int layouts() const { return layouts_; }
  int paints() const { return paints_ + (pass_.motion ? 0 : pass_.paints); }
  // Empty when nothing was counted; else the counts and the widgets they came from, most first.
  QString summary() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Pass {
    int paints = 0;
    bool motion = false;
    QMap<QString, int> seen;
  };
  QList<QWidget*> moving() const;
  bool countsPassOf(ViewController* controller);
  // Adds the paint pass under way to the counts unless it was a motion's; a new one begins.
  void endPass();

  QPointer<Window> window_;
  QList<QPointer<QWidget>> allowed_;
  int layouts_ = 0;
  int paints_ = 0;
  QMap<QString, int> seen_;  // "paint of Label in DetailViewController" -> count
  Pass pass_;
  std::optional<LayoutPassCounter> passes_;
};

// Runs the screen until it could be at rest: its answers and pictures are in (what loads in sight
// is waited for in real time, as settleUntilNothingLoads does) and the workers have finished what
// they decode; then `minMs` of its clock pass a frame at a time, so that showing animations and
// delayed steps end, and the toasts that showing brought go. Round after round until a round ends
// with nothing loading. Empty when it got there; what still loads after the hang guard otherwise.
QString settleForRest(ScreenFixture& screen, SampleServer& server, qint64 minMs = 1000);

// Watches the window of `screen` for `ms` of virtual time, a frame at a time, with the event loop
// turning between frames as it does in the running app: empty when the window rested (no layout,
// no paint); else what it did (RestProbe::summary()). `moving`: what the screen keeps moving on
// purpose (RestProbe::allowMotionOf). A carousel advances by itself because it is asked to: its
// next step is held back until the watch is over (a step under way ends first).
QString restlessnessOver(ScreenFixture& screen, qint64 ms = 2000, const QList<QWidget*>& moving = {});

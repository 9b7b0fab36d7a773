#include "Platform/UI/FirstFrame.h"

#include "Platform/Runtime/Scheduler.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace {

// Watches every paint until one lands in the window (a window whose screens cover it whole does
// not paint itself, only its children do), then every paint after it, until the window settles.
class FirstPaintWatcher : public QObject {
 public:
  FirstPaintWatcher(QWidget* window, std::function<void()> work) : window_(window), work_(std::move(work)) {
    connect(window, &QObject::destroyed, this, &FirstPaintWatcher::stop);
    qApp->installEventFilter(this);
  }
  ~FirstPaintWatcher() override { cancelTimers(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Paint || !watched->isWidgetType() || !window_ ||
        static_cast<QWidget*>(watched)->window() != window_)
      return false;
    Scheduler& scheduler = Scheduler::current();
    if (!latest_) latest_ = scheduler.schedule(FirstFrame::kLatestMs, [this] { run(); });
    // The frames that follow the first at once (the rest of the screen laid out, a first tap's
    // screen, an opening animation) come before the work: it waits for a pause in the painting.
    // A pass paints many widgets within the same moment: the wait starts again once per moment.
    if (settled_ && scheduler.nowMs() == lastPaintMs_) return false;
    lastPaintMs_ = scheduler.nowMs();
    Scheduler::cancelAnywhere(settled_);
    settled_ = scheduler.schedule(FirstFrame::kSettleMs, [this] { run(); });
    return false;
  }

 private:
  void run() {
    auto work = std::move(work_);
    stop();
    if (work) work();
  }
  void stop() {
    qApp->removeEventFilter(this);
    cancelTimers();
    work_ = nullptr;
    deleteLater();
  }
  void cancelTimers() {
    Scheduler::cancelAnywhere(settled_);
    Scheduler::cancelAnywhere(latest_);
    settled_ = latest_ = 0;
  }

  QPointer<QWidget> window_;
  std::function<void()> work_;
  Scheduler::TimerId settled_ = 0;
  Scheduler::TimerId latest_ = 0;
  qint64 lastPaintMs_ = 0;
};

}  // namespace

void FirstFrame::afterDrawn(QWidget* window, std::function<void()> work) {
  if (!window || !work) return;
  new FirstPaintWatcher(window, std::move(work));
}

#include "Platform/UI/FirstFrame.h"

#include "Platform/Runtime/MainQueue.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace {

// Watches every paint until one lands in the window: a window whose screens cover it whole does
// not paint itself, only its children do.
class FirstPaintWatcher : public QObject {
 public:
  FirstPaintWatcher(QWidget* window, std::function<void()> work) : window_(window), work_(std::move(work)) {
    connect(window, &QObject::destroyed, this, &QObject::deleteLater);
    qApp->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!work_ || event->type() != QEvent::Paint || !watched->isWidgetType() || !window_ ||
        static_cast<QWidget*>(watched)->window() != window_)
      return false;
    qApp->removeEventFilter(this);
    // The pass goes on painting the window's other widgets and flushes them in this turn.
    MainQueue::async(std::move(work_));
    work_ = nullptr;
    deleteLater();
    return false;
  }

 private:
  QPointer<QWidget> window_;
  std::function<void()> work_;
};

}  // namespace

void FirstFrame::afterDrawn(QWidget* window, std::function<void()> work) {
  if (!window || !work) return;
  new FirstPaintWatcher(window, std::move(work));
}

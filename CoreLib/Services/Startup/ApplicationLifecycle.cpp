#include "ApplicationLifecycle.h"

#include "Platform/Runtime/NotificationCenter.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QWindow>

namespace ApplicationLifecycle {

namespace {

void post(const QString& name) { NotificationCenter::defaultCenter().postNotification(Notification{name, nullptr, {}}); }

// Whether some top-level window of the app is shown and not minimised. Pop-ups and tool tips only
// come and go with a window that is, so they do not count.
bool anyWindowOnScreen() {
  for (QWindow* w : QGuiApplication::topLevelWindows()) {
    const Qt::WindowType type = w->type();
    if (type == Qt::Popup || type == Qt::ToolTip) continue;
    if (w->isVisible() && !(w->windowStates() & Qt::WindowMinimized)) return true;
  }
  return false;
}

// The one place that tells when the app goes to the background and comes back. The platform's
// application state cannot tell it (under X11 a hidden or minimised window only makes the app
// inactive), so it looks at the windows themselves each time one is shown, hidden or changes state.
class BackgroundDetector : public QObject {
 public:
  explicit BackgroundDetector(QObject* parent) : QObject(parent) { update(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    // Every object's events pass here, also those of the browser's objects, which are built without
    // type information: only the three events it waits for make it look at the object.
    if (type != QEvent::Show && type != QEvent::Hide && type != QEvent::WindowStateChange)
      return QObject::eventFilter(watched, event);
    // A window's own events, and the state change a widget gets at once: its window hears of a
    // state change only when the platform confirms it, after the window's state already changed.
    if (watched->isWindowType() || (watched->isWidgetType() && type == QEvent::WindowStateChange)) update();
    return QObject::eventFilter(watched, event);
  }

 private:
  void update() {
    if (anyWindowOnScreen()) {
      everOnScreen_ = true;
      if (!inBackground_) return;
      inBackground_ = false;
      post(UIApplicationWillEnterForegroundNotification);
    } else if (everOnScreen_ && !inBackground_) {  // windows made but not shown yet are no background
      inBackground_ = true;
      post(UIApplicationDidEnterBackgroundNotification);
    }
  }

  bool everOnScreen_ = false;
  bool inBackground_ = false;
};

}  // namespace

void install() {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app || app->property("starfanLifecycleInstalled").toBool()) return;
  app->setProperty("starfanLifecycleInstalled", true);

  QObject::connect(app, &QCoreApplication::aboutToQuit, app, [] { post(UIApplicationWillTerminateNotification); });

  if (qobject_cast<QGuiApplication*>(app)) app->installEventFilter(new BackgroundDetector(app));
}

}  // namespace ApplicationLifecycle

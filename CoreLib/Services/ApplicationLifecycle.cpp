/*
 * Turns Qt's application signals into the app's own lifecycle notifications. install() needs an
 * existing application object and does nothing without one. Quitting is reported for any
 * application, background and foreground changes only for a GUI one.
 */
#include "ApplicationLifecycle.h"

#include "Platform/Runtime/NotificationCenter.h"

#include <QCoreApplication>
#include <QGuiApplication>

namespace ApplicationLifecycle {

namespace {

void post(const QString& name) { NotificationCenter::defaultCenter().postNotification(Notification{name, nullptr, {}}); }

}  // namespace

void install() {
  QCoreApplication* app = QCoreApplication::instance();
  // The property marks the application as connected, so a second call cannot make each
  // notification post twice.
  if (!app || app->property("starfanLifecycleInstalled").toBool()) return;
  app->setProperty("starfanLifecycleInstalled", true);

  QObject::connect(app, &QCoreApplication::aboutToQuit, app, [] { post(UIApplicationWillTerminateNotification); });

  auto* gui = qobject_cast<QGuiApplication*>(app);
  if (!gui) return;
  // Shared with the handler, which outlives this call. Hidden followed by Suspended posts once,
  // and Active posts only after a background report, so not at first start.
  auto inBackground = std::make_shared<bool>(false);
  QObject::connect(gui, &QGuiApplication::applicationStateChanged, gui, [inBackground](Qt::ApplicationState state) {
    const bool hidden = state == Qt::ApplicationHidden || state == Qt::ApplicationSuspended;
    if (hidden && !*inBackground) {
      *inBackground = true;
      post(UIApplicationDidEnterBackgroundNotification);
    } else if (state == Qt::ApplicationActive && *inBackground) {
      *inBackground = false;
      post(UIApplicationWillEnterForegroundNotification);
    }
  });
}

}  // namespace ApplicationLifecycle

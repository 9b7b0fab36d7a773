#pragma once

#include <QString>

// The application's life-cycle moments, posted on the default notification centre (no sender, no
// user info). On the desktop "entering the background" is the moment the last top-level window of
// the app that was on screen is hidden or minimised, "entering the foreground" the moment one is
// shown or restored again (each posted once per change), and "terminating" is the application
// quitting.
namespace ApplicationLifecycle {

inline const QString UIApplicationDidReceiveMemoryWarningNotification =
    QStringLiteral("UIApplicationDidReceiveMemoryWarningNotification");
inline const QString UIApplicationDidEnterBackgroundNotification =
    QStringLiteral("UIApplicationDidEnterBackgroundNotification");
inline const QString UIApplicationWillEnterForegroundNotification =
    QStringLiteral("UIApplicationWillEnterForegroundNotification");
inline const QString UIApplicationWillTerminateNotification =
    QStringLiteral("UIApplicationWillTerminateNotification");

// Starts posting the notifications above from the windows' showing, hiding and state changes and
// from the application's quitting. Safe to call more than once; needs a QCoreApplication
// (background moments need a QGuiApplication).
void install();

}  // namespace ApplicationLifecycle

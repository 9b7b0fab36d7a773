#pragma once

#include <QString>

// The application's life-cycle moments, posted on the default notification centre. On the desktop
// "entering the background" is every window of the app hidden or minimised, and "terminating" is
// the application quitting.
namespace ApplicationLifecycle {

inline const QString UIApplicationDidReceiveMemoryWarningNotification =
    QStringLiteral("UIApplicationDidReceiveMemoryWarningNotification");
inline const QString UIApplicationDidEnterBackgroundNotification =
    QStringLiteral("UIApplicationDidEnterBackgroundNotification");
inline const QString UIApplicationWillEnterForegroundNotification =
    QStringLiteral("UIApplicationWillEnterForegroundNotification");
inline const QString UIApplicationWillTerminateNotification =
    QStringLiteral("UIApplicationWillTerminateNotification");

// Starts posting the notifications above from the running application's state changes and its
// quitting. Safe to call more than once; needs a QCoreApplication (background moments need a
// QGuiApplication).
void install();

}  // namespace ApplicationLifecycle

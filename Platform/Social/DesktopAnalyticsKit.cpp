/*
 * Turns analytics calls into log lines: a session start writes the app key and report policy, and
 * page views write separate begin and end lines that nothing here pairs or times.
 */
#include "Platform/Social/DesktopAnalyticsKit.h"

#include "Platform/Runtime/Log.h"

void DesktopAnalyticsKit::startWithConfigure(const Configuration& configuration) {
  Log::line(QStringLiteral("analytics kit: session with app key %1, report policy %2")
                .arg(configuration.appKey)
                .arg(configuration.reportPolicy));
}

void DesktopAnalyticsKit::beginLogPageView(const QString& pageName) {
  Log::line(QStringLiteral("analytics kit: page %1 begins").arg(pageName));
}

void DesktopAnalyticsKit::endLogPageView(const QString& pageName) {
  Log::line(QStringLiteral("analytics kit: page %1 ends").arg(pageName));
}

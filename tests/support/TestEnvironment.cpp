/*
 * Gives tests a fixed clock time and settings read from environment variables.
 */
#include "TestEnvironment.h"

#include <QDir>
#include <QStandardPaths>
#include <QTimeZone>

namespace TestEnvironment {

QDateTime pinnedNow() { return QDateTime(QDate(2025, 12, 12), QTime(9, 30), QTimeZone(QByteArrayLiteral("Asia/Shanghai"))); }

QString rootFolder() { return qEnvironmentVariable("TEST_ROOT_FOLDER"); }

QString artifactsFolder() {
  QString dir = qEnvironmentVariable("TEST_ARTIFACTS_DIR");
  // An unset or empty variable falls back to a folder under the system's temporary one.
  if (dir.isEmpty()) dir = QDir::temp().filePath("starfan-test-artifacts");
  QDir().mkpath(dir);
  return dir;
}

// Only the exact text "true" counts; "1" or "TRUE" does not.
bool browserMustStart() { return qEnvironmentVariable("CI") == QLatin1String("true"); }

}  // namespace TestEnvironment

#include "TestEnvironment.h"

#include <QDir>
#include <QStandardPaths>

namespace TestEnvironment {

QString rootFolder() { return qEnvironmentVariable("TEST_ROOT_FOLDER"); }

QString artifactsFolder() {
  QString dir = qEnvironmentVariable("TEST_ARTIFACTS_DIR");
  if (dir.isEmpty()) dir = QDir::temp().filePath("starfan-test-artifacts");
  QDir().mkpath(dir);
  return dir;
}

}  // namespace TestEnvironment

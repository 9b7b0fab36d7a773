#include "FuzzSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace {

int applicationArgc = 1;
char applicationName[] = "starfan-fuzz";
char* applicationArgv[] = {applicationName, nullptr};

}  // namespace

void FuzzSupport::fail(const char* what) {
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  std::abort();
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Removed when the process exits normally; folders are set before Qt reads them.
  static QTemporaryDir root;
  if (!root.isValid()) FuzzSupport::fail("no temporary directory");
  const QString base = root.path();
  qputenv("HOME", base.toUtf8());
  qputenv("XDG_DATA_HOME", (base + "/data").toUtf8());
  qputenv("XDG_CACHE_HOME", (base + "/cache").toUtf8());
  qputenv("XDG_CONFIG_HOME", (base + "/config").toUtf8());
  qputenv("QT_LOGGING_RULES", "*.debug=false");
  if (!QCoreApplication::instance()) {
    // Kept for the life of the process: parsing code may ask for the application's name and folders.
    new QCoreApplication(applicationArgc, applicationArgv);
    QCoreApplication::setOrganizationName("brimvale");
    QCoreApplication::setApplicationName("starfan");
  }
  return 0;
}

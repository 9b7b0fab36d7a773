#include "FuzzSupport.h"

#include "CoreLib/Models/Base/ClassInfo.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/DomainBeanHelper.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/DomainBeanRegistry.h"
#include "Platform/Runtime/Log.h"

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

const std::vector<FuzzSupport::ResponseOperation>& FuzzSupport::responseOperations() {
  static const std::vector<ResponseOperation> all = [] {
    std::vector<ResponseOperation> found;
    for (const QString& prefix : DomainBeanRegistry::prefixes()) {
      const DomainBeanOperation operation = *DomainBeanRegistry::operationByPrefix(prefix);
      const ClassInfo* respondClass = ClassInfo::classNamed(DomainBeanHelper(operation).netRespondBeanClass());
      if (respondClass && respondClass->canCreate()) {
        found.push_back({prefix, operation.path, operation.httpMethod, respondClass});
      }
    }
    // Fewer would mean the library's operations were not all linked in.
    if (found.size() < 20) fail("the operations are not all declared");
    return found;
  }();
  return all;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Removed when the process exits normally; folders are set before Qt reads them. In memory when
  // the system has a memory file system: a parser that writes (the answer cache's database drops
  // expired rows) then costs no disk sync per run.
  static QTemporaryDir root(QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm/starfan-fuzz-XXXXXX")
                                                                       : QDir::tempPath() + QStringLiteral("/starfan-fuzz-XXXXXX"));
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
  // Parsers log what they refuse; a line per run would cost more than the run and bury libFuzzer's report.
  Log::setSink([](const QString&) {});
  return 0;
}

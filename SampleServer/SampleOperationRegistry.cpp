/*
 * Registrars append operations to one shared list, which SampleServer's constructor copies.
 */
#include "SampleServer/SampleOperationRegistry.h"

std::vector<SampleOperationEntry>& SampleOperationRegistry::entries() {
  // Built on first call, so static registrars in different files may run in any order.
  static std::vector<SampleOperationEntry> all;
  return all;
}

SampleOperationRegistrar::SampleOperationRegistrar(const QString& path, SampleOperationHandler handler)
    : SampleOperationRegistrar(path, SampleDataAccess::Changes, std::move(handler)) {}

SampleOperationRegistrar::SampleOperationRegistrar(const QString& path, SampleDataAccess access,
                                                   SampleOperationHandler handler) {
  // Duplicate paths both stay here; the server's map keeps the later one.
  SampleOperationRegistry::entries().push_back({path, std::move(handler), access});
}

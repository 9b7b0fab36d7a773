#include "AppLibraryFile.h"

#include "Platform/Runtime/Log.h"

#include <dlfcn.h>

QString appLibraryFile() {
  // Any function of the app's own that no header defines lies in the library, never in a test.
  Dl_info info{};
  if (!dladdr(reinterpret_cast<void*>(&Log::line), &info) || !info.dli_fname) return {};
  return QString::fromLocal8Bit(info.dli_fname);
}

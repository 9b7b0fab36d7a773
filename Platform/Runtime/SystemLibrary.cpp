/*
 * Loads a versioned system library on construction and looks up its functions by name, ending the
 * process when either step fails.
 */
#include "Platform/Runtime/SystemLibrary.h"

SystemLibrary::SystemLibrary(const char* name, int version)
    : fileName_(QStringLiteral("lib%1.so.%2").arg(QLatin1String(name)).arg(version)),
      library_(QString::fromLatin1(name), version) {
  if (!library_.load())
    qFatal("The system library %s cannot be loaded: %s", qPrintable(fileName_), qPrintable(library_.errorString()));
}

QFunctionPointer SystemLibrary::require(const char* symbol) const {
  if (QFunctionPointer function = library_.resolve(symbol)) return function;
  // qFatal does not return, so a caller never receives a null function.
  qFatal("The system library %s has no function %s", qPrintable(fileName_), symbol);
}

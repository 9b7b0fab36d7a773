/*
 * Tries the app's own lib folder, then the bare file name, and takes the symbol from the first
 * candidate that loads. A candidate that fails to load leaves its reason and the search goes on;
 * require makes a final failure fatal.
 */
#include "Platform/Runtime/BackendLibrary.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>

QFunctionPointer BackendLibrary::resolve(const QString& name, const char* symbol, QString* errorOUT) {
  const QString fileName = QStringLiteral("lib%1.so").arg(name);
  QStringList candidates;
  if (QCoreApplication::instance())
    candidates << QCoreApplication::applicationDirPath() + QStringLiteral("/../lib/") + fileName;
  candidates << fileName;
  QString why;
  for (const QString& candidate : candidates) {
    if (candidate.contains(QLatin1Char('/')) && !QFileInfo::exists(candidate)) continue;
    // QLibrary's destructor does not unload, so the function returned outlives this local.
    QLibrary library(candidate);
    if (!library.load()) {
      why = library.errorString();
      continue;
    }
    if (QFunctionPointer function = library.resolve(symbol)) return function;
    why = QStringLiteral("%1 has no function %2").arg(candidate, QString::fromLatin1(symbol));
    // A loaded library without the symbol ends the search.
    break;
  }
  if (errorOUT) *errorOUT = why.isEmpty() ? QStringLiteral("%1 not found").arg(fileName) : why;
  return nullptr;
}

QFunctionPointer BackendLibrary::require(const QString& name, const char* symbol) {
  QString error;
  if (QFunctionPointer function = resolve(name, symbol, &error)) return function;
  qFatal("The app's library %s cannot be used: %s", qPrintable(name), qPrintable(error));
}

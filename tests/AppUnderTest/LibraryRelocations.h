#pragma once

#include <QString>
#include <QStringList>

// What the loader resolves by name when it loads a shared library: the dynamic relocations that name
// a symbol. Another object loaded first (the test executable) that defines the same name takes over
// every one of them, whatever the library defines itself.
struct NamedRelocations {
  bool isSharedLibrary = false;  // a 64-bit ELF shared library with dynamic symbols was read
  QStringList ofOwnFunctions;    // mangled names of the functions the library defines, each once
  int ofOtherSymbols = 0;        // naming what it takes from elsewhere or data
};

// Read from the file, not from the loaded image: the loader rewrites the tables it resolves.
NamedRelocations namedRelocationsOf(const QString& libraryPath);

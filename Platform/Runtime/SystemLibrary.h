#pragma once

#include <QLibrary>
#include <QString>
#include <QtGlobal>

// A library of the system that the app needs only for some of its work (the encrypted store's
// cipher, the databases, the MP3 encoder), loaded by its first call instead of at start: a program
// linked with it has the loader map and relocate it before main, at every start. The functions come
// out typed as the library's own header declares them:
//
//   const SystemLibrary sqlite("sqlite3", 0);                      // libsqlite3.so.0
//   auto open = SYSTEM_LIBRARY_FUNCTION(sqlite, sqlite3_open_v2);  // decltype(&sqlite3_open_v2)
//
// A library or a function that is missing ends the process with the reason, as the loader would
// have stopped a program linked with it. A library stays loaded for the process.
class SystemLibrary {
 public:
  // lib<name>.so.<version>, looked for where the system's loader looks.
  SystemLibrary(const char* name, int version);

  template <class Function>
  Function function(const char* symbol) const {
    return reinterpret_cast<Function>(require(symbol));
  }

 private:
  QFunctionPointer require(const char* symbol) const;

  QString fileName_;
  mutable QLibrary library_;
};

// The function of that name from `library`, typed as its declaration; only the declaration is
// needed, so the program does not link the library.
#define SYSTEM_LIBRARY_FUNCTION(library, name) (library).function<decltype(&::name)>(#name)

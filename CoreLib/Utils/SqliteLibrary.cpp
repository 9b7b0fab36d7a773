/*
 * Fills one table of SQLite function pointers on first use and shares it for the rest of the
 * process; the function-local static makes concurrent first calls wait for a single load.
 */
#include "CoreLib/Utils/SqliteLibrary.h"

#include "Platform/Runtime/SystemLibrary.h"

const SqliteLibrary& SqliteLibrary::functions() {
  static const SqliteLibrary loaded = [] {
    // SQLite 3's library file has kept the version 0 since its first release.
    const SystemLibrary sqlite("sqlite3", 0);
    // Entries match the struct's fields by position, so both orders must change together. Swapping
    // sqlite3_step and sqlite3_finalize would still compile, as their types are equal.
    return SqliteLibrary{
        SYSTEM_LIBRARY_FUNCTION(sqlite, sqlite3_open_v2),      SYSTEM_LIBRARY_FUNCTION(sqlite, sqlite3_close),
        SYSTEM_LIBRARY_FUNCTION(sqlite, sqlite3_exec),         SYSTEM_LIBRARY_FUNCTION(sqlite, sqlite3_prepare_v2),
        SYSTEM_LIBRARY_FUNCTION(sqlite, sqlite3_bind_text),    SYSTEM_LIBRARY_FUNCTION(sqlite, sqlite3_step),
        SYSTEM_LIBRARY_FUNCTION(sqlite, sqlite3_column_text),  SYSTEM_LIBRARY_FUNCTION(sqlite, sqlite3_column_bytes),
        SYSTEM_LIBRARY_FUNCTION(sqlite, sqlite3_column_int64), SYSTEM_LIBRARY_FUNCTION(sqlite, sqlite3_finalize),
    };
  }();
  return loaded;
}

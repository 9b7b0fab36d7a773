#pragma once

#include <sqlite3.h>

// The functions of SQLite that the app's databases (the area database, the answers' disk cache)
// call, loaded with the library by the first use: the area database opens after the first frame,
// so a start does not map the library (SystemLibrary).
struct SqliteLibrary {
  decltype(&::sqlite3_open_v2) sqlite3_open_v2;
  decltype(&::sqlite3_close) sqlite3_close;
  decltype(&::sqlite3_exec) sqlite3_exec;
  decltype(&::sqlite3_prepare_v2) sqlite3_prepare_v2;
  decltype(&::sqlite3_bind_text) sqlite3_bind_text;
  decltype(&::sqlite3_step) sqlite3_step;
  decltype(&::sqlite3_column_text) sqlite3_column_text;
  decltype(&::sqlite3_column_bytes) sqlite3_column_bytes;
  decltype(&::sqlite3_column_int64) sqlite3_column_int64;
  decltype(&::sqlite3_finalize) sqlite3_finalize;

  // Loads the library the first time (from any thread).
  static const SqliteLibrary& functions();
};

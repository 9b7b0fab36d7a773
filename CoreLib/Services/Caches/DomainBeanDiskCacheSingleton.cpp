/*
 * Keeps answers as rows of one SQLite table, reached through a single connection that the
 * constructor opens. Each operation takes the mutex, prepares a short-lived statement, binds its
 * texts and steps it once. When no database could be opened the handle stays null, statements are
 * then never prepared, and so queries find nothing and changes do nothing.
 */
#include "CoreLib/Services/Caches/DomainBeanDiskCacheSingleton.h"

#include "CoreLib/Services/Storage/LocalCacheDataPathConstant.h"
#include "CoreLib/Utils/SqliteLibrary.h"
#include "Platform/Runtime/Log.h"

#include <QDir>
#include <QFile>

namespace {

const char* const kCreateTable =
    "CREATE TABLE IF NOT EXISTS 'DomainBeanCache' (id TEXT PRIMARY KEY, 'RespondData' TEXT, 'LastDate' TEXT)";
// Every new database starts with this row; it is never read as an answer (its key is no digest).
const char* const kInsertPlaceholder =
    "INSERT OR IGNORE INTO DomainBeanCache (id, RespondData, LastDate) VALUES ('1000000', '{000}', '1420070400')";

// A prepared statement with its text parameters bound, finalized when it goes.
class Statement {
 public:
  // A null database or a failed prepare leaves statement_ null, which step() reports as
  // SQLITE_ERROR. Finalizing a null statement does nothing, so the destructor needs no check.
  Statement(sqlite3* database, const char* sql, const QStringList& texts) {
    if (!database || sqlite_.sqlite3_prepare_v2(database, sql, -1, &statement_, nullptr) != SQLITE_OK) {
      sqlite_.sqlite3_finalize(statement_);
      statement_ = nullptr;
      return;
    }
    for (int i = 0; i < texts.size(); ++i) {
      const QByteArray utf8 = texts[i].toUtf8();
      // Parameters count from 1, while the columns read by text() count from 0. SQLITE_TRANSIENT
      // makes SQLite copy the bytes, which is needed because utf8 is gone at the end of this pass.
      sqlite_.sqlite3_bind_text(statement_, i + 1, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    }
  }
  ~Statement() { sqlite_.sqlite3_finalize(statement_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  // SQLITE_ROW, SQLITE_DONE or an error; an error when the statement could not be prepared.
  int step() { return statement_ ? sqlite_.sqlite3_step(statement_) : SQLITE_ERROR; }
  // Call it only after step() has returned SQLITE_ROW. The text is fetched before its byte count,
  // so that the count is that of the UTF-8 form; an SQL NULL becomes a null string.
  QString text(int column) const {
    const auto* bytes = reinterpret_cast<const char*>(sqlite_.sqlite3_column_text(statement_, column));
    return bytes ? QString::fromUtf8(bytes, sqlite_.sqlite3_column_bytes(statement_, column)) : QString();
  }

 private:
  const SqliteLibrary& sqlite_ = SqliteLibrary::functions();
  sqlite3_stmt* statement_ = nullptr;
};

}  // namespace

QString DomainBeanDiskCacheSingleton::databasePath() {
  return LocalCacheDataPathConstant::domainbeanCachePath() + QStringLiteral("/domainbean_cache.db");
}

DomainBeanDiskCacheSingleton::DomainBeanDiskCacheSingleton() {
  const QString path = databasePath();
  // SQLite creates a missing file but not a missing folder, so the folder has to come first.
  QDir().mkpath(LocalCacheDataPathConstant::domainbeanCachePath());
  // A damaged file would otherwise disable the cache for good; what it held is only a cache.
  if (!open(path) && QFile::exists(path) && QFile::remove(path)) open(path);
  Log::line(QString());
}

bool DomainBeanDiskCacheSingleton::open(const QString& path) {
  const SqliteLibrary& sqlite = SqliteLibrary::functions();
  sqlite3* database = nullptr;
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
  const int opened = sqlite.sqlite3_open_v2(QFile::encodeName(path).constData(), &database, flags, nullptr);
  // SQLite reads the file lazily: creating the table is what proves the file is a database.
  const bool usable = opened == SQLITE_OK &&
                      sqlite.sqlite3_exec(database, kCreateTable, nullptr, nullptr, nullptr) == SQLITE_OK &&
                      sqlite.sqlite3_exec(database, kInsertPlaceholder, nullptr, nullptr, nullptr) == SQLITE_OK;
  if (!usable) {
    Log::line(QStringLiteral("Answer cache database could not be opened: %1").arg(path));
    // SQLite can hand out a connection even when opening fails, so it is closed here too. This
    // also releases the file before the constructor tries to remove it.
    sqlite.sqlite3_close(database);
    return false;
  }
  // Set only after the table and its row are in place, so a non-null database_ means a usable one.
  database_ = database;
  return true;
}

bool DomainBeanDiskCacheSingleton::isOpen() const {
  QMutexLocker lock(&mutex_);
  return database_ != nullptr;
}

std::shared_ptr<DomainBeanCacheModel> DomainBeanDiskCacheSingleton::query(const DomainBeanCacheModel& record) {
  QMutexLocker lock(&mutex_);
  // Declared after the lock, so the statement is finalized before the mutex is released; both
  // texts are copied out before that.
  Statement select(database_, "SELECT RespondData, LastDate FROM DomainBeanCache WHERE id = ?", {record.primaryKey()});
  if (select.step() != SQLITE_ROW) return nullptr;
  return std::make_shared<DomainBeanCacheModel>(record.primaryKey(), select.text(0), select.text(1));
}

void DomainBeanDiskCacheSingleton::update(const std::shared_ptr<DomainBeanCacheModel>& record) {
  if (!record) return;
  QMutexLocker lock(&mutex_);
  // The id is the primary key, so an existing row for it is replaced, not doubled. The temporary
  // statement is finalized at the end of this expression, still under the lock.
  Statement(database_, "INSERT OR REPLACE INTO DomainBeanCache (id, RespondData, LastDate) VALUES (?, ?, ?)",
            {record->primaryKey(), record->respondData(), record->lastDate()})
      .step();
}

void DomainBeanDiskCacheSingleton::remove(const DomainBeanCacheModel& record) {
  QMutexLocker lock(&mutex_);
  Statement(database_, "DELETE FROM DomainBeanCache WHERE id = ?", {record.primaryKey()}).step();
}

void DomainBeanDiskCacheSingleton::clear() {
  QMutexLocker lock(&mutex_);
  // The placeholder row goes as well and returns the next time the file is opened.
  Statement(database_, "DELETE FROM DomainBeanCache", {}).step();
}

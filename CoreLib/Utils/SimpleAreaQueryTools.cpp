/*
 * Keeps a copy of the shipped area database on disk and answers area lookups from it. A worker
 * task copies the file if needed, opens it and then publishes the success flag; until the open
 * succeeds, lookups give an empty list or null. The worker and the querying threads share one
 * handle, so opening and querying take the same mutex. Each public lookup only builds its SQL, and
 * one common method runs it and turns rows into Area objects.
 */
#include "CoreLib/Utils/SimpleAreaQueryTools.h"

#include "CoreLib/Services/Storage/LocalCacheDataPathConstant.h"
#include "CoreLib/Utils/SqliteLibrary.h"
#include "Platform/Runtime/GlobalQueue.h"
#include "Platform/Runtime/Log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

constexpr qint64 kProvincesParentId = 100000;
const QString kShippedDatabase = QStringLiteral(":/area.sqlite");

QString columnText(const SqliteLibrary& sqlite, sqlite3_stmt* statement, int column) {
  // The column text is null for an SQL NULL, and its memory belongs to the statement until the
  // next step or finalize, so it is copied into a QString here.
  const auto* text = reinterpret_cast<const char*>(sqlite.sqlite3_column_text(statement, column));
  return text ? QString::fromUtf8(text) : QString();
}

}  // namespace

QString SimpleAreaQueryTools::databasePath() {
  return LocalCacheDataPathConstant::areaDatabaseCachePath() + QStringLiteral("/area.sqlite");
}

// A database never opened does not load the library on the way out.
SimpleAreaQueryTools::~SimpleAreaQueryTools() {
  if (database_) SqliteLibrary::functions().sqlite3_close(database_);
}

void SimpleAreaQueryTools::initialize() {
  GlobalQueue::async([this] {
    const QString path = databasePath();
    const bool existed = QFileInfo::exists(path);
    // The result can be ignored: a failed copy leaves no file at the path, and the open below then
    // fails.
    if (!existed) copyAreaDBFileToAppCacheDirWithPath(path);
    bool opened = open(path);
    // A damaged copy would otherwise stay unusable for good: replace it with the shipped one once.
    if (!opened && existed && copyAreaDBFileToAppCacheDirWithPath(path)) opened = open(path);
    // Set after the last attempt, and atomic because isInitSuccessed() reads it without the mutex.
    isInitSuccessed_ = opened;
    if (!opened) Log::line(QStringLiteral("Area database could not be opened: %1").arg(path));
  });
}

bool SimpleAreaQueryTools::copyAreaDBFileToAppCacheDirWithPath(const QString& path) {
  QFile source(kShippedDatabase);
  if (!source.open(QIODevice::ReadOnly)) return false;
  // QSaveFile does not create missing folders, and it places its temporary file beside the target.
  QDir().mkpath(QFileInfo(path).absolutePath());
  // Written through a temporary file, so a copy cut short never looks like a database.
  QSaveFile target(path);
  if (!target.open(QIODevice::WriteOnly)) return false;
  if (target.write(source.readAll()) != source.size()) {
    // After a short write the temporary file is dropped, and a file already at the path stays as
    // it was.
    target.cancelWriting();
    return false;
  }
  return target.commit();
}

bool SimpleAreaQueryTools::open(const QString& path) {
  const SqliteLibrary& sqlite = SqliteLibrary::functions();
  QMutexLocker lock(&mutex_);
  // Calling this again replaces the handle. The old one is closed first, so if the new open fails,
  // queries return nothing instead of reading the earlier database.
  if (database_) {
    sqlite.sqlite3_close(database_);
    database_ = nullptr;
  }
  sqlite3* database = nullptr;
  // Read-only: a missing file is an error, never a new empty database.
  const int opened =
      sqlite.sqlite3_open_v2(QFile::encodeName(path).constData(), &database, SQLITE_OPEN_READONLY, nullptr);
  // SQLite reads the file lazily; preparing a statement on the table proves it is a database with areas.
  sqlite3_stmt* probe = nullptr;
  // When opening fails the prepare is skipped and the probe stays null, which sqlite3_finalize
  // accepts.
  const bool usable =
      opened == SQLITE_OK &&
      sqlite.sqlite3_prepare_v2(database, "select ID from area limit 1", -1, &probe, nullptr) == SQLITE_OK;
  // The probe must go before any close, because sqlite3_close refuses to close a connection that
  // still has unfinalized statements.
  sqlite.sqlite3_finalize(probe);
  if (!usable) {
    // SQLite usually hands back a handle even when the open fails, so it has to be closed on this
    // path too.
    sqlite.sqlite3_close(database);
    return false;
  }
  database_ = database;
  return true;
}

// Columns are read by position, so the SQL must select ID, ParentId, Name, Pinyin, ShortName,
// MergerName, lng and Lat in that order. A maxRows of 0 or less means no limit.
QList<std::shared_ptr<Area>> SimpleAreaQueryTools::query(const QByteArray& sql, int maxRows) {
  QList<std::shared_ptr<Area>> areas;
  const SqliteLibrary& sqlite = SqliteLibrary::functions();
  QMutexLocker lock(&mutex_);
  sqlite3_stmt* statement = nullptr;
  if (!database_ || sqlite.sqlite3_prepare_v2(database_, sql.constData(), -1, &statement, nullptr) != SQLITE_OK) {
    sqlite.sqlite3_finalize(statement);
    return areas;
  }
  // The row count is tested before stepping, so with maxRows 1 the second step is not run. An
  // error from a step ends the loop just as the end of the data does, and the rows read so far are
  // returned.
  while ((maxRows <= 0 || areas.size() < maxRows) && sqlite.sqlite3_step(statement) == SQLITE_ROW) {
    const auto text = [&](int column) { return columnText(sqlite, statement, column); };
    areas.append(std::make_shared<Area>(sqlite.sqlite3_column_int64(statement, 0),
                                        sqlite.sqlite3_column_int64(statement, 1), text(2), text(3), text(4), text(5),
                                        text(6), text(7)));
  }
  sqlite.sqlite3_finalize(statement);
  return areas;
}

QList<std::shared_ptr<Area>> SimpleAreaQueryTools::queryByParentId(qint64 parentId) {
  return query(QByteArray("select ID, ParentId, Name, Pinyin, ShortName, MergerName, lng, Lat from area where ParentId=\"") +
                   QByteArray::number(parentId) + "\"",
               0);
}

QList<std::shared_ptr<Area>> SimpleAreaQueryTools::provinces() { return queryByParentId(kProvincesParentId); }

std::shared_ptr<Area> SimpleAreaQueryTools::queryAreaByID(qint64 areaId) {
  const auto found = query(QByteArray("select ID, ParentId, Name, Pinyin, ShortName, MergerName, lng, Lat from area where ID=\"") +
                               QByteArray::number(areaId) + "\"",
                           1);
  return found.isEmpty() ? nullptr : found.first();
}

#include "CoreLib/Utils/SimpleAreaQueryTools.h"

#include "CoreLib/Services/Storage/LocalCacheDataPathConstant.h"
#include "Platform/Runtime/GlobalQueue.h"
#include "Platform/Runtime/Log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <sqlite3.h>

namespace {

constexpr qint64 kProvincesParentId = 100000;
const QString kShippedDatabase = QStringLiteral(":/area.sqlite");

QString columnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return text ? QString::fromUtf8(text) : QString();
}

}  // namespace

QString SimpleAreaQueryTools::databasePath() {
  return LocalCacheDataPathConstant::areaDatabaseCachePath() + QStringLiteral("/area.sqlite");
}

SimpleAreaQueryTools::~SimpleAreaQueryTools() { sqlite3_close(database_); }

void SimpleAreaQueryTools::initialize() {
  GlobalQueue::async([this] {
    const QString path = databasePath();
    const bool existed = QFileInfo::exists(path);
    if (!existed) copyAreaDBFileToAppCacheDirWithPath(path);
    bool opened = open(path);
    // A damaged copy would otherwise stay unusable for good: replace it with the shipped one once.
    if (!opened && existed && copyAreaDBFileToAppCacheDirWithPath(path)) opened = open(path);
    isInitSuccessed_ = opened;
    if (!opened) Log::line(QStringLiteral("Area database could not be opened: %1").arg(path));
  });
}

bool SimpleAreaQueryTools::copyAreaDBFileToAppCacheDirWithPath(const QString& path) {
  QFile source(kShippedDatabase);
  if (!source.open(QIODevice::ReadOnly)) return false;
  QDir().mkpath(QFileInfo(path).absolutePath());
  // Written through a temporary file, so a copy cut short never looks like a database.
  QSaveFile target(path);
  if (!target.open(QIODevice::WriteOnly)) return false;
  if (target.write(source.readAll()) != source.size()) {
    target.cancelWriting();
    return false;
  }
  return target.commit();
}

bool SimpleAreaQueryTools::open(const QString& path) {
  QMutexLocker lock(&mutex_);
  if (database_) {
    sqlite3_close(database_);
    database_ = nullptr;
  }
  sqlite3* database = nullptr;
  // Read-only: a missing file is an error, never a new empty database.
  const int opened = sqlite3_open_v2(QFile::encodeName(path).constData(), &database, SQLITE_OPEN_READONLY, nullptr);
  // SQLite reads the file lazily; preparing a statement on the table proves it is a database with areas.
  sqlite3_stmt* probe = nullptr;
  const bool usable = opened == SQLITE_OK &&
                      sqlite3_prepare_v2(database, "select ID from area limit 1", -1, &probe, nullptr) == SQLITE_OK;
  sqlite3_finalize(probe);
  if (!usable) {
    sqlite3_close(database);
    return false;
  }
  database_ = database;
  return true;
}

QList<std::shared_ptr<Area>> SimpleAreaQueryTools::query(const QByteArray& sql, int maxRows) {
  QList<std::shared_ptr<Area>> areas;
  QMutexLocker lock(&mutex_);
  sqlite3_stmt* statement = nullptr;
  if (!database_ || sqlite3_prepare_v2(database_, sql.constData(), -1, &statement, nullptr) != SQLITE_OK) {
    sqlite3_finalize(statement);
    return areas;
  }
  while ((maxRows <= 0 || areas.size() < maxRows) && sqlite3_step(statement) == SQLITE_ROW) {
    areas.append(std::make_shared<Area>(sqlite3_column_int64(statement, 0), sqlite3_column_int64(statement, 1),
                                        columnText(statement, 2), columnText(statement, 3), columnText(statement, 4),
                                        columnText(statement, 5), columnText(statement, 6), columnText(statement, 7)));
  }
  sqlite3_finalize(statement);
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

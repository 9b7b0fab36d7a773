#pragma once

#include "CoreLib/Models/Area.h"
#include "Platform/Runtime/Singleton.h"

#include <QList>
#include <QMutex>
#include <QString>

#include <atomic>
#include <memory>

struct sqlite3;

// The area database: a read-only table of administrative areas shipped as the resource
// ":/area.sqlite", copied into the area database folder on first use and opened there.
// The handle is guarded, so queries from one thread are safe while another thread opens it.
class SimpleAreaQueryTools : public Singleton<SimpleAreaQueryTools> {
  friend class Singleton<SimpleAreaQueryTools>;

 public:
  // Closes the database. The shared instance lives to the end of the process; one a test made
  // fresh (ScopedFreshSingleton) goes when its scope ends.
  ~SimpleAreaQueryTools();

  // Returns at once; on a worker, copies the database when it is missing (or unreadable) and opens it.
  void initialize();

  // Copies the shipped database to `path`, replacing what is there; false when nothing was copied.
  bool copyAreaDBFileToAppCacheDirWithPath(const QString& path);

  // The areas whose parent is `parentId`; empty before the database is open.
  QList<std::shared_ptr<Area>> queryByParentId(qint64 parentId);
  // The provincial-level areas (parent 100000).
  QList<std::shared_ptr<Area>> provinces();
  // The area with `areaId`, or null.
  std::shared_ptr<Area> queryAreaByID(qint64 areaId);

  bool isInitSuccessed() const { return isInitSuccessed_; }

  static QString databasePath();

 private:
  SimpleAreaQueryTools() = default;

  // Opens `path` read-only and checks that it holds the area table.
  bool open(const QString& path);
  QList<std::shared_ptr<Area>> query(const QByteArray& sql, int maxRows);

  QMutex mutex_;
  sqlite3* database_ = nullptr;
  std::atomic<bool> isInitSuccessed_{false};
};

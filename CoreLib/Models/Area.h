#pragma once

#include "CoreLib/Models/Base/DeclaredObject.h"

#include <QString>

// One row of the area database: an administrative area and its parent. Made only by the area
// queries; every field is fixed at construction. Its description is the property dump of its fields.
class Area : public DeclaredObject {
  DECLARED_CLASS(Area)

 public:
  Area(qint64 areaId, qint64 parentId, const QString& name, const QString& pinyin, const QString& shortName,
       const QString& mergerName, const QString& lng, const QString& lat);
  explicit Area(qint64 areaId);

  qint64 areaId() const { return areaId_; }
  qint64 parentId() const { return parentId_; }
  QString name() const { return name_; }
  QString pinyin() const { return pinyin_; }
  QString shortName() const { return shortName_; }
  // The full name joined with its parents'.
  QString mergerName() const { return mergerName_; }
  QString lng() const { return lng_; }
  QString lat() const { return lat_; }

  // Areas are the same when they are of exactly the same class and have the same id.
  bool isEqual(const Area& other) const;
  // 31 for id 0, else the id's hash plus 31.
  size_t hash() const;
  friend bool operator==(const Area& a, const Area& b) { return a.isEqual(b); }

 private:
  qint64 areaId_ = 0;
  qint64 parentId_ = 0;
  QString name_, pinyin_, shortName_, mergerName_, lng_, lat_;
};

inline size_t qHash(const Area& area, size_t seed = 0) { return area.hash() ^ seed; }

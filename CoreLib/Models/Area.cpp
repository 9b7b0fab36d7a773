/*
 * Names an area's fields for DeclaredObject and bases equality and hashing on its class and id.
 */
#include "CoreLib/Models/Area.h"

#include "CoreLib/Models/Base/FieldDeclaration.h"

#include <QHash>

#include <typeinfo>

DEFINE_DECLARED_CLASS(Area, DeclaredObject,
    field("areaId", &Area::areaId_),
    field("parentId", &Area::parentId_),
    field("name", &Area::name_),
    field("pinyin", &Area::pinyin_),
    field("shortName", &Area::shortName_),
    field("mergerName", &Area::mergerName_),
    field("lng", &Area::lng_),
    field("lat", &Area::lat_))

Area::Area(qint64 areaId, qint64 parentId, const QString& name, const QString& pinyin, const QString& shortName,
           const QString& mergerName, const QString& lng, const QString& lat)
    : areaId_(areaId),
      parentId_(parentId),
      name_(name),
      pinyin_(pinyin),
      shortName_(shortName),
      mergerName_(mergerName),
      lng_(lng),
      lat_(lat) {}

// The other fields stay empty or 0, yet such an area equals the full row with the same id.
Area::Area(qint64 areaId) : areaId_(areaId) {}

bool Area::isEqual(const Area& other) const {
  return this == &other || (typeid(*this) == typeid(other) && areaId_ == other.areaId_);
}

// Uses the id alone, as isEqual() does besides the class, so equal areas hash alike.
size_t Area::hash() const { return areaId_ == 0 ? 31 : qHash(areaId_) + 31; }

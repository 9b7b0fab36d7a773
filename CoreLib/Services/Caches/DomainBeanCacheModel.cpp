/*
 * Registers the record's three texts as declared fields under their names, and moves the
 * constructor's by-value arguments into them, which spares a second copy of a long answer.
 */
#include "CoreLib/Services/Caches/DomainBeanCacheModel.h"

#include "CoreLib/Models/Base/FieldDeclaration.h"

DEFINE_DECLARED_CLASS(DomainBeanCacheModel, DeclaredObject,
    field("primaryKey", &DomainBeanCacheModel::primaryKey_),
    field("respondData", &DomainBeanCacheModel::respondData_),
    field("lastDate", &DomainBeanCacheModel::lastDate_))

DomainBeanCacheModel::DomainBeanCacheModel(QString primaryKey, QString respondData, QString lastDate)
    : primaryKey_(std::move(primaryKey)), respondData_(std::move(respondData)), lastDate_(std::move(lastDate)) {}

#pragma once

#include "CoreLib/Models/Base/DeclaredObject.h"

#include <QString>

// One cached server answer: its key, the answer's JSON text and when it was stored (whole seconds
// since 1970, in decimal). Made only with all three values.
class DomainBeanCacheModel : public DeclaredObject {
  DECLARED_CLASS(DomainBeanCacheModel)

 public:
  DomainBeanCacheModel(QString primaryKey, QString respondData, QString lastDate);

  QString primaryKey() const { return primaryKey_; }
  QString respondData() const { return respondData_; }
  QString lastDate() const { return lastDate_; }

 private:
  QString primaryKey_;
  QString respondData_;
  QString lastDate_;
};

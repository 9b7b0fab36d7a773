#pragma once

#include <QString>

#include "CoreLib/Models/Base/BaseModel.h"

// A kind of prop (flowers, for example) and how many of it a user owns.
class Prop : public BaseModel {
  DECLARED_CLASS(Prop)

 public:
  Prop() = default;

  qint64 propCode() const { return propCode_; }
  void setPropCode(qint64 propCode) { propCode_ = propCode; }
  QString icon() const { return icon_; }
  void setIcon(QString icon) { icon_ = std::move(icon); }
  QString name() const { return name_; }
  void setName(QString name) { name_ = std::move(name); }
  qint64 number() const { return number_; }
  void setNumber(qint64 number) { number_ = number; }

 private:
  qint64 propCode_ = 0;
  QString icon_;
  QString name_;
  qint64 number_ = 0;
};

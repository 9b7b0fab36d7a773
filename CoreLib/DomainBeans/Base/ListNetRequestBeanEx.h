#pragma once

#include "CoreLib/Models/Base/DeclaredObject.h"

// Base of the request beans of offset-paged lists.
class ListNetRequestBeanEx : public DeclaredObject {
  DECLARED_CLASS(ListNetRequestBeanEx)

 public:
  static constexpr qint64 kDefaultLimit = 20;

  ListNetRequestBeanEx(qint64 offset, qint64 limit);
  // A page of 20.
  explicit ListNetRequestBeanEx(qint64 offset);

  qint64 offset() const { return offset_; }
  qint64 limit() const { return limit_; }

 private:
  qint64 offset_;
  qint64 limit_;
};

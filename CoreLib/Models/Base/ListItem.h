#pragma once

#include "CoreLib/Models/Base/BaseModel.h"

// An item of a paged list. Its creation time, as the server gives it, is the paging anchor of
// anchor-paged lists.
class ListItem : public BaseModel {
  DECLARED_CLASS(ListItem)

 public:
  ListItem() = default;

  qint64 createTime() const { return createTime_; }
  void setCreateTime(qint64 createTime) { createTime_ = createTime; }

 private:
  qint64 createTime_ = 0;
};

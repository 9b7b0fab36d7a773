#pragma once

#include "CoreLib/DomainBeans/Base/ListRequestDirectionEnum.h"
#include "CoreLib/Models/Base/DeclaredObject.h"

// Base of the request beans of anchor-paged lists: the anchor (an item's creation time as text) and
// the direction from it.
class ListNetRequestBean : public DeclaredObject {
  DECLARED_CLASS(ListNetRequestBean)

 public:
  ListNetRequestBean(QString anchorId, ListRequestDirectionEnum direction);

  QString anchorId() const { return anchorId_; }
  ListRequestDirectionEnum direction() const { return direction_; }

 private:
  QString anchorId_;
  ListRequestDirectionEnum direction_;
};

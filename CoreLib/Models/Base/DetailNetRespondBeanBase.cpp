/*
 * Ties five members to the names that serve as both JSON key and archive key, and registers the
 * class while statics are set up.
 */
#include "CoreLib/Models/Base/DetailNetRespondBeanBase.h"

#include "CoreLib/Models/Base/FieldDeclaration.h"

DEFINE_DECLARED_CLASS(DetailNetRespondBeanBase, BaseModel,
    field("title", &DetailNetRespondBeanBase::title_),
    field("source", &DetailNetRespondBeanBase::source_),
    field("time", &DetailNetRespondBeanBase::time_),
    field("commentNum", &DetailNetRespondBeanBase::commentNum_),
    field("isRead", &DetailNetRespondBeanBase::isRead_))

/*
 * Declares the two paging fields under BaseModel-independent DeclaredObject, so that request beans
 * deriving from this one can name it as their parent class.
 */
#include "CoreLib/DomainBeans/Base/ListNetRequestBean.h"

#include "CoreLib/Models/Base/FieldDeclaration.h"

DEFINE_DECLARED_CLASS(ListNetRequestBean, DeclaredObject,
    field("anchorId", &ListNetRequestBean::anchorId_),
    field("direction", &ListNetRequestBean::direction_))

ListNetRequestBean::ListNetRequestBean(QString anchorId, ListRequestDirectionEnum direction)
    : anchorId_(std::move(anchorId)), direction_(direction) {}

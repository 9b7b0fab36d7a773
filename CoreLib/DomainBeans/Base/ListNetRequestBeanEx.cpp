/*
 * Declares offset and limit as fields; the one-argument constructor delegates with a limit of 20,
 * so offset 40 asks for items 40 to 59.
 */
#include "CoreLib/DomainBeans/Base/ListNetRequestBeanEx.h"

#include "CoreLib/Models/Base/FieldDeclaration.h"

DEFINE_DECLARED_CLASS(ListNetRequestBeanEx, DeclaredObject,
    field("offset", &ListNetRequestBeanEx::offset_),
    field("limit", &ListNetRequestBeanEx::limit_))

ListNetRequestBeanEx::ListNetRequestBeanEx(qint64 offset, qint64 limit) : offset_(offset), limit_(limit) {}

ListNetRequestBeanEx::ListNetRequestBeanEx(qint64 offset) : ListNetRequestBeanEx(offset, kDefaultLimit) {}

/*
 * Registers userId and declares the POST to "useronlinetimereport" with that id as its one
 * parameter.
 */
#include "CoreLib/DomainBeans/Welfare/UserOnlineTimeReportNetRequestBean.h"

#include "CoreLib/DomainBeans/DomainBeanDeclaration.h"
#include "CoreLib/DomainBeans/Welfare/UserOnlineTimeReportNetRespondBean.h"
#include "CoreLib/Models/Base/FieldDeclaration.h"

DEFINE_DECLARED_CLASS(UserOnlineTimeReportNetRequestBean, DeclaredObject,
    field("userId", &UserOnlineTimeReportNetRequestBean::userId_))

namespace {
// Nothing calls this by hand: the initializer makes the declaration during static initialization.
const bool declaredUserOnlineTimeReportNetRequestBean = declareDomainBean<UserOnlineTimeReportNetRequestBean>(
    {.path = "useronlinetimereport", .httpMethod = "POST"},
    {Param::required("userId")});
}  // namespace

UserOnlineTimeReportNetRequestBean::UserOnlineTimeReportNetRequestBean(QString userId)
    : userId_(std::move(userId)) {}

/*
 * Registers postsId and declares the POST to "reportactivity" that sends it.
 */
#include "CoreLib/DomainBeans/Welfare/ReportNetRequestBean.h"

#include "CoreLib/DomainBeans/DomainBeanDeclaration.h"
#include "CoreLib/DomainBeans/Welfare/ReportNetRespondBean.h"
#include "CoreLib/Models/Base/FieldDeclaration.h"

DEFINE_DECLARED_CLASS(ReportNetRequestBean, DeclaredObject,
    field("postsId", &ReportNetRequestBean::postsId_))

namespace {
// The first string is the field, postsId, and the second the parameter name, postId; they differ
// by one letter and must not be swapped.
const bool declaredReportNetRequestBean = declareDomainBean<ReportNetRequestBean>(
    {.path = "reportactivity", .httpMethod = "POST"},
    {Param::required("postsId", "postId")});
}  // namespace

ReportNetRequestBean::ReportNetRequestBean(QString postsId)
    : postsId_(std::move(postsId)) {}

/*
 * Ties the quiz request to a POST on getquestions, with the kind of quiz as its one declared
 * parameter.
 */
#include "CoreLib/DomainBeans/Account/GetQuestionsNetRequestBean.h"

#include "CoreLib/DomainBeans/Account/GetQuestionsNetRespondBean.h"
#include "CoreLib/DomainBeans/DomainBeanDeclaration.h"
#include "CoreLib/Models/Base/FieldDeclaration.h"

DEFINE_DECLARED_CLASS(GetQuestionsNetRequestBean, DeclaredObject,
    field("questionsType", &GetQuestionsNetRequestBean::questionsType_))

namespace {
// The initializer makes the declaration as the program sets up its statics. The parameter takes
// two names: the field's, questionsType, and questionType without the s.
const bool declaredGetQuestionsNetRequestBean = declareDomainBean<GetQuestionsNetRequestBean>(
    {.path = "getquestions", .httpMethod = "POST"},
    {Param::required("questionsType", "questionType")});
}  // namespace

GetQuestionsNetRequestBean::GetQuestionsNetRequestBean(qint64 questionsType)
    : questionsType_(questionsType) {}

/*
 * Maps the quiz answer onto its fields; the JSON key id fills questionId_, and time_ stays in the
 * server's milliseconds.
 */
#include "CoreLib/DomainBeans/Account/GetQuestionsNetRespondBean.h"

#include "CoreLib/Models/Base/FieldDeclaration.h"
#include "CoreLib/Models/Question.h"

DEFINE_DECLARED_CLASS(GetQuestionsNetRespondBean, BaseModel,
    field("questionId", &GetQuestionsNetRespondBean::questionId_).jsonKey("id"),
    field("questionsType", &GetQuestionsNetRespondBean::questionsType_),
    field("time", &GetQuestionsNetRespondBean::time_),
    field("questionList", &GetQuestionsNetRespondBean::questionList_))

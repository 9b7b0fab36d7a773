/*
 * Defines the feedback answer's class description, adding no fields of its own.
 */
#include "CoreLib/DomainBeans/Welfare/FeedbackNetRespondBean.h"

#include "CoreLib/Models/Base/FieldDeclaration.h"

DEFINE_DECLARED_CLASS(FeedbackNetRespondBean, SubmitPostsNetRespondBean)

/*
 * Registers an answer bean that adds no fields to BaseModel.
 */
#include "CoreLib/DomainBeans/Welfare/UserOnlineTimeReportNetRespondBean.h"

#include "CoreLib/Models/Base/FieldDeclaration.h"

DEFINE_DECLARED_CLASS(UserOnlineTimeReportNetRespondBean, BaseModel)

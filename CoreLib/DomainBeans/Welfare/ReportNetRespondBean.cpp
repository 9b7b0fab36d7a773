/*
 * Registers the answer bean with no fields of its own.
 */
#include "CoreLib/DomainBeans/Welfare/ReportNetRespondBean.h"

#include "CoreLib/Models/Base/FieldDeclaration.h"

DEFINE_DECLARED_CLASS(ReportNetRespondBean, BaseModel)

/*
 * Declares a ledger page as a list whose items are IntegralDetail, adding no fields.
 */
#include "CoreLib/DomainBeans/Account/IntegralDetailListNetRespondBean.h"

#include "CoreLib/Models/Base/FieldDeclaration.h"
#include "CoreLib/Models/IntegralDetail.h"

DEFINE_DECLARED_CLASS(IntegralDetailListNetRespondBean, ListNetRespondBean,
    itemClass<IntegralDetail>())

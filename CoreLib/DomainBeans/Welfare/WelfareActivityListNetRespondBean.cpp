/*
 * Registers the page bean with WelfareActivity as the class of its items.
 */
#include "CoreLib/DomainBeans/Welfare/WelfareActivityListNetRespondBean.h"

#include "CoreLib/Models/Base/FieldDeclaration.h"
#include "CoreLib/Models/WelfareActivity.h"

DEFINE_DECLARED_CLASS(WelfareActivityListNetRespondBean, ListNetRespondBean,
    itemClass<WelfareActivity>())

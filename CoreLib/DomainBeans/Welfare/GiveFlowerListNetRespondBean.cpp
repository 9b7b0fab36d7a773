/*
 * Registers the page bean and names GiveFlower as its list's item class.
 */
#include "CoreLib/DomainBeans/Welfare/GiveFlowerListNetRespondBean.h"

#include "CoreLib/Models/Base/FieldDeclaration.h"
#include "CoreLib/Models/GiveFlower.h"

DEFINE_DECLARED_CLASS(GiveFlowerListNetRespondBean, ListNetRespondBean,
    itemClass<GiveFlower>())

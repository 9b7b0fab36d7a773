/*
 * Binds the answer's "list" field to the member holding the banners.
 */
#include "CoreLib/DomainBeans/Content/BannerListNetRespondBean.h"

#include "CoreLib/Models/Base/FieldDeclaration.h"
#include "CoreLib/Models/Banner.h"

DEFINE_DECLARED_CLASS(BannerListNetRespondBean, BaseModel,
    field("list", &BannerListNetRespondBean::list_))

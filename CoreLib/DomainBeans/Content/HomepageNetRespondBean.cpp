/*
 * Binds the homepage answer's field names to its members. The names must keep this exact spelling,
 * including the lower-case "headerlinesbannerList".
 */
#include "CoreLib/DomainBeans/Content/HomepageNetRespondBean.h"

#include "CoreLib/Models/Base/FieldDeclaration.h"
#include "CoreLib/Models/Banner.h"
#include "CoreLib/Models/Travel.h"

DEFINE_DECLARED_CLASS(HomepageNetRespondBean, BaseModel,
    field("headerlinesbannerList", &HomepageNetRespondBean::headerlinesbannerList_),
    field("isHasNextTravel", &HomepageNetRespondBean::isHasNextTravel_),
    field("travel", &HomepageNetRespondBean::travel_))

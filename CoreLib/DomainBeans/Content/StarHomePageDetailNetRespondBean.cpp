/*
 * Registers the three parts of the star's home page under the names they have in the answer.
 */
#include "CoreLib/DomainBeans/Content/StarHomePageDetailNetRespondBean.h"

#include "CoreLib/Models/Base/FieldDeclaration.h"
#include "CoreLib/Models/FlowerListThisWeek.h"
#include "CoreLib/Models/GuestBook.h"
#include "CoreLib/Models/LoginNetRespondBean.h"

// The full model headers are included above because the header only forward declares the classes
// of these fields.
DEFINE_DECLARED_CLASS(StarHomePageDetailNetRespondBean, BaseModel,
    field("userInfo", &StarHomePageDetailNetRespondBean::userInfo_),
    field("flowerListThisWeek", &StarHomePageDetailNetRespondBean::flowerListThisWeek_),
    field("messageBoard", &StarHomePageDetailNetRespondBean::messageBoard_))

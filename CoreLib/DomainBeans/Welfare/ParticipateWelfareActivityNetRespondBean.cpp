/*
 * Maps the answer to two nested beans, the user record and the activity's detail, and includes
 * both full types that the header only forward-declares.
 */
#include "CoreLib/DomainBeans/Welfare/ParticipateWelfareActivityNetRespondBean.h"

#include "CoreLib/Models/Base/FieldDeclaration.h"
#include "CoreLib/Models/LoginNetRespondBean.h"
#include "CoreLib/DomainBeans/Welfare/WelfareActivityDetailNetRespondBean.h"

DEFINE_DECLARED_CLASS(ParticipateWelfareActivityNetRespondBean, BaseModel,
    field("userInfo", &ParticipateWelfareActivityNetRespondBean::userInfo_),
    field("activityDetail", &ParticipateWelfareActivityNetRespondBean::activityDetail_))

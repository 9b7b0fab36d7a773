/*
 * Connects the field names to the detail bean's private members. Plain values, string lists and
 * lists of nested models all go through the same field call; the items of winners and postsList
 * are LoginNetRespondBean and Posts, both included in full here.
 */
#include "CoreLib/DomainBeans/Welfare/WelfareActivityDetailNetRespondBean.h"

#include "CoreLib/Models/Base/FieldDeclaration.h"
#include "CoreLib/Models/LoginNetRespondBean.h"
#include "CoreLib/Models/Posts.h"

// lotteryTime is tied to the raw member, so it is filled in milliseconds and converted only by the
// getter.
DEFINE_DECLARED_CLASS(WelfareActivityDetailNetRespondBean, BaseModel,
    field("state", &WelfareActivityDetailNetRespondBean::state_),
    field("bannerList", &WelfareActivityDetailNetRespondBean::bannerList_),
    field("title", &WelfareActivityDetailNetRespondBean::title_),
    field("price", &WelfareActivityDetailNetRespondBean::price_),
    field("limitation", &WelfareActivityDetailNetRespondBean::limitation_),
    field("peopleTotalNumber", &WelfareActivityDetailNetRespondBean::peopleTotalNumber_),
    field("currentPeopleNumber", &WelfareActivityDetailNetRespondBean::currentPeopleNumber_),
    field("winners", &WelfareActivityDetailNetRespondBean::winners_),
    field("rule", &WelfareActivityDetailNetRespondBean::rule_),
    field("postsList", &WelfareActivityDetailNetRespondBean::postsList_),
    field("topicId", &WelfareActivityDetailNetRespondBean::topicId_),
    field("topicName", &WelfareActivityDetailNetRespondBean::topicName_),
    field("topicType", &WelfareActivityDetailNetRespondBean::topicType_),
    field("lotteryTime", &WelfareActivityDetailNetRespondBean::lotteryTime_),
    field("shareUrl", &WelfareActivityDetailNetRespondBean::shareUrl_))

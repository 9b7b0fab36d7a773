/*
 * Declares a welfare activity's fields by name, with activityId under the JSON key id.
 */
#include "CoreLib/Models/WelfareActivity.h"

#include "CoreLib/Models/Base/FieldDeclaration.h"

// The remaining number is not declared because it is computed: 10 offered and 4 taken leave 6, and
// setting 6 writes 4 back.
DEFINE_DECLARED_CLASS(WelfareActivity, BaseModel,
    field("activityId", &WelfareActivity::activityId_).jsonKey("id"),
    field("coverImageUrl", &WelfareActivity::coverImageUrl_),
    field("title", &WelfareActivity::title_),
    field("peopleTotalNumber", &WelfareActivity::peopleTotalNumber_),
    field("currentPeopleNumber", &WelfareActivity::currentPeopleNumber_),
    field("isEnd", &WelfareActivity::isEnd_),
    field("state", &WelfareActivity::state_),
    field("type", &WelfareActivity::type_),
    field("limitation", &WelfareActivity::limitation_),
    field("propCode", &WelfareActivity::propCode_),
    field("propPrice", &WelfareActivity::propPrice_))

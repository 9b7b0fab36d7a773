/*
 * Maps the sign-in answer onto its fields, among them a nested user record in userInfo. time_ is
 * filled in milliseconds, and the getter turns it into seconds.
 */
#include "CoreLib/DomainBeans/Account/SigninNetRespondBean.h"

#include "CoreLib/Models/Base/FieldDeclaration.h"
#include "CoreLib/Models/LoginNetRespondBean.h"

DEFINE_DECLARED_CLASS(SigninNetRespondBean, BaseModel,
    field("isSigned", &SigninNetRespondBean::isSigned_),
    field("continuousSigninDays", &SigninNetRespondBean::continuousSigninDays_),
    field("todaySigninExp", &SigninNetRespondBean::todaySigninExp_),
    field("tomorrowSigninExp", &SigninNetRespondBean::tomorrowSigninExp_),
    field("time", &SigninNetRespondBean::time_),
    field("userInfo", &SigninNetRespondBean::userInfo_))

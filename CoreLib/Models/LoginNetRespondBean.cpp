/*
 * Declares the user record's fields and looks up how many of a prop the user owns. The fields are
 * bound to the members, not to the getters, which matters where the two differ: token() answers
 * another member than token_, and codeNumberIssueDate() answers seconds while its member holds
 * milliseconds.
 */
#include "CoreLib/Models/LoginNetRespondBean.h"

#include "CoreLib/Models/Base/FieldDeclaration.h"
#include "CoreLib/Models/ServerTime.h"

DEFINE_DECLARED_CLASS(LoginNetRespondBean, BaseModel,
    field("userId", &LoginNetRespondBean::userId_).jsonKey("id"),
    field("token", &LoginNetRespondBean::token_),
    field("nickname", &LoginNetRespondBean::nickname_),
    field("userIcon", &LoginNetRespondBean::userIcon_),
    field("userGender", &LoginNetRespondBean::userGender_),
    field("userBirthday", &LoginNetRespondBean::userBirthday_),
    field("userType", &LoginNetRespondBean::userType_),
    field("level", &LoginNetRespondBean::level_),
    field("exp", &LoginNetRespondBean::exp_),
    field("expUpperLimit", &LoginNetRespondBean::expUpperLimit_),
    field("expLowerLimit", &LoginNetRespondBean::expLowerLimit_),
    field("integral", &LoginNetRespondBean::integral_),
    field("credit", &LoginNetRespondBean::credit_),
    field("topicList", &LoginNetRespondBean::topicList_),
    field("tipPosts", &LoginNetRespondBean::tipPosts_),
    field("codeNumber", &LoginNetRespondBean::codeNumber_),
    field("codeNumberIssueDate", &LoginNetRespondBean::codeNumberIssueDate_),
    field("nameplateShareUrl", &LoginNetRespondBean::nameplateShareUrl_),
    field("propList", &LoginNetRespondBean::propList_),
    field("isOnline", &LoginNetRespondBean::isOnline_),
    field("sendWord", &LoginNetRespondBean::sendWord_),
    field("video", &LoginNetRespondBean::video_))

qint64 LoginNetRespondBean::codeNumberIssueDate() const { return ServerTime::seconds(codeNumberIssueDate_); }

// Scans the list in order and stops at the first match, so duplicates are not added up: two
// entries of one code with numbers 2 and 5 give 2. A result of 0 can mean no such prop or an entry
// whose number is 0.
qint64 LoginNetRespondBean::propNumber(qint64 propCode) const {
  for (const auto& prop : propList_) {
    // List entries may be null, so the pointer is tested before its code is read.
    if (prop && prop->propCode() == propCode) return prop->number();
  }
  return 0;
}

/*
 * Turns an enum value into the name observers subscribe to and queues a notification under it, the
 * short overload passing an empty user info.
 */
#include "CoreLib/Services/Session/NotificationNameEnum.h"

#include "CoreLib/Utils/ProjectHelper.h"

QString notificationNameForEnum(NotificationNameEnum value) {
  // Indexed by the enum's value, so the order must match the enum: 5 gives "UserUpgrade".
  static const char* const names[] = {"HasNewMessage",  "HasNewNotice",          "UserInfoUpdate",
                                      "LoginUserWasBlacklisted", "TokenInvalid", "UserUpgrade",
                                      "MxyOnlineStatusChange",   "FirstSubmitPosts", "FirstGiveProp"};
  const int index = static_cast<int>(value);
  // With nine names, -1 and 9 both end here.
  if (index < 0 || index >= static_cast<int>(std::size(names))) return QString();
  return QString::fromLatin1(names[index]);
}

void sendAsyncNotificationForEnum(NotificationNameEnum value) { sendAsyncNotificationForEnum(value, {}); }

void sendAsyncNotificationForEnum(NotificationNameEnum value, const QVariantMap& userInfo) {
  ProjectHelper::sendAsyncNotification(Notification{notificationNameForEnum(value), nullptr, userInfo});
}

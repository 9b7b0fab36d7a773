#pragma once

#include <QString>
#include <QVariantMap>

// The app's own global notifications, one table. Each is posted with no sender through
// ProjectHelper::sendAsyncNotification, so observers hear it once per event-loop turn; only
// "FirstGiveProp" carries user info (FirstGivePropUserInfo).
enum NotificationNameEnum : int {
  NotificationNameEnumHasNewMessage = 0,
  NotificationNameEnumHasNewNotice = 1,
  NotificationNameEnumUserInfoUpdate = 2,
  NotificationNameEnumLoginUserWasBlacklisted = 3,
  NotificationNameEnumTokenInvalid = 4,
  NotificationNameEnumUserUpgrade = 5,
  NotificationNameEnumMxyOnlineStatusChange = 6,
  NotificationNameEnumFirstSubmitPosts = 7,
  NotificationNameEnumFirstGiveProp = 8,
};

// The name observers subscribe to ("HasNewMessage" ...); empty for a value outside the table.
QString notificationNameForEnum(NotificationNameEnum value);

// Queues the notification of that name (no sender) for after the current turn. Two queued in the
// same turn are delivered once, with the user info of the later one.
void sendAsyncNotificationForEnum(NotificationNameEnum value);
void sendAsyncNotificationForEnum(NotificationNameEnum value, const QVariantMap& userInfo);

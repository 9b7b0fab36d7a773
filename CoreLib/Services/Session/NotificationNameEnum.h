#pragma once

#include <QString>

// The app's own global notifications, one table. Each is posted with no sender and no user info
// through ProjectHelper::sendAsyncNotification, so observers hear it once per event-loop turn.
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

// Queues the notification of that name (no sender, no user info) for after the current turn.
void sendAsyncNotificationForEnum(NotificationNameEnum value);

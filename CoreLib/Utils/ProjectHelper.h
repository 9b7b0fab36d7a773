#pragma once

#include "Platform/Runtime/Notification.h"

#include <QDateTime>
#include <QString>

// Helpers shared by the in-house library and the screens: time and date texts, byte sizes, the
// app's version strings, cookies, notifications and the background flag. Times are whole seconds
// since 1970; "now" is the current scheduler's clock; calendars are Gregorian in the local time zone.
class ErrorBean;

class ProjectHelper {
 public:
  ProjectHelper() = delete;

  // "刚刚", "N分钟前", "N小时前", "昨天", or the time formatted with `dateFormat` (e.g. "MM-dd HH:mm").
  static QString formatTimeFromCurrentTimeInterval(qint64 time, const QString& dateFormat);
  // The same as it read at `nowMs` (milliseconds since the epoch): a text can be made later than
  // the moment it describes, when it is first shown.
  static QString formatTimeFromInterval(qint64 time, qint64 nowMs, const QString& dateFormat);
  // "N天前", "今天", "明天", "后天" or "N天后", by calendar day.
  static QString formatTimeFromTodayInterval(qint64 time);
  // "已结束", "进行中" or "N 天之后".
  static QString formatNextTravelDate(qint64 time);
  // -1 an earlier day, 0 today, 1 a later day.
  static int targetDateState(qint64 time);
  // "周日" ... "周六".
  static QString formatWeek(qint64 time);
  // Whole days from the day of `begin` to the day of `end` (negative when `end` is on an earlier day).
  static qint64 daysBetweenFromBegin(const QDateTime& begin, const QDateTime& end);
  // The current time in milliseconds, "%f".
  static QString timestamp();

  // "0 B", "N.NN B", "N.NN KB" or "N.NN MB".
  static QString formatByteToMBKBBWithResLengthSize(qint64 size);
  // The same for a decimal text; a null QString (and a log line) when the text is empty.
  static QString formatByteToMBKBBWithResLengthSizeString(const QString& size);

  static QString appVersion();
  static QString appBuild();

  // Deletes every cookie of the app's cookie jar.
  static void clearCookie();

  // Posts through the default centre now.
  static void sendSyncNotification(const Notification& notification);
  // Posts on the main thread after the current event-loop turn, once per name and sender.
  static void sendAsyncNotification(const Notification& notification);

  // The stored file's id from the answer text of an upload ({"status":1,"data":{"_id":"..."}}); a
  // null QString and, in errorOUT, code -1 with the reason when the answer is unusable.
  static QString uploadFileIdFromServerResponseBody(const QString& serverResponseBody, ErrorBean* errorOUT);

  // The check value the social-account login sends next to the account's user id: 32 lower-case
  // hexadecimal digits derived from that id.
  static QString encryptionKey(const QString& uid);

  // Whether the app is in the background: set by ApplicationLifecycle's did-enter-background moment
  // (every window hidden or minimised), cleared by its will-enter-foreground moment; false until then.
  static bool isAppInBackground();
  // The life-cycle handlers behind the flag; those two notifications call them.
  static void applicationDidEnterBackground();
  static void applicationWillEnterForeground();
};

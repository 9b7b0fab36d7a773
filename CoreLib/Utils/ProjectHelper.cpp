/*
 * Makes display texts from times and byte sizes, keeps the background flag and reads upload
 * answers. Calendar texts place a time with dayBucket and count days with daysBetweenFromBegin,
 * whereas the elapsed-time texts work on plain seconds. The current time is read from the current
 * Scheduler. The background flag is written by two handlers, which observers registered during
 * static initialisation call. An upload answer is parsed as JSON and then checked field by field,
 * the first failure ending the work.
 */
#include "CoreLib/Utils/ProjectHelper.h"

#include "CoreLib/HttpEngine/PersistentCookieJar.h"
#include "CoreLib/Services/Startup/ApplicationLifecycle.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/ErrorBean.h"
#include "CoreLib/Utils/DateHelper.h"
#include "CoreLib/Utils/SocialLoginKey.h"
#include "CoreLib/Utils/StringHelper.h"
#include "CoreLib/Utils/isEmpty.h"
#include "Platform/Runtime/Log.h"
#include "Platform/Runtime/NotificationCenter.h"
#include "Platform/Runtime/NotificationQueue.h"
#include "Platform/Runtime/Scheduler.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

#include <atomic>
#include <cmath>

#ifndef APP_VERSION_NAME
// Fallback for a build that does not define the version.
#define APP_VERSION_NAME "1.0.0"
#endif
#ifndef APP_BUILD_NUMBER
#define APP_BUILD_NUMBER "1"
#endif

namespace {

// For elapsed time only; calendar days are counted on QDate.
constexpr qint64 kSecondsPerDay = 86400;

QDateTime dateOf(qint64 seconds) { return QDateTime::fromSecsSinceEpoch(seconds); }

// 23:59:59 local time of the day `days` after today. Counted in calendar days, not in 86400-second
// steps, so a day of 23 or 25 hours (a daylight-saving change) ends where the clock says it does.
QDateTime endOfDayFromToday(int days) {
  const QDate today = Scheduler::current().now().toLocalTime().date();
  return QDateTime(today.addDays(days), QTime(23, 59, 59));
}

// Which day `t` falls on, relative to today: ... -1 yesterday or before, 0 today, 1, 2, 3 later.
// "Not after" an end includes the end instant itself.
int dayBucket(const QDateTime& t) {
  // The ends are tried in rising order, so the first one not passed names the day. Tomorrow at
  // 08:00 is after the ends for -1 and 0 but not after the end for 1, so the answer is 1. The
  // times come in whole seconds, so an end at 23:59:59 leaves no gap before midnight.
  for (int days = -1; days <= 2; ++days) {
    if (!Helper::after(t, endOfDayFromToday(days))) return days;
  }
  return 3;
}

// Atomic, so other threads can read it while a life-cycle handler writes it.
std::atomic<bool> appInBackground{false};

// The flag follows the life-cycle moments from the start of the process, so a move to the background
// before anyone asked is not missed. The observers live as long as the process.
[[maybe_unused]] const bool kFlagFollowsLifecycle = [] {
  NotificationCenter& center = NotificationCenter::defaultCenter();
  center.addObserver(nullptr, ApplicationLifecycle::UIApplicationDidEnterBackgroundNotification, nullptr,
                     [](const Notification&) { ProjectHelper::applicationDidEnterBackground(); });
  center.addObserver(nullptr, ApplicationLifecycle::UIApplicationWillEnterForegroundNotification, nullptr,
                     [](const Notification&) { ProjectHelper::applicationWillEnterForeground(); });
  // The value itself carries nothing; it lets the registration run as the initialiser of a
  // constant.
  return true;
}();

}  // namespace

QString ProjectHelper::formatTimeFromCurrentTimeInterval(qint64 time, const QString& dateFormat) {
  return formatTimeFromInterval(time, Scheduler::current().now().toMSecsSinceEpoch(), dateFormat);
}

QString ProjectHelper::formatTimeFromInterval(qint64 time, qint64 nowMs, const QString& dateFormat) {
  const double nowSeconds = nowMs / 1000.0;
  // Cut toward zero, so 59.9 seconds still count as 59. A time ahead of `nowMs` gives a negative
  // number and falls into the first case below.
  const qint64 elapsed = static_cast<qint64>(std::trunc(nowSeconds - static_cast<double>(time)));
  if (elapsed <= 59) return QStringLiteral("刚刚");
  // Integer division drops the remainder: 150 seconds read as 2 minutes.
  if (elapsed < 3600) return QStringLiteral("%1分钟前").arg(elapsed / 60);
  if (elapsed < kSecondsPerDay) return QStringLiteral("%1小时前").arg(elapsed / 3600);
  // Means 24 to 48 hours ago, not the previous calendar day; formatTimeFromTodayInterval is the
  // one that goes by calendar.
  if (elapsed < 2 * kSecondsPerDay) return QStringLiteral("昨天");
  return QLocale().toString(dateOf(time), dateFormat);
}

QString ProjectHelper::formatTimeFromTodayInterval(qint64 time) {
  const QDateTime t = dateOf(time);
  const QDateTime now = Scheduler::current().now();
  switch (dayBucket(t)) {
    case -1:
      // Bucket -1 holds every earlier day, so the count is at least 1, and yesterday reads "1天前".
      return QStringLiteral("%1天前").arg(daysBetweenFromBegin(t, now));
    case 0:
      return QStringLiteral("今天");
    case 1:
      return QStringLiteral("明天");
    case 2:
      return QStringLiteral("后天");
    default:
      // Only bucket 3 arrives here, so the count starts at 3.
      return QStringLiteral("%1天后").arg(daysBetweenFromBegin(now, t));
  }
}

QString ProjectHelper::formatNextTravelDate(qint64 time) {
  const QDateTime t = dateOf(time);
  const int bucket = dayBucket(t);
  if (bucket < 0) return QStringLiteral("已结束");
  // The whole of today counts, even when the time itself has already passed.
  if (bucket == 0) return QStringLiteral("进行中");
  return QStringLiteral("%1 天之后").arg(daysBetweenFromBegin(Scheduler::current().now(), t));
}

// Buckets 2 and 3 are clamped to 1, as callers only learn that the day is later.
int ProjectHelper::targetDateState(qint64 time) { return qBound(-1, dayBucket(dateOf(time)), 1); }

QString ProjectHelper::formatWeek(qint64 time) {
  static const char16_t* const names[] = {u"周日", u"周一", u"周二", u"周三", u"周四", u"周五", u"周六"};
  const int isoDay = dateOf(time).toLocalTime().date().dayOfWeek();  // 1 Monday ... 7 Sunday
  // QDate answers 0 for an invalid date, which has no name in the table.
  if (isoDay < 1 || isoDay > 7) return QString("");
  // The remainder moves Sunday from 7 to 0, the first name; Monday to Saturday keep 1 to 6.
  return QString::fromUtf16(names[isoDay % 7]);
}

qint64 ProjectHelper::daysBetweenFromBegin(const QDateTime& begin, const QDateTime& end) {
  // Dropping the clock time first makes 23:59 to 00:01 the next day count as 1.
  return begin.toLocalTime().date().daysTo(end.toLocalTime().date());
}

QString ProjectHelper::timestamp() {
  const double ms = (Scheduler::current().now().toMSecsSinceEpoch() / 1000.0) * 1000.0;
  // "%f" writes six decimals, so 1500 milliseconds read "1500.000000".
  return QString::asprintf("%f", ms);
}

QString ProjectHelper::formatByteToMBKBBWithResLengthSize(qint64 size) {
  if (size <= 0) return QStringLiteral("0 B");
  // A float holds 24 significant bits, so sizes above 16777216 bytes may be rounded before the
  // division.
  const float count = static_cast<float>(size);
  // The unit is chosen from the exact byte count, before rounding: 1572864 gives "1.50 MB", while
  // 1048575 is still below the limit and gives "1024.00 KB".
  if (size >= 1048576) return QString::asprintf("%.2f MB", static_cast<double>(count * (1.0f / 1048576.0f)));
  if (size >= 1024) return QString::asprintf("%.2f KB", static_cast<double>(count * (1.0f / 1024.0f)));
  return QString::asprintf("%.2f B", static_cast<double>(count));
}

QString ProjectHelper::formatByteToMBKBBWithResLengthSizeString(const QString& size) {
  if (isEmpty::isEmpty(size)) {
    Log::line(QStringLiteral("入参异常 resLengthString 为空."));
    return QString();
  }
  return formatByteToMBKBBWithResLengthSize(Helper::longLongValue(size));
}

QString ProjectHelper::appVersion() {
  // A version set on the application object wins over the compiled-in one.
  const QString version = QCoreApplication::applicationVersion();
  return version.isEmpty() ? QStringLiteral(APP_VERSION_NAME) : version;
}

QString ProjectHelper::appBuild() { return QStringLiteral(APP_BUILD_NUMBER); }

void ProjectHelper::clearCookie() { PersistentCookieJar::sharedInstance().clearAll(); }

void ProjectHelper::sendSyncNotification(const Notification& notification) {
  NotificationCenter::defaultCenter().postNotification(notification);
}

void ProjectHelper::sendAsyncNotification(const Notification& notification) {
  NotificationQueue::defaultQueue().enqueueNotificationAsap(notification);
}

bool ProjectHelper::isAppInBackground() { return appInBackground.load(); }

void ProjectHelper::applicationDidEnterBackground() { appInBackground = true; }

void ProjectHelper::applicationWillEnterForeground() { appInBackground = false; }

namespace {

// Parses JSON text allowing a bare value at the top (a number, a string...), as the upload answer's
// reader does; answers false with the parser's description otherwise.
bool parseJsonFragment(const QByteArray& text, QJsonValue& value, QString& errorDescription) {
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(text, &error);
  if (error.error == QJsonParseError::NoError) {
    // A document that parsed without error has either an object or an array at the top.
    value = document.isObject() ? QJsonValue(document.object()) : QJsonValue(document.array());
    return true;
  }
  // Brackets turn a bare value into a one-element array: 42 becomes [42], and its element is the
  // answer. The size test refuses a text such as 1,2, which would parse as two elements.
  const QJsonDocument wrapped = QJsonDocument::fromJson('[' + text + ']');
  if (wrapped.isArray() && wrapped.array().size() == 1) {
    value = wrapped.array().first();
    return true;
  }
  // Describes the first parse, since the brackets of the second are not part of the caller's text.
  errorDescription = error.errorString();
  return false;
}

}  // namespace

QString ProjectHelper::uploadFileIdFromServerResponseBody(const QString& serverResponseBody, ErrorBean* errorOUT) {
  // Fills the error when the caller passed one and returns a null QString, so each check below can
  // report and leave in one statement.
  auto fail = [errorOUT](const QString& message) {
    if (errorOUT) *errorOUT = ErrorBean::errorBeanWithErrorCode(ErrorCodeEnumUploadAnswer, message);
    return QString();
  };
  QJsonValue parsed;
  QString parseError;
  if (!parseJsonFragment(serverResponseBody.toUtf8(), parsed, parseError)) return fail(parseError);
  if (!parsed.isObject()) return fail(QStringLiteral("json 解析失败!-->responseBody = %1 ").arg(serverResponseBody));
  const QJsonObject answer = parsed.toObject();
  if (!answer.contains(QStringLiteral("status"))) return fail(QStringLiteral("服务器返回的数据中, 丢失关键字段 status"));
  // Going through QVariant accepts both the number 1 and the text "1"; a value that does not
  // convert becomes 0 and is refused.
  if (answer.value(QStringLiteral("status")).toVariant().toLongLong() != 1) {
    // The server's own message becomes the reason; it is empty when the answer has no "msg".
    return fail(answer.value(QStringLiteral("msg")).toVariant().toString());
  }
  if (!answer.contains(QStringLiteral("data"))) return fail(QStringLiteral("服务器返回的数据中, 丢失关键字段 data"));
  const QJsonValue data = answer.value(QStringLiteral("data"));
  if (!data.isObject()) return fail(QStringLiteral("服务器返回的数据中, data 不是对象"));
  if (!data.toObject().contains(QStringLiteral("_id"))) return fail(QStringLiteral("服务器返回的数据中, 丢失关键字段 fileUrl"));
  const QJsonValue fileId = data.toObject().value(QStringLiteral("_id"));
  // Only a non-empty string is accepted, so a numeric id is refused and not converted.
  if (!fileId.isString() || fileId.toString().isEmpty()) return fail(QStringLiteral("服务器返回 _id 为空."));
  return fileId.toString();
}

QString ProjectHelper::encryptionKey(const QString& uid) { return SocialLoginKey::encryptionKey(uid); }

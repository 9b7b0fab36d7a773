/*
 * Builds a JSON record of a failure from three sources: the caller's arguments, the device facts
 * and the logged-in user, the latter two read from the engine helper at the moment of the call.
 * Both entry points end in the same builder, and nothing is kept between calls.
 */
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/SimpleErrorReport.h"

#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/EngineHelperSingleton.h"
#include "Platform/Runtime/Scheduler.h"

std::optional<QJsonObject> SimpleErrorReport::reportErrorWithRequestInterface(const QString& requestInterface,
                                                                              const char* fileName, int lineNumber,
                                                                              const QString& error,
                                                                              const QString& remark) {
  const EngineHelperSingleton& helper = EngineHelperSingleton::sharedInstance();
  const auto user = helper.latestLoginUser();
  // Checked before anything else is read: userId, token and nickname below need a user.
  if (!user) return std::nullopt;
  const auto device = helper.deviceFacts();

  QJsonObject record;
  // Left out when empty, as for reportErrorWithFileName; an empty remark below keeps its key with
  // empty text.
  if (!requestInterface.isEmpty()) record.insert(QLatin1String("requestInterface"), requestInterface);
  record.insert(QLatin1String("versionName"), device->appVersionName());
  record.insert(QLatin1String("versionCode"), device->appVersionCode());
  // A null fileName is recorded as empty text.
  record.insert(QLatin1String("fileName"), QString::fromUtf8(fileName ? fileName : ""));
  record.insert(QLatin1String("lineNumber"), lineNumber);
  record.insert(QLatin1String("error"), error);
  record.insert(QLatin1String("remark"), remark.isEmpty() ? QString("") : remark);
  record.insert(QLatin1String("sysVersion"), device->sysVersion());
  record.insert(QLatin1String("deviceId"), device->deviceId());
  record.insert(QLatin1String("deviceType"), QStringLiteral("iOS"));
  record.insert(QLatin1String("deviceModel"), device->deviceModel());
  record.insert(QLatin1String("userId"), user->userId);
  record.insert(QLatin1String("token"), user->token);
  record.insert(QLatin1String("nickname"), user->nickname);
  // The scheduler's clock gives the time; it is written in local time without a zone offset.
  record.insert(QLatin1String("createTime"),
                Scheduler::current().now().toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
  return record;
}

std::optional<QJsonObject> SimpleErrorReport::reportErrorWithFileName(const char* fileName, int lineNumber,
                                                                      const QString& error, const QString& remark) {
  return reportErrorWithRequestInterface(QString(), fileName, lineNumber, error, remark);
}

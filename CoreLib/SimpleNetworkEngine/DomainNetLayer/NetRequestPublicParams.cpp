/*
 * Gathers the public parameters from the device facts and login user that EngineHelperSingleton
 * holds at the moment of the call.
 */
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/NetRequestPublicParams.h"

#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/EngineHelperSingleton.h"

namespace {
// A value that is absent leaves its key out.
void putText(QVariantMap& params, const char* key, const QString& value) {
  // Only a null string is left out; an empty, non-null one is still inserted.
  if (!value.isNull()) params.insert(QLatin1String(key), value);
}
}  // namespace

std::optional<QVariantMap> NetRequestPublicParams::publicParamsWithErrorOUT(ErrorBean* /*errorOUT*/) const {
  const EngineHelperSingleton& helper = EngineHelperSingleton::sharedInstance();
  // Dereferenced below without a test, so the device facts must be set before the first call.
  const auto device = helper.deviceFacts();
  QVariantMap params;
  putText(params, "sysVersion", device->sysVersion());
  putText(params, "deviceId", device->deviceId());
  putText(params, "deviceType", QStringLiteral("iOS"));
  putText(params, "deviceModel", device->deviceModel());
  putText(params, "appVersionName", device->appVersionName());
  putText(params, "appVersionCode", device->appVersionCode());
  // One fetch serves both keys, so userId and token come from the same user record.
  if (const auto user = helper.latestLoginUser()) {
    putText(params, "userId", user->userId);
    putText(params, "token", user->token);
  }
  return params;
}

// An address a web page moves to, read as a call of the app's script bridge: a call only for an
// address of the bridge's scheme, a method without the separator in it, and parameters that are a
// JSON object or nothing.

#include "FuzzSupport.h"

#include "Platform/Web/ScriptBridgeCall.h"

#include <QString>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString address = QString::fromUtf8(FuzzSupport::bytes(data, size));
  const std::optional<ScriptBridgeCall> call = ScriptBridgeCall::parse(address);
  QString written = address;
  written.remove(QStringLiteral("\r\n")).remove(QLatin1Char('\n')).remove(QLatin1Char('\t'));
  FUZZ_CHECK(call.has_value() == written.startsWith(ScriptBridgeCall::kScheme, Qt::CaseInsensitive));
  if (call) {
    FUZZ_CHECK(!call->method.contains(ScriptBridgeCall::kParamsSeparator));
    if (const std::optional<QJsonObject> parameters = call->parameterObject()) FUZZ_CHECK(!call->parameters.isEmpty());
  }
  return 0;
}

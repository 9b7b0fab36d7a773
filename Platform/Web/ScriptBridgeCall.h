#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

// A call a page makes to the app by moving to an address of the bridge's scheme:
// "oc-js://" + method + "?params=" + a JSON object, the whole percent-escaped or not.
struct ScriptBridgeCall {
  static const QString kScheme;          // "oc-js://"
  static const QString kParamsSeparator;  // "?params="

  QString method;
  // The text after the first "?params=", unescaped; empty when there is none.
  QString parameters;

  // The call an address makes, or nothing when the address is not of the bridge's scheme (it must
  // start with "oc-js://"; scheme letters in any case). Line breaks and tabs written into the
  // address are dropped before unescaping, so escaped ones survive into the parameters.
  static std::optional<ScriptBridgeCall> parse(const QString& address);

  // The method compared without case: hosts lose their case on the way through QUrl.
  bool isMethod(const QString& name) const { return method.compare(name, Qt::CaseInsensitive) == 0; }
  // The parameters as a JSON object; nothing when they are not one (empty, malformed, an array).
  std::optional<QJsonObject> parameterObject() const;
};

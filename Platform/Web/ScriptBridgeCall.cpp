/*
 * Splits a bridge address into a method and its parameter text; the text is read as JSON only when
 * parameterObject is called, so a malformed one still gives a call.
 */
#include "Platform/Web/ScriptBridgeCall.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <QUrl>

const QString ScriptBridgeCall::kScheme = QStringLiteral("oc-js://");
const QString ScriptBridgeCall::kParamsSeparator = QStringLiteral("?params=");

std::optional<ScriptBridgeCall> ScriptBridgeCall::parse(const QString& address) {
  QString text = address;
  text.remove(QStringLiteral("\r\n"));
  text.remove(QLatin1Char('\n'));
  text.remove(QLatin1Char('\t'));
  if (!text.startsWith(kScheme, Qt::CaseInsensitive)) return std::nullopt;

  const QString call = QUrl::fromPercentEncoding(text.mid(kScheme.size()).toUtf8());
  ScriptBridgeCall result;
  const qsizetype separator = call.indexOf(kParamsSeparator);
  if (separator < 0) {
    result.method = call;
  } else {
    result.method = call.left(separator);
    result.parameters = call.mid(separator + kParamsSeparator.size());
  }
  return result;
}

std::optional<QJsonObject> ScriptBridgeCall::parameterObject() const {
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(parameters.toUtf8(), &error);
  if (error.error != QJsonParseError::NoError || !document.isObject()) return std::nullopt;
  return document.object();
}

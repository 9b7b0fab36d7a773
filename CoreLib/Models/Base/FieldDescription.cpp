/*
 * Builds the texts FieldTraits shows for lists, maps, reals, JSON values and nested objects. Lists
 * and maps take entries already described, so only object() calls back into a description and has
 * to count nesting.
 */
#include <QJsonDocument>
#include <QLocale>

#include "CoreLib/Models/Base/FieldTraits.h"

namespace FieldDescription {

namespace {
// Nested descriptions stop here, so an object that (wrongly) holds itself cannot recurse forever.
constexpr int kMaxNesting = 8;
// One count per thread, so dumps running at the same time do not use up each other's depth.
thread_local int nesting = 0;
}  // namespace

QString list(const QStringList& items) {
  if (items.isEmpty()) return QStringLiteral("(\n)");
  return QStringLiteral("(\n    ") + items.join(QStringLiteral(",\n    ")) + QStringLiteral("\n)");
}

QString map(const QList<std::pair<QString, QString>>& entries) {
  QString text = QStringLiteral("{\n");
  // The two-argument arg() substitutes in one pass, so a key that contains %2 is left as it is.
  for (const auto& [key, value] : entries) text += QStringLiteral("    %1 = %2;\n").arg(key, value);
  return text + QLatin1Char('}');
}

// The fewest digits that read back as the same double: 0.1 gives 0.1, not 0.10000000000000001.
QString real(double value) { return QString::number(value, 'g', QLocale::FloatingPointShortest); }

QString json(const QJsonValue& value) {
  if (value.isObject()) return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
  if (value.isArray()) return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
  if (value.isString()) return value.toString();
  if (value.isBool()) return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
  if (value.isDouble()) return real(value.toDouble());
  return QStringLiteral("(null)");
}

QString object(const DeclaredObject* object) {
  if (!object) return QStringLiteral("(null)");
  if (nesting >= kMaxNesting) return QStringLiteral("<%1>").arg(object->className());
  ++nesting;
  QString text = object->description();
  --nesting;
  return text;
}

}  // namespace FieldDescription

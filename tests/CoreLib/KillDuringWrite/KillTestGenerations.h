#pragma once

#include <QString>

#include <optional>

// What the kill tests write and read back: text of some length that names its generation, so a
// file cut short or mixed from two generations never reads as a whole one.
namespace KillTestGenerations {

inline QString payload(qint64 generation, int length) {
  return QStringLiteral("%1:").arg(generation).leftJustified(length, QChar(char16_t(u'a' + generation % 26)));
}

inline std::optional<qint64> generationOf(const QString& text, int length) {
  bool ok = false;
  const qint64 generation = text.section(u':', 0, 0).toLongLong(&ok);
  if (!ok || text != payload(generation, length)) return std::nullopt;
  return generation;
}

}  // namespace KillTestGenerations

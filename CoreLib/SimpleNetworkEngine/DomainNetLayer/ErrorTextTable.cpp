/*
 * Turns a locale's JSON resource into a hash from error code to user texts. The shared table is
 * filled through loadForLocale and fromJson on first use; lookups then only read the hash.
 */
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/ErrorTextTable.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

namespace {

const QString kFallbackLocale = QStringLiteral("zh_CN");

QString tablePath(const QString& localeName) {
  return QStringLiteral(":/Errors/Errors_%1.json").arg(localeName);
}

}  // namespace

const ErrorTextTable& ErrorTextTable::shared() {
  static const ErrorTextTable table = loadForLocale(QLocale().name());
  return table;
}

ErrorTextTable ErrorTextTable::loadForLocale(const QString& localeName) {
  QFile file(tablePath(localeName));
  // Only a missing file leads to the fallback; one that exists but cannot be opened gives an empty
  // table.
  if (!file.exists()) file.setFileName(tablePath(kFallbackLocale));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return fromJson(file.readAll());
}

ErrorTextTable ErrorTextTable::fromJson(const QByteArray& json) {
  ErrorTextTable table;
  // Unparsable bytes or a top-level array become an empty object here, so the loop adds nothing.
  const QJsonObject root = QJsonDocument::fromJson(json).object();
  for (auto it = root.begin(); it != root.end(); ++it) {
    bool isNumber = false;
    const qint64 code = it.key().toLongLong(&isNumber);
    // The key "-1" gives code -1, while "abc" is skipped along with its texts.
    if (!isNumber || !it.value().isObject()) continue;
    const QJsonObject texts = it.value().toObject();
    Entry entry;
    entry.title = texts.value(QLatin1String("Title")).toString();
    entry.suggestion = texts.value(QLatin1String("Suggestion")).toString();
    const QJsonValue option = texts.value(QLatin1String("Option-1"));
    if (option.isString()) entry.option = option.toString();
    table.entries_.insert(code, entry);
  }
  return table;
}

const ErrorTextTable::Entry* ErrorTextTable::entryForCode(qint64 code) const {
  auto it = entries_.constFind(code);
  // The pointer leads into this table's hash, so it must not outlive the table.
  return it == entries_.constEnd() ? nullptr : &it.value();
}

/*
 * Fills two maps from a data folder: JSON values by name, and raw files by the path they are
 * served at. loadFolder reads the JSON first, then has loadFiles and loadPages add the rest;
 * lookups afterwards touch only the maps.
 */
#include "SampleServer/SampleData.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QDirIterator>
#include <QJsonParseError>
#include <QMimeDatabase>

bool SampleData::loadFolder(const QString& folder, QString* errorOUT) {
  QDir dir(folder);
  if (!dir.exists()) {
    if (errorOUT) *errorOUT = QStringLiteral("no data folder %1").arg(folder);
    return false;
  }
  QStringList problems;
  // Sorted by name, so the problems are listed in a steady order.
  for (const QFileInfo& info : dir.entryInfoList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
    QFile file(info.filePath());
    if (!file.open(QIODevice::ReadOnly)) {
      problems << QStringLiteral("%1: cannot be read").arg(info.fileName());
      continue;
    }
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError) {
      problems << QStringLiteral("%1: %2").arg(info.fileName(), error.errorString());
      continue;
    }
    // Only the last suffix goes: "a.b.json" is kept as "a.b". A name already loaded is replaced.
    values_.insert(info.completeBaseName(), doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object()));
  }
  loadFiles(folder);
  loadPages(folder);
  if (errorOUT) *errorOUT = problems.join(QLatin1Char('\n'));
  // One bad file is enough for false, yet the good ones are loaded and stay usable.
  return problems.isEmpty();
}

void SampleData::loadFiles(const QString& folder) {
  const QDir root(folder);
  QMimeDatabase types;
  QDirIterator it(root.filePath(QStringLiteral("files")), QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) continue;
    // Relative to the data folder, not to "files", so the key keeps its prefix, as in
    // "files/images/photo1.png". The type is worked out here once, not at each request.
    addFile(root.relativeFilePath(path), {file.readAll(), types.mimeTypeForFile(path).name()});
  }
}

void SampleData::loadPages(const QString& folder) {
  const QDir pages(QDir(folder).filePath(QStringLiteral("pages")));
  for (const QFileInfo& info : pages.entryInfoList({QStringLiteral("*.html")}, QDir::Files)) {
    QFile file(info.filePath());
    if (!file.open(QIODevice::ReadOnly)) continue;
    const SampleFile page{file.readAll(), QStringLiteral("text/html; charset=utf-8")};
    addFile(info.completeBaseName(), page);
    addFile(info.completeBaseName() + QLatin1Char('/'), page);
  }
}

const SampleFile* SampleData::file(const QString& path) const {
  const auto found = files_.constFind(path);
  // The pointer leads into the map, so don't hold it across an addFile.
  return found == files_.constEnd() ? nullptr : &found.value();
}

extern const char kSampleServerDataFolder[];  // SampleDataFolder.cpp

QString SampleData::defaultFolder() { return QString::fromUtf8(kSampleServerDataFolder); }

#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QMap>
#include <QString>
#include <QStringList>

// A file the server answers raw, with Range support.
struct SampleFile {
  QByteArray bytes;
  QString contentType;
};

// The sample data the operations answer from: every "<name>.json" file of the data folder, read once
// at start and kept by name ("topics.json" is value("topics")), and every file below its "files"
// folder, served at "files/<relative path>". Each "pages/<name>.html" is the web page the app opens at
// "<name>" (and "<name>/", as the invitation's address ends). Handlers may change both; changes live
// until the server stops.
class SampleData {
 public:
  // Reads every *.json file of folder; a file that is not JSON is reported in errorOUT and skipped.
  bool loadFolder(const QString& folder, QString* errorOUT = nullptr);

  // Undefined when there is no such file.
  QJsonValue value(const QString& name) const { return values_.value(name, QJsonValue(QJsonValue::Undefined)); }
  void setValue(const QString& name, const QJsonValue& v) { values_.insert(name, v); }
  bool contains(const QString& name) const { return values_.contains(name); }
  // The names of every value, in order.
  QStringList names() const { return values_.keys(); }

  void addFile(const QString& path, SampleFile file) { files_.insert(path, std::move(file)); }
  // nullptr when nothing is served at path.
  const SampleFile* file(const QString& path) const;

  // The folder bundled with the sources.
  static QString defaultFolder();

 private:
  void loadFiles(const QString& folder);
  void loadPages(const QString& folder);

  QMap<QString, QJsonValue> values_;
  QMap<QString, SampleFile> files_;
};

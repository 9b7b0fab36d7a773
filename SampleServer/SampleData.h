#pragma once

#include <QJsonValue>
#include <QMap>
#include <QString>

// The sample data the operations answer from: every "<name>.json" file of the data folder, read once
// at start and kept by name ("topics.json" is value("topics")). Handlers may change it; the change
// lives until the server stops.
class SampleData {
 public:
  // Reads every *.json file of folder; a file that is not JSON is reported in errorOUT and skipped.
  bool loadFolder(const QString& folder, QString* errorOUT = nullptr);

  // Undefined when there is no such file.
  QJsonValue value(const QString& name) const { return values_.value(name, QJsonValue(QJsonValue::Undefined)); }
  void setValue(const QString& name, const QJsonValue& v) { values_.insert(name, v); }
  bool contains(const QString& name) const { return values_.contains(name); }

  // The folder bundled with the sources.
  static QString defaultFolder();

 private:
  QMap<QString, QJsonValue> values_;
};

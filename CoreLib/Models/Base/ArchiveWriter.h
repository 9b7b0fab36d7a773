#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonValue>
#include <QString>

class ClassInfo;
class DeclaredObject;

// Writes the app's archive format: a header, then one root value. Values are tagged (null, booleans,
// integers, reals, texts, lists, maps, objects); an object names its class once per archive, with the
// names of the fields that follow, and an object met a second time is written as a reference to the
// first, so shared objects stay shared when read back. See docs/models.md.
class ArchiveWriter {
 public:
  ArchiveWriter();

  void writeNull();
  void writeBool(bool value);
  void writeInt(qint64 value);
  void writeDouble(double value);
  // A null text is written as null, so it reads back as absent; an empty text stays empty.
  void writeString(const QString& value);
  void writeJson(const QJsonValue& value);
  // Followed by `count` values.
  void beginList(qsizetype count);
  // Followed by `count` key, value pairs.
  void beginMap(qsizetype count);
  // Every archived field of the object; null writes null.
  void writeObject(const DeclaredObject* object);

  const QByteArray& data() const { return data_; }

 private:
  void writeTag(quint8 tag);
  void writeVarint(quint64 value);

  QByteArray data_;
  QHash<const DeclaredObject*, qsizetype> objects_;
  QHash<const ClassInfo*, qsizetype> classes_;
};

#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonValue>
#include <QString>
#include <QStringList>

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
  // A null text is written as null, so it reads back as absent; an empty text stays empty. A text
  // written before is written as a reference to the first, so equal texts read back as one shared
  // text (a cached list repeats the same tokens, sizes, icons and topics in thousands of posts).
  void writeString(const QString& value);
  void writeJson(const QJsonValue& value);
  // A list of texts; one written before (equal texts in the same order) is written as a reference to
  // the first, as a repeated text is.
  void writeTextList(const QStringList& value);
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
  // Writes a reference to where `value` was first written and answers true; else notes that it is
  // written here, from now on, and answers false.
  template <class Value>
  bool writeReferenceOrRemember(QHash<Value, qsizetype>& written, const Value& value);

  QByteArray data_;
  QHash<const DeclaredObject*, qsizetype> objects_;
  QHash<const ClassInfo*, qsizetype> classes_;
  QHash<QString, qsizetype> texts_;  // where each text was first written
  QHash<QStringList, qsizetype> textLists_;
};

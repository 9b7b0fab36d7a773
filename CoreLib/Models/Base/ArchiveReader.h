#pragma once

#include <QByteArrayView>
#include <QHash>
#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <deque>
#include <memory>
#include <vector>

#include "CoreLib/Models/Base/ArchiveRead.h"
#include "CoreLib/Models/Base/CompactTextPool.h"

class ClassInfo;
class DeclaredObject;
class FieldInfo;

// Reads what ArchiveWriter wrote. Every read checks its bounds; damaged or foreign bytes make the
// reader invalid and the whole archive reads as nothing. Values of another kind than the target's are
// skipped (Skipped), so a field whose type changed keeps its initial value. Fields the class no longer
// declares are skipped; declared fields the archive lacks keep their initial values.
class ArchiveReader {
 public:
  explicit ArchiveReader(QByteArrayView data);

  // False for foreign bytes (no header, another format version) and after any damage.
  bool isValid() const { return valid_; }
  bool atEnd() const { return pos_ == data_.size(); }

  // Integers also take booleans and reals (truncated); booleans take integers; reals take integers.
  ArchiveRead readInteger(qint64& out);
  ArchiveRead readBoolean(bool& out);
  ArchiveRead readReal(double& out);
  ArchiveRead readText(QString& out);
  // A text as readText reads it, kept compact; the texts one reader reads share its pool's blocks.
  ArchiveRead readCompactText(CompactText& out);
  ArchiveRead readJson(QJsonValue& out);
  // A list of texts, or a reference to one read before (elements that are not texts are dropped).
  ArchiveRead readTextList(QStringList& out);
  // On Done, `count` values (or pairs) follow; call endContainer() after reading them.
  ArchiveRead beginList(qsizetype& count);
  ArchiveRead beginMap(qsizetype& count);
  void endContainer() { --depth_; }
  // An object of a registered class; Skipped for null and unknown classes.
  ArchiveRead readObject(std::shared_ptr<DeclaredObject>& out);
  // Steps over the next value whatever it is; false when it is damaged.
  bool skipValue();

 private:
  struct ClassEntry {
    const ClassInfo* classInfo = nullptr;
    std::vector<const FieldInfo*> fields;  // archive order; null where the class has no such field
  };

  ArchiveRead damaged();
  bool readTag(quint8& tag);
  bool peekTag(quint8& tag) const;
  bool readVarint(quint64& value);
  bool readSignedVarint(qint64& value);
  bool readRawDouble(double& value);
  bool readRawString(QString& out);
  bool readReferenceOffset(qsizetype& offset, quint8 tag);
  bool readRawCompactText(CompactText& out);
  // A text, or a reference to one read before: the first reference to a text reads it at its
  // offset, every later one shares what that read (`known`).
  template <class Text>
  ArchiveRead readTextOrReference(Text& out, QHash<qsizetype, Text>& known, bool (ArchiveReader::*readRaw)(Text&));
  template <class Text>
  bool readTextReference(Text& out, QHash<qsizetype, Text>& known, bool (ArchiveReader::*readRaw)(Text&));
  ArchiveRead readTextListBody(QStringList& out);
  bool readCount(qsizetype& count);
  bool enter();
  ArchiveRead readClassDefinition();
  ArchiveRead readObjectBody(const ClassEntry& entry, std::shared_ptr<DeclaredObject>& out);
  ArchiveRead skipMismatch();

  QByteArrayView data_;
  qsizetype pos_ = 0;
  int depth_ = 0;
  bool valid_ = false;
  std::deque<ClassEntry> classes_;  // a deque: entries stay put while nested objects define more
  std::vector<std::shared_ptr<DeclaredObject>> objects_;
  // Whether each object is read to its end: a reference to one still being read would make a cycle
  // of owners that is never freed, so it reads as absent.
  std::vector<bool> objectComplete_;
  // The texts that references named, by the offset of the text they repeat: all read as one text.
  QHash<qsizetype, QString> referencedTexts_;
  QHash<qsizetype, QStringList> referencedTextLists_;
  QHash<qsizetype, CompactText> referencedCompactTexts_;
  CompactTextPool compactTexts_;
};

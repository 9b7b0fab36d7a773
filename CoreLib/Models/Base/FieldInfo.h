#pragma once

#include <QJsonValue>
#include <QString>
#include <QVariant>

#include "CoreLib/Models/Base/ArchiveRead.h"

class ArchiveReader;
class ArchiveWriter;
class DeclaredObject;
class JsonPullReader;

// One declared field of a class, with everything the generic walks do with it. Made by field(...)
// in FieldDeclaration.h; the C++ type of the member picks the conversions (FieldTraits.h).
class FieldInfo {
 public:
  enum Flag {
    FromJson = 1,    // filled from its JSON key
    Archived = 2,    // written to and read from archives
    Copied = 4,      // copied by copy()
    Dumped = 8,      // shown by the property dump
    AllFlags = FromJson | Archived | Copied | Dumped,
  };

  FieldInfo(QString name, QString jsonKey, int flags)
      : name_(std::move(name)), jsonKey_(std::move(jsonKey)), flags_(flags) {}
  virtual ~FieldInfo() = default;
  FieldInfo(const FieldInfo&) = delete;
  FieldInfo& operator=(const FieldInfo&) = delete;

  // The property name: the archive key, the dump's label, the name parameter builders ask for.
  const QString& name() const { return name_; }
  // The key in the server's JSON; the name unless declared otherwise.
  const QString& jsonKey() const { return jsonKey_; }
  bool isFromJson() const { return flags_ & FromJson; }
  bool isArchived() const { return flags_ & Archived; }
  bool isCopied() const { return flags_ & Copied; }
  bool isDumped() const { return flags_ & Dumped; }

  virtual void fillFromJson(DeclaredObject& object, const QJsonValue& value) const = 0;
  // The same from the next value of a pull reader, which it reads or skips: what fillFromJson does
  // with the value QJsonDocument would hold there.
  virtual void fillFromReader(DeclaredObject& object, JsonPullReader& reader) const = 0;
  virtual void write(ArchiveWriter& writer, const DeclaredObject& object) const = 0;
  virtual ArchiveRead read(ArchiveReader& reader, DeclaredObject& object) const = 0;
  virtual void copy(const DeclaredObject& from, DeclaredObject& to) const = 0;
  // The value as the property dump shows it; "(null)" for an absent text or object.
  virtual QString describe(const DeclaredObject& object) const = 0;
  // An empty text, a zero number, false, an empty list or map, no object.
  virtual bool isEmptyValue(const DeclaredObject& object) const = 0;
  // The value as a request parameter: texts as they are, integers as numbers, lists of texts or
  // numbers joined with ","; invalid for values that cannot be sent (objects).
  virtual QVariant paramValue(const DeclaredObject& object) const = 0;

 private:
  QString name_;
  QString jsonKey_;
  int flags_;
};

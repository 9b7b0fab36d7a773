#pragma once

#include <QHash>
#include <QJsonObject>
#include <QString>
#include <memory>
#include <vector>

#include "CoreLib/Models/Base/FieldInfo.h"
#include "CoreLib/Models/Base/JsonKeyTable.h"

class DeclaredObject;

// What the app knows of a declared class at run time: its name, its superclass, its fields and how to
// make one. Classes register by name when the program starts, so the engine finds response classes by
// name and archives can hold objects of any registered class.
class ClassInfo {
 public:
  using Factory = std::shared_ptr<DeclaredObject> (*)();

  ClassInfo(QString name, const ClassInfo* superclass, Factory factory,
            std::vector<std::unique_ptr<FieldInfo>> ownFields, const ClassInfo* itemClass);
  ClassInfo(const ClassInfo&) = delete;
  ClassInfo& operator=(const ClassInfo&) = delete;

  // Used by DEFINE_DECLARED_CLASS; declarations are field(...) and class options. Defined in
  // FieldDeclaration.h, which the .cpp of every declared class includes.
  template <class C, class... Declarations>
  static ClassInfo declare(const char* name, const ClassInfo* superclass, Declarations&&... declarations);

  // Makes the class findable by name; the first registration of a name wins.
  static bool registerClass(const ClassInfo& classInfo);
  // The registered class of that name, or nullptr.
  static const ClassInfo* classNamed(const QString& name);

  const QString& name() const { return name_; }
  const ClassInfo* superclass() const { return superclass_; }
  // This class or one of its subclasses.
  bool isSubclassOf(const ClassInfo& other) const;

  // Whether objects can be made without arguments (request beans with required initialisers cannot).
  bool canCreate() const { return factory_ != nullptr; }
  // A new object with initial values, or null when the class cannot be made without arguments.
  std::shared_ptr<DeclaredObject> create() const;
  // A new object filled from a JSON object, or null as above.
  std::shared_ptr<DeclaredObject> createWithDictionary(const QJsonObject& dictionary) const;

  // The fields this class itself declares, in declaration order.
  const std::vector<std::unique_ptr<FieldInfo>>& ownFields() const { return ownFields_; }
  // Every field of the class: the superclass's first, each class's in declaration order.
  const std::vector<const FieldInfo*>& fields() const { return fields_; }
  const std::vector<const FieldInfo*>& jsonFields() const { return jsonFields_; }
  // For each of jsonFields(), whether an earlier JSON field reads the same key.
  const std::vector<bool>& jsonKeyRepeated() const { return jsonKeyRepeated_; }
  // jsonFields() by their keys' UTF-8 bytes, for filling from a JsonPullReader.
  const JsonKeyTable& jsonKeyTable() const { return jsonKeyTable_; }
  const std::vector<const FieldInfo*>& archivedFields() const { return archivedFields_; }
  const std::vector<const FieldInfo*>& copiedFields() const { return copiedFields_; }
  // The field of that name in this class or a superclass, or nullptr.
  const FieldInfo* fieldNamed(const QString& name) const;

  // The class of the items of a list response (itemClass<T>() in the declaration), inherited by
  // subclasses; nullptr when no class in the chain names one.
  const ClassInfo* itemClass() const { return itemClass_; }

 private:
  QString name_;
  const ClassInfo* superclass_;
  Factory factory_;
  std::vector<std::unique_ptr<FieldInfo>> ownFields_;
  std::vector<const FieldInfo*> fields_;
  std::vector<const FieldInfo*> jsonFields_;
  std::vector<const FieldInfo*> archivedFields_;
  std::vector<const FieldInfo*> copiedFields_;
  std::vector<bool> jsonKeyRepeated_;
  JsonKeyTable jsonKeyTable_;
  QHash<QString, const FieldInfo*> fieldsByName_;
  const ClassInfo* itemClass_;
};

/*
 * Builds each class's field tables once, at construction, and keeps a registry of classes by name.
 * A constructor starts from its superclass's tables, adds its own fields, then derives the JSON,
 * archive and copy lists from the result. The tables and the registry hold plain pointers, so a
 * superclass must be complete before its subclasses are built, and every registered ClassInfo must
 * outlive its use.
 */
#include "CoreLib/Models/Base/ClassInfo.h"

#include <QDebug>
#include <QSet>

#include "CoreLib/Models/Base/DeclaredObject.h"

namespace {

QHash<QString, const ClassInfo*>& classRegistry() {
  // Created on first call, so classes can register during static initialisation whatever order the
  // source files are initialised in.
  static QHash<QString, const ClassInfo*> classes;
  return classes;
}

}  // namespace

ClassInfo::ClassInfo(QString name, const ClassInfo* superclass, Factory factory,
                     std::vector<std::unique_ptr<FieldInfo>> ownFields, const ClassInfo* itemClass)
    : name_(std::move(name)),
      superclass_(superclass),
      factory_(factory),
      ownFields_(std::move(ownFields)),
      jsonKeyTable_({}),
      itemClass_(itemClass ? itemClass : superclass ? superclass->itemClass() : nullptr) {
  if (superclass_) {
    fields_ = superclass_->fields_;
    fieldsByName_ = superclass_->fieldsByName_;
  }
  for (const auto& field : ownFields_) {
    // Inherited names count too, so a subclass cannot replace a superclass's field; the rejected
    // one remains in ownFields_ alone.
    if (fieldsByName_.contains(field->name())) {
      qWarning() << "ClassInfo:" << name_ << "declares the field" << field->name() << "twice";
      continue;
    }
    fields_.push_back(field.get());
    fieldsByName_.insert(field->name(), field.get());
  }
  for (const FieldInfo* field : fields_) {
    if (field->isFromJson()) jsonFields_.push_back(field);
    if (field->isArchived()) archivedFields_.push_back(field);
    if (field->isCopied()) copiedFields_.push_back(field);
  }
  QSet<QString> jsonKeys;
  for (const FieldInfo* field : jsonFields_) {
    // Runs parallel to jsonFields_: keys a, b, a give false, false, true.
    jsonKeyRepeated_.push_back(jsonKeys.contains(field->jsonKey()));
    jsonKeys.insert(field->jsonKey());
  }
  jsonKeyTable_ = JsonKeyTable(jsonFields_);
}

bool ClassInfo::registerClass(const ClassInfo& classInfo) {
  auto& classes = classRegistry();
  // A class declared from two places (its own file and its operation's declaration) is one class.
  if (classes.value(classInfo.name()) == &classInfo) return true;
  if (classes.contains(classInfo.name())) {
    qWarning() << "ClassInfo: a second class named" << classInfo.name() << "was not registered";
    return false;
  }
  classes.insert(classInfo.name(), &classInfo);
  return true;
}

const ClassInfo* ClassInfo::classNamed(const QString& name) { return classRegistry().value(name, nullptr); }

bool ClassInfo::isSubclassOf(const ClassInfo& other) const {
  // Starts at this class itself, so a class counts as its own subclass.
  for (const ClassInfo* c = this; c; c = c->superclass_) {
    if (c == &other) return true;
  }
  return false;
}

std::shared_ptr<DeclaredObject> ClassInfo::create() const { return factory_ ? factory_() : nullptr; }

std::shared_ptr<DeclaredObject> ClassInfo::createWithDictionary(const QJsonObject& dictionary) const {
  auto object = create();
  if (object) object->initWithDictionary(dictionary);
  return object;
}

const FieldInfo* ClassInfo::fieldNamed(const QString& name) const { return fieldsByName_.value(name, nullptr); }

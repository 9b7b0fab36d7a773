#pragma once

#include <QJsonObject>
#include <QString>
#include <memory>

#include "CoreLib/Models/Base/ClassInfo.h"

// Root of every class that declares its fields: models and response beans (through BaseModel) and
// request beans. A class declares its fields once, in its own .cpp (see docs/models.md); filling from
// JSON, archiving, copying, the property dump and parameter building walk that declaration.
//
// In a class's header, DECLARED_CLASS(Class) goes first in the class body; in its .cpp,
// DEFINE_DECLARED_CLASS(Class, Superclass, field(...), ...) declares the fields and registers the class
// by name.
class DeclaredObject {
 public:
  virtual ~DeclaredObject() = default;

  // The root's own description: no fields, no factory.
  static const ClassInfo& staticClassInfo();
  // The most derived class of this object.
  virtual const ClassInfo& classInfo() const = 0;

  QString className() const;
  // This object's class is `classInfo` or a subclass of it.
  bool isKindOfClass(const ClassInfo& classInfo) const;
  // This object's class is exactly `classInfo`.
  bool isMemberOfClass(const ClassInfo& classInfo) const;
  template <class T>
  bool isKindOf() const {
    return isKindOfClass(T::staticClassInfo());
  }

  // Sets every declared field whose JSON key the object holds; other keys are ignored, missing keys
  // leave their fields as they are, values of the wrong kind are taken as missing.
  void initWithDictionary(const QJsonObject& dictionary);
  // The same from the reader's next value, an object, read straight from its bytes in the order of
  // its keys. A key that comes twice for a field makes the reader fail (QJsonDocument keeps the last;
  // the caller that sees the failure lets it read the text).
  void initWithJsonReader(JsonPullReader& reader);

  // A new object of this object's class with every declared field copied: texts, numbers and lists
  // by value, nested objects shared. Null for a class that cannot be made without arguments.
  std::shared_ptr<DeclaredObject> copy() const;
  template <class T>
  std::shared_ptr<T> copyAs() const {
    return std::dynamic_pointer_cast<T>(copy());
  }

  // The property dump (BeanPropertiesDescription).
  virtual QString description() const;

 protected:
  DeclaredObject() = default;
  DeclaredObject(const DeclaredObject&) = default;
  DeclaredObject& operator=(const DeclaredObject&) = default;
};

// A new T filled from a JSON object: the app's `[[T alloc] initWithDictionary:]`.
template <class T>
std::shared_ptr<T> makeModel(const QJsonObject& dictionary) {
  auto model = std::make_shared<T>();
  model->initWithDictionary(dictionary);
  return model;
}

// First line of the body of every declared class: its description and the virtual that answers it.
#define DECLARED_CLASS(Class)                                                 \
 public:                                                                      \
  static const ClassInfo& staticClassInfo();                                  \
  const ClassInfo& classInfo() const override { return staticClassInfo(); }  \
                                                                              \
 private:

// In the class's .cpp: the class's fields, in declaration order, and its registration by name.
// The arguments after the superclass are field(...) declarations (FieldDeclaration.h) and class
// options such as itemClass<T>().
#define DEFINE_DECLARED_CLASS(Class, Superclass, ...)                                   \
  const ClassInfo& Class::staticClassInfo() {                                           \
    static const ClassInfo info = ClassInfo::declare<Class>(                            \
        #Class, &Superclass::staticClassInfo() __VA_OPT__(, ) __VA_ARGS__);             \
    return info;                                                                        \
  }                                                                                     \
  namespace {                                                                           \
  [[maybe_unused]] const bool registered##Class = ClassInfo::registerClass(Class::staticClassInfo()); \
  }

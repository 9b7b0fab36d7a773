#include "CoreLib/Models/Base/DeclaredObject.h"

#include "CoreLib/Models/Base/BeanPropertiesDescription.h"
#include "CoreLib/Models/Base/ClassInfo.h"

const ClassInfo& DeclaredObject::staticClassInfo() {
  static const ClassInfo info(QStringLiteral("DeclaredObject"), nullptr, nullptr, {}, nullptr);
  return info;
}

QString DeclaredObject::className() const { return classInfo().name(); }

bool DeclaredObject::isKindOfClass(const ClassInfo& classInfo) const { return this->classInfo().isSubclassOf(classInfo); }

bool DeclaredObject::isMemberOfClass(const ClassInfo& classInfo) const { return &this->classInfo() == &classInfo; }

void DeclaredObject::initWithDictionary(const QJsonObject& dictionary) {
  if (dictionary.isEmpty()) return;
  for (const FieldInfo* field : classInfo().jsonFields()) {
    const auto found = dictionary.constFind(field->jsonKey());
    if (found != dictionary.constEnd()) field->fillFromJson(*this, *found);
  }
}

std::shared_ptr<DeclaredObject> DeclaredObject::copy() const {
  const ClassInfo& info = classInfo();
  auto copied = info.create();
  if (!copied) return nullptr;
  for (const FieldInfo* field : info.copiedFields()) field->copy(*this, *copied);
  return copied;
}

QString DeclaredObject::description() const { return BeanPropertiesDescription(*this); }

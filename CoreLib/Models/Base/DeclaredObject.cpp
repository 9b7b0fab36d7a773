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
  const ClassInfo& info = classInfo();
  const auto& fields = info.jsonFields();
  const auto& repeated = info.jsonKeyRepeated();
  // Keys are unique in an object, so once every member has been claimed by a field the remaining
  // fields' keys cannot be there (only a key that an earlier field also reads). A nested user
  // record, for one, carries a few of its many fields; this spares the lookups of the rest.
  qsizetype unclaimed = dictionary.size();
  for (size_t i = 0; i < fields.size(); ++i) {
    if (unclaimed == 0 && !repeated[i]) continue;
    const auto found = dictionary.constFind(fields[i]->jsonKey());
    if (found == dictionary.constEnd()) continue;
    if (!repeated[i]) --unclaimed;
    fields[i]->fillFromJson(*this, *found);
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

#include "CoreLib/Models/Base/DeclaredObject.h"

#include "CoreLib/Models/Base/BeanPropertiesDescription.h"
#include "CoreLib/Models/Base/ClassInfo.h"
#include "CoreLib/Models/Base/JsonPullReader.h"

#include <QVarLengthArray>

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

void DeclaredObject::initWithJsonReader(JsonPullReader& reader) {
  const JsonKeyTable& keys = classInfo().jsonKeyTable();
  QVarLengthArray<bool, 64> filled(keys.size(), false);
  if (!reader.beginObject()) return;
  QByteArrayView key;
  while (reader.nextKey(key)) {
    // An escaped key may spell a field's key: left to the document reader, like a repeated key.
    if (reader.keyHasEscapes()) return reader.fail();
    const int entry = keys.find(key);
    if (entry < 0) {
      reader.skipValue();
      continue;
    }
    if (filled[entry]) return reader.fail();
    filled[entry] = true;
    const auto& fields = keys.fieldsAt(entry);
    if (fields.size() == 1) {
      fields.front()->fillFromReader(*this, reader);
      continue;
    }
    const QJsonValue value = reader.readValue();
    for (const FieldInfo* field : fields) field->fillFromJson(*this, value);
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

/*
 * Fills a list of items from JSON, either from a QJsonValue or straight from a JsonPullReader,
 * creating each with the class that classInfo().itemClass() names. Both ways end in appendItem(),
 * which drops null items. Items are added behind those already there, so filling twice accumulates
 * unless clear() comes between.
 */
#include "CoreLib/Models/Base/ListNetRespondBean.h"

#include "CoreLib/Models/Base/FieldDeclaration.h"

DEFINE_DECLARED_CLASS(ListNetRespondBean, BaseModel,
    field("isLastPage", &ListNetRespondBean::isLastPage_),
    field("list", &ListNetRespondBean::list_)
        .fromJson([](ListNetRespondBean& self, const QJsonValue& value) { self.appendItemsFromJson(value); })
        .fromJsonReader([](ListNetRespondBean& self, JsonPullReader& reader) { self.appendItemsFromReader(reader); }))

void ListNetRespondBean::appendItem(std::shared_ptr<BaseModel> item) {
  if (item) list_.append(std::move(item));
}

void ListNetRespondBean::appendItems(const Items& items) {
  list_.reserve(list_.size() + items.size());
  for (const auto& item : items) appendItem(item);
}

void ListNetRespondBean::appendItemsFromJson(const QJsonValue& value) {
  const ClassInfo* itemClass = classInfo().itemClass();
  // The subclass test is what makes the static cast below valid.
  if (!itemClass || !itemClass->isSubclassOf(BaseModel::staticClassInfo()) || !value.isArray()) return;
  const QJsonArray array = value.toArray();
  list_.reserve(list_.size() + array.size());
  for (const QJsonValue& element : array) {
    if (!element.isObject()) continue;
    appendItem(std::static_pointer_cast<BaseModel>(itemClass->createWithDictionary(element.toObject())));
  }
}

void ListNetRespondBean::appendItemsFromReader(JsonPullReader& reader) {
  const ClassInfo* itemClass = classInfo().itemClass();
  if (!itemClass || !itemClass->isSubclassOf(BaseModel::staticClassInfo()) ||
      reader.peek() != JsonPullReader::Kind::Array) {
    // Even an unusable value must be consumed, or the reader would stand in the wrong place for
    // the next member.
    return reader.skipValue();
  }
  reader.beginArray();
  while (reader.nextElement()) {
    std::shared_ptr<DeclaredObject> item = reader.peek() == JsonPullReader::Kind::Object ? itemClass->create() : nullptr;
    if (!item) {
      // Elements that are not objects are passed over, as in appendItemsFromJson().
      reader.skipValue();
      continue;
    }
    item->initWithJsonReader(reader);
    appendItem(std::static_pointer_cast<BaseModel>(std::move(item)));
  }
}

void ListNetRespondBean::clear() {
  list_.clear();
  isLastPage_ = false;
}

#pragma once

#include <QList>

#include "CoreLib/Models/Base/BaseModel.h"

// A page of a list answer: its items and whether older items follow. A subclass names the class of
// its items in its declaration (itemClass<Posts>()); each JSON object of `list` becomes one item.
class ListNetRespondBean : public BaseModel {
  DECLARED_CLASS(ListNetRespondBean)

 public:
  using Items = QList<std::shared_ptr<BaseModel>>;

  ListNetRespondBean() = default;

  // A new response of class T with other's isLastPage and its items in order; the items are
  // shared, not copied. Without another response it is empty.
  template <class T>
  static std::shared_ptr<T> initWithCopyOther(const ListNetRespondBean* other) {
    auto bean = std::make_shared<T>();
    if (other) {
      bean->setIsLastPage(other->isLastPage());
      bean->appendItems(other->list());
    }
    return bean;
  }

  bool isLastPage() const { return isLastPage_; }
  void setIsLastPage(bool isLastPage) { isLastPage_ = isLastPage; }

  const Items& list() const { return list_; }
  void setList(Items list) { list_ = std::move(list); }
  // The list itself, for changes in place.
  Items& mutableList() { return list_; }
  void appendItem(std::shared_ptr<BaseModel> item);
  void appendItems(const Items& items);
  // The items that are T, in order.
  template <class T>
  QList<std::shared_ptr<T>> listOf() const {
    QList<std::shared_ptr<T>> items;
    items.reserve(list_.size());
    for (const auto& item : list_) {
      if (auto typed = std::dynamic_pointer_cast<T>(item)) items.append(std::move(typed));
    }
    return items;
  }

  // Empties the list and sets isLastPage to false.
  void clear();

 private:
  void appendItemsFromJson(const QJsonValue& value);
  void appendItemsFromReader(JsonPullReader& reader);

  bool isLastPage_ = false;
  Items list_;
};

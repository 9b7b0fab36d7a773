#pragma once

// Declaring a class's fields: include this in the class's .cpp (never in a header) and list the
// fields in DEFINE_DECLARED_CLASS:
//
//   DEFINE_DECLARED_CLASS(Topic, ListItem,
//       field("topicId", &Topic::topicId_).jsonKey("id"),
//       field("name", &Topic::name_),
//       field("publisher", &Topic::publisher_),          // a JSON object becomes a LoginNetRespondBean
//       field("isFollowed", &Topic::isFollowed_))
//
// Options: jsonKey(key) when the server's key differs from the name; setter(&C::setX) to fill from
// JSON through the class's own setter; fromJson(fn) for a key that needs its own reading (with
// fromJsonReader(fn) beside it where that reading is on the engine's hot path); notFromJson(),
// notArchived(), notCopied(), notDumped() to leave a walk out. A setter or a reading touches its own
// member only: from a pull reader, beans fill in the answer's order of keys, not the declaration's.

#include <functional>
#include <utility>
#include <vector>

#include "CoreLib/Models/Base/FieldTraits.h"

template <class C, class T>
class MemberField final : public FieldInfo {
 public:
  using Setter = std::function<void(C&, T)>;
  using Reader = std::function<void(C&, const QJsonValue&)>;
  using PullReader = std::function<void(C&, JsonPullReader&)>;

  MemberField(QString name, QString jsonKey, int flags, T C::*member, Setter setter, Reader reader, PullReader pullReader)
      : FieldInfo(std::move(name), std::move(jsonKey), flags),
        member_(member),
        setter_(std::move(setter)),
        reader_(std::move(reader)),
        pullReader_(std::move(pullReader)) {}

  void fillFromJson(DeclaredObject& object, const QJsonValue& value) const override {
    C& self = static_cast<C&>(object);
    if (reader_) return reader_(self, value);
    if (!setter_) {
      FieldTraits<T>::fromJson(value, self.*member_);
      return;
    }
    T converted{};
    if (FieldTraits<T>::fromJson(value, converted)) setter_(self, std::move(converted));
  }
  void fillFromReader(DeclaredObject& object, JsonPullReader& reader) const override {
    C& self = static_cast<C&>(object);
    if (pullReader_) return pullReader_(self, reader);
    if (reader_) return reader_(self, reader.readValue());
    if (!setter_) {
      FieldReading::fromReader(reader, self.*member_);
      return;
    }
    T converted{};
    if (FieldReading::fromReader(reader, converted)) setter_(self, std::move(converted));
  }
  void write(ArchiveWriter& writer, const DeclaredObject& object) const override {
    FieldTraits<T>::write(writer, static_cast<const C&>(object).*member_);
  }
  ArchiveRead read(ArchiveReader& reader, DeclaredObject& object) const override {
    return FieldTraits<T>::read(reader, static_cast<C&>(object).*member_);
  }
  void copy(const DeclaredObject& from, DeclaredObject& to) const override {
    static_cast<C&>(to).*member_ = static_cast<const C&>(from).*member_;
  }
  QString describe(const DeclaredObject& object) const override {
    return FieldTraits<T>::describe(static_cast<const C&>(object).*member_);
  }
  bool isEmptyValue(const DeclaredObject& object) const override {
    return FieldTraits<T>::isEmpty(static_cast<const C&>(object).*member_);
  }
  QVariant paramValue(const DeclaredObject& object) const override {
    return FieldTraits<T>::param(static_cast<const C&>(object).*member_);
  }

 private:
  T C::*member_;
  Setter setter_;
  Reader reader_;
  PullReader pullReader_;
};

// One entry of a declaration; turned into a MemberField when the class is declared.
template <class C, class T>
class FieldDeclaration {
 public:
  FieldDeclaration(const char* name, T C::*member) : name_(QString::fromUtf8(name)), jsonKey_(name_), member_(member) {}

  FieldDeclaration& jsonKey(const char* key) {
    jsonKey_ = QString::fromUtf8(key);
    return *this;
  }
  template <class S>
  FieldDeclaration& setter(S setter) {
    setter_ = [setter](C& self, T value) { std::invoke(setter, self, std::move(value)); };
    return *this;
  }
  FieldDeclaration& fromJson(std::function<void(C&, const QJsonValue&)> reader) {
    reader_ = std::move(reader);
    return *this;
  }
  // The same reading from a pull reader, for a key whose reading is on the engine's hot path (the
  // items of a list answer); it must fill exactly what `fromJson` fills from the same value. Without
  // it, a field with its own reading gets the value as QJsonDocument would hold it.
  FieldDeclaration& fromJsonReader(std::function<void(C&, JsonPullReader&)> reader) {
    pullReader_ = std::move(reader);
    return *this;
  }
  FieldDeclaration& notFromJson() { return without(FieldInfo::FromJson); }
  FieldDeclaration& notArchived() { return without(FieldInfo::Archived); }
  FieldDeclaration& notCopied() { return without(FieldInfo::Copied); }
  FieldDeclaration& notDumped() { return without(FieldInfo::Dumped); }

  template <class Owner>
  std::unique_ptr<FieldInfo> build() const {
    static_assert(std::is_base_of_v<C, Owner>, "a field must be a member of the declared class or its base");
    return std::make_unique<MemberField<C, T>>(name_, jsonKey_, flags_, member_, setter_, reader_, pullReader_);
  }

 private:
  FieldDeclaration& without(int flag) {
    flags_ &= ~flag;
    return *this;
  }

  QString name_;
  QString jsonKey_;
  int flags_ = FieldInfo::AllFlags;
  T C::*member_;
  typename MemberField<C, T>::Setter setter_;
  typename MemberField<C, T>::Reader reader_;
  typename MemberField<C, T>::PullReader pullReader_;
};

template <class C, class T>
FieldDeclaration<C, T> field(const char* name, T C::*member) {
  return FieldDeclaration<C, T>(name, member);
}

// The class of a list response's items: `list` elements are made of this class.
struct ItemClassDeclaration {
  const ClassInfo* itemClass;
};
template <class T>
ItemClassDeclaration itemClass() {
  return {&T::staticClassInfo()};
}

namespace ClassDeclaring {

template <class Owner, class C, class T>
void add(std::vector<std::unique_ptr<FieldInfo>>& fields, const ClassInfo*&, const FieldDeclaration<C, T>& declaration) {
  fields.push_back(declaration.template build<Owner>());
}

template <class Owner>
void add(std::vector<std::unique_ptr<FieldInfo>>&, const ClassInfo*& itemClass, const ItemClassDeclaration& declaration) {
  itemClass = declaration.itemClass;
}

}  // namespace ClassDeclaring

template <class C, class... Declarations>
ClassInfo ClassInfo::declare(const char* name, const ClassInfo* superclass, Declarations&&... declarations) {
  std::vector<std::unique_ptr<FieldInfo>> fields;
  fields.reserve(sizeof...(declarations));
  const ClassInfo* itemClass = nullptr;
  (ClassDeclaring::add<C>(fields, itemClass, declarations), ...);
  Factory factory = nullptr;
  if constexpr (std::is_default_constructible_v<C> && !std::is_abstract_v<C>) {
    factory = [] { return std::shared_ptr<DeclaredObject>(std::make_shared<C>()); };
  }
  return ClassInfo(QString::fromUtf8(name), superclass, factory, std::move(fields), itemClass);
}

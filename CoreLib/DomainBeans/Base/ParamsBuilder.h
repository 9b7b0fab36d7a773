#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <optional>

#include "CoreLib/Models/Base/ClassInfo.h"
#include "CoreLib/Models/Base/DeclaredObject.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/ErrorBean.h"

// Builds a request's parameters from the declared fields of its request bean. The first refusal
// (error 1005) sticks and later steps do nothing:
//
//   ParamsBuilder params = ParamsBuilder::forExactClass<PostsDetailNetRequestBean>(bean, errorOUT);
//   params.required("postsId", "postId");   // refused with "丢失关键参数 : postsId" when empty
//   params.optional("topicId");             // left out when empty
//   return params.result();
//
// Values go in as FieldInfo::paramValue gives them: texts as they are, integers as numbers, lists
// joined with ",".
class ParamsBuilder {
 public:
  // Refuses with "传入的业务Bean的类型不符 !" unless the bean is exactly of class `expected`.
  ParamsBuilder(const DeclaredObject* bean, const ClassInfo& expected, ErrorBean* errorOUT);
  template <class T>
  static ParamsBuilder forExactClass(const DeclaredObject* bean, ErrorBean* errorOUT) {
    return ParamsBuilder(bean, T::staticClassInfo(), errorOUT);
  }
  // Refuses the same way unless the bean is of class `expected` or a subclass.
  static ParamsBuilder forKindOfClass(const DeclaredObject* bean, const ClassInfo& expected, ErrorBean* errorOUT);

  // The field must not be empty (empty text, zero, no object, empty list); it is sent under `param`
  // (default: the field's name). The refusal says `message`, by default "丢失关键参数 : <field>".
  ParamsBuilder& required(const QString& fieldName, const QString& param = {}, const QString& message = {});
  // Sent under `param` when not empty.
  ParamsBuilder& optional(const QString& fieldName, const QString& param = {});
  // Sent under `param` whatever its value.
  ParamsBuilder& always(const QString& fieldName, const QString& param = {});
  // Refuses with (1005, message) unless `condition` holds.
  ParamsBuilder& check(bool condition, const QString& message);
  // Anchor paging: `time` = anchorId and `forward` = "true" for direction 0 (newer items), "false"
  // for any other direction; nothing when the anchor is empty.
  ParamsBuilder& anchor(const QString& anchorId, int direction);
  // A value the bean's fields do not give directly; an invalid value is left out.
  ParamsBuilder& put(const QString& param, const QVariant& value);

  bool isRefused() const { return refused_; }
  // The bean, for values a builder computes itself; only valid while not refused.
  template <class T>
  const T& bean() const {
    return static_cast<const T&>(*bean_);
  }
  // The parameters (errorOUT reset to a fresh ErrorBean), or nothing after a refusal.
  std::optional<QVariantMap> result() const;

 private:
  ParamsBuilder(const DeclaredObject* bean, ErrorBean* errorOUT) : bean_(bean), errorOUT_(errorOUT) {}
  const FieldInfo* fieldNamed(const QString& fieldName);
  void refuse(const QString& message);

  const DeclaredObject* bean_;
  ErrorBean* errorOUT_;
  bool refused_ = false;
  QVariantMap params_;
};

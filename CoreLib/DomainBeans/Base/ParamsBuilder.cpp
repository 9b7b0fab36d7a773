/*
 * Collects request parameters by looking up a bean's declared fields by name and copying their
 * values into a map. The constructors check the bean's class first, and each later step does
 * nothing once a refusal is recorded. result() ends the chain with either the map or nothing, and
 * reports the outcome through the caller's ErrorBean if one was given.
 */
#include "CoreLib/DomainBeans/Base/ParamsBuilder.h"

#include <QDebug>

#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/ErrorMessages.h"

ParamsBuilder::ParamsBuilder(const DeclaredObject* bean, const ClassInfo& expected, ErrorBean* errorOUT)
    : ParamsBuilder(bean, errorOUT) {
  // A null bean is refused here, which is why the field steps test refused_ before they touch
  // bean_.
  if (!bean || !bean->isMemberOfClass(expected)) refuse(QString::fromUtf8(ErrorMessages::kBadRequestBeanClass));
}

ParamsBuilder ParamsBuilder::forKindOfClass(const DeclaredObject* bean, const ClassInfo& expected, ErrorBean* errorOUT) {
  // Uses the private constructor, which checks nothing, because the public one would refuse
  // subclasses.
  ParamsBuilder builder(bean, errorOUT);
  if (!bean || !bean->isKindOfClass(expected)) builder.refuse(QString::fromUtf8(ErrorMessages::kBadRequestBeanClass));
  return builder;
}

void ParamsBuilder::refuse(const QString& message) {
  refused_ = true;
  // Drops what earlier steps collected, so a refusal leaves no partial parameters behind.
  params_.clear();
  if (errorOUT_) *errorOUT_ = ErrorBean::errorBeanWithErrorCode(ErrorCodeEnumBadRequestBean, message);
}

const FieldInfo* ParamsBuilder::fieldNamed(const QString& fieldName) {
  const FieldInfo* field = bean_->classInfo().fieldNamed(fieldName);
  // A name the bean does not declare is a mistake in a builder; it is treated as an empty field.
  if (!field) qWarning() << "ParamsBuilder:" << bean_->className() << "declares no field" << fieldName;
  return field;
}

ParamsBuilder& ParamsBuilder::required(const QString& fieldName, const QString& param, const QString& message) {
  if (refused_) return *this;
  const FieldInfo* field = fieldNamed(fieldName);
  // An undeclared name refuses the request just as an empty value does.
  if (!field || field->isEmptyValue(*bean_)) {
    refuse(message.isEmpty() ? QString::fromUtf8(ErrorMessages::kMissingParameterPrefix) + fieldName : message);
    return *this;
  }
  return put(param.isEmpty() ? fieldName : param, field->paramValue(*bean_));
}

ParamsBuilder& ParamsBuilder::optional(const QString& fieldName, const QString& param) {
  if (refused_) return *this;
  const FieldInfo* field = fieldNamed(fieldName);
  if (!field || field->isEmptyValue(*bean_)) return *this;
  return put(param.isEmpty() ? fieldName : param, field->paramValue(*bean_));
}

ParamsBuilder& ParamsBuilder::always(const QString& fieldName, const QString& param) {
  if (refused_) return *this;
  const FieldInfo* field = fieldNamed(fieldName);
  // Only an undeclared name is left out here; zero or empty text is still sent.
  if (!field) return *this;
  return put(param.isEmpty() ? fieldName : param, field->paramValue(*bean_));
}

ParamsBuilder& ParamsBuilder::check(bool condition, const QString& message) {
  // The first refusal wins: a later failed condition does not replace its message.
  if (!refused_ && !condition) refuse(message);
  return *this;
}

ParamsBuilder& ParamsBuilder::anchor(const QString& anchorId, int direction) {
  if (anchorId.isEmpty()) return *this;
  // Needs no refusal test of its own, as put() ignores values after a refusal.
  put(QStringLiteral("time"), anchorId);
  return put(QStringLiteral("forward"), direction == 0 ? QStringLiteral("true") : QStringLiteral("false"));
}

ParamsBuilder& ParamsBuilder::put(const QString& param, const QVariant& value) {
  // Inserting under a name already present replaces the earlier value.
  if (!refused_ && value.isValid()) params_.insert(param, value);
  return *this;
}

std::optional<QVariantMap> ParamsBuilder::result() const {
  if (refused_) return std::nullopt;
  if (errorOUT_) *errorOUT_ = ErrorBean();
  return params_;
}

#pragma once

// The steps operations declare their parameters with (see DomainBeanDeclaration.h). Field names are
// the request bean's declared field names; `param` is the name sent, by default the field's name.
// Texts go out as they are, integers as numbers, lists joined with ",".

#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

#include "CoreLib/DomainBeans/DeclaredParseDomainBeanToDD.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/ErrorMessages.h"

namespace Param {

// The field must not be empty (empty text, 0, no object): else "丢失关键参数 : <field>", or message.
// Sent under param unless it is an object.
ParamStep required(const QString& field, const QString& param = {}, const QString& message = {});
// Sent when not empty (texts and lists left out when empty, numbers when 0).
ParamStep optional(const QString& field, const QString& param = {});
// Sent whatever its value.
ParamStep always(const QString& field, const QString& param = {});
// The field's text as the 32-digit lower-case hex of its UTF-8 MD5, replacing any earlier value.
ParamStep md5(const QString& field, const QString& param = {});
// The social-account check value computed from the field's text (ProjectHelper::encryptionKey).
ParamStep encryptionKeyOf(const QString& field, const QString& param = QStringLiteral("encryptionKey"));
// `time` and `forward` from the bean's own anchor and direction (a ListNetRequestBean).
ParamStep anchorOfBean();
// `time` and `forward` from the list cached under tag, in the bean's direction (a ListNetRequestBean).
ParamStep anchorOfCachedList(int tag);

// A value read from a model the bean holds, sent under param; left out when the bean holds no model
// or the value is an empty text.
template <class Bean, class Model, class Value>
ParamStep fromModel(std::shared_ptr<Model> (Bean::*model)() const, Value value, const QString& param) {
  return [model, value, param](ParamsBuilder& params) {
    const std::shared_ptr<Model> held = (params.bean<Bean>().*model)();
    if (!held) return;
    const QVariant sent = QVariant::fromValue(std::invoke(value, *held));
    if (sent.typeId() == QMetaType::QString && sent.toString().isEmpty()) return;
    params.put(param, sent);
  };
}

// The same value, but the bean is refused with "丢失关键参数 : <param>" when it holds no model or
// the value is an empty text.
template <class Bean, class Model, class Value>
ParamStep requiredFromModel(std::shared_ptr<Model> (Bean::*model)() const, Value value, const QString& param) {
  return [model, value, param](ParamsBuilder& params) {
    const std::shared_ptr<Model> held = (params.bean<Bean>().*model)();
    const QString text = held ? QVariant::fromValue(std::invoke(value, *held)).toString() : QString();
    params.check(!text.isEmpty(), QString::fromUtf8(ErrorMessages::kMissingParameterPrefix) + param);
    params.put(param, text);
  };
}

// Anything else, written against the bean's own class.
template <class Bean>
ParamStep with(std::function<void(const Bean&, ParamsBuilder&)> step) {
  return [step](ParamsBuilder& params) { step(params.bean<Bean>(), params); };
}

}  // namespace Param

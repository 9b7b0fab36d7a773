/*
 * Builds the ready-made parameter steps. Each function only captures its arguments in a lambda;
 * the bean is read when the lambda runs with a ParamsBuilder.
 */
#include "CoreLib/DomainBeans/Param.h"

#include "CoreLib/DomainBeans/Base/ListNetRequestBean.h"
#include "CoreLib/DomainBeans/ListAnchors.h"
#include "CoreLib/Models/Base/ClassInfo.h"
#include "CoreLib/Utils/MD5.h"
#include "CoreLib/Utils/ProjectHelper.h"

namespace Param {

namespace {

// A field name the class does not declare gives an empty text, just like an empty field.
QString textOf(const ParamsBuilder& params, const QString& field) {
  const DeclaredObject& bean = params.bean<DeclaredObject>();
  const FieldInfo* info = bean.classInfo().fieldNamed(field);
  return info ? info->paramValue(bean).toString() : QString();
}

ParamStep transformed(const QString& field, const QString& param, QString (*transform)(const QString&)) {
  return [field, param, transform](ParamsBuilder& params) {
    // An empty param means the field's own name is sent. There is no test for empty text, so the
    // transform's result goes out even then.
    params.put(param.isEmpty() ? field : param, transform(textOf(params, field)));
  };
}

}  // namespace

ParamStep required(const QString& field, const QString& param, const QString& message) {
  // Captured by copy, because the step outlives the references passed in.
  return [=](ParamsBuilder& params) { params.required(field, param, message); };
}

ParamStep optional(const QString& field, const QString& param) {
  return [=](ParamsBuilder& params) { params.optional(field, param); };
}

ParamStep always(const QString& field, const QString& param) {
  return [=](ParamsBuilder& params) { params.always(field, param); };
}

ParamStep md5(const QString& field, const QString& param) { return transformed(field, param, MD5::md5); }

ParamStep encryptionKeyOf(const QString& field, const QString& param) {
  return transformed(field, param, &ProjectHelper::encryptionKey);
}

ParamStep anchorOfBean() {
  return [](ParamsBuilder& params) {
    const auto& bean = params.bean<ListNetRequestBean>();
    params.anchor(bean.anchorId(), bean.direction());
  };
}

// The tag is fixed at declaration, but the cache is asked on each run. With direction 0 the anchor
// is the first cached item's createTime.
ParamStep anchorOfCachedList(int tag) {
  return [tag](ParamsBuilder& params) {
    const int direction = params.bean<ListNetRequestBean>().direction();
    params.anchor(ListAnchors::listAnchorIdByTag(tag, direction), direction);
  };
}

}  // namespace Param

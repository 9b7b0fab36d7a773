/*
 * Checks the builder that turns a bean's declared fields into request parameters. The caller names
 * the exact class, then chains rules for the fields, and result() gives either the map or nothing,
 * with the reason in the error object. The tests cover the values, the refusals and which refusal
 * is reported.
 */
#include <gtest/gtest.h>

#include "CoreLib/DomainBeans/Base/ParamsBuilder.h"
#include "SampleRequestBeans.h"

namespace {

std::optional<QVariantMap> searchParams(const DeclaredObject* bean, ErrorBean* error) {
  ParamsBuilder params = ParamsBuilder::forExactClass<SampleSearchNetRequestBean>(bean, error);
  // required refuses an empty field, optional leaves it out, and always sends it even when zero.
  // The second name is the parameter's; without one the field's name is used, as for ids.
  params.required("keyword", "q").optional("ids").always("type", "topicType").optional("anchorId", "time");
  return params.result();
}

TEST(ParamsBuilderTest, ValuesFromDeclaredFields) {
  const SampleSearchNetRequestBean bean("", ListRequestDirectionEnumRefresh, "star", 0, {"1", "2", "3"});
  ErrorBean error = ErrorBean::errorBeanWithErrorCode(1, "stale");
  const auto params = searchParams(&bean, &error);
  ASSERT_TRUE(params.has_value());
  // The list is joined with commas, type 0 is still sent, and the empty anchor leaves no "time".
  EXPECT_EQ(*params, (QVariantMap{{"q", "star"}, {"ids", "1,2,3"}, {"topicType", qint64(0)}}));
  EXPECT_EQ(error, ErrorBean());
}

TEST(ParamsBuilderTest, RefusalsCarry1005AndTheirMessage) {
  const SampleSearchNetRequestBean noKeyword("", ListRequestDirectionEnumRefresh, "", 1, {});
  const ListNetRequestBean baseClass("1", ListRequestDirectionEnumRefresh);  // a superclass is not the class
  const struct {
    const DeclaredObject* bean;
    const char* message;
  } cases[] = {
      {&noKeyword, "丢失关键参数 : keyword"},
      {&baseClass, "传入的业务Bean的类型不符 !"},
      {nullptr, "传入的业务Bean的类型不符 !"},
  };
  for (const auto& c : cases) {
    ErrorBean error;
    EXPECT_FALSE(searchParams(c.bean, &error).has_value()) << c.message;
    EXPECT_EQ(error.errorCode(), 1005);
    EXPECT_EQ(error.errorMessage(), c.message);
  }
}

TEST(ParamsBuilderTest, FirstRefusalSticks) {
  const SampleSearchNetRequestBean bean("", ListRequestDirectionEnumRefresh, "", 0, {});
  ErrorBean error;
  ParamsBuilder params = ParamsBuilder::forExactClass<SampleSearchNetRequestBean>(&bean, &error);
  // The empty keyword and the null model would be refused too, but the first message must survive.
  params.check(false, "Star/Topic params 不能为空!").required("keyword").required("model");
  EXPECT_FALSE(params.result().has_value());
  EXPECT_EQ(error.errorMessage(), "Star/Topic params 不能为空!");
}

TEST(ParamsBuilderTest, MissingModelAndZeroIntegerCountAsEmpty) {
  const SampleSearchNetRequestBean bean("", ListRequestDirectionEnumRefresh, "k", 0, {});
  // Since 0 counts as missing, a field for which zero is valid needs always() instead of
  // required().
  for (const char* field : {"model", "type"}) {
    ErrorBean error;
    ParamsBuilder params = ParamsBuilder::forExactClass<SampleSearchNetRequestBean>(&bean, &error);
    EXPECT_FALSE(params.required(field).result().has_value());
    EXPECT_EQ(error.errorMessage(), QString("丢失关键参数 : ") + field);
  }
}

}  // namespace

/*
 * Checks how list requests become server parameters and how request beans print themselves. The
 * builder turns the anchor and direction of a list request into "time" and "forward", accepts
 * subclasses, and refuses other beans through the error object. The remaining tests cover the
 * default page size of the offset request and the exact layout of description().
 */
#include <gtest/gtest.h>

#include "CoreLib/DomainBeans/Base/ListNetRequestBeanEx.h"
#include "CoreLib/DomainBeans/Base/ListParseDomainBeanToDD.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/ErrorBean.h"
#include "SampleRequestBeans.h"

namespace {

// An empty anchor gives no parameters, not even a direction. With anchor 1500, direction 0 gives
// forward "true", while 1 and 2 both give "false".
TEST(ListParseDomainBeanToDDTest, AnchorParametersByDirection) {
  const struct {
    const char* anchor;
    int direction;
    QVariantMap expected;
  } cases[] = {
      {"", 0, {}},
      {"1500", 0, {{"time", "1500"}, {"forward", "true"}}},
      {"1500", 1, {{"time", "1500"}, {"forward", "false"}}},
      {"1500", 2, {{"time", "1500"}, {"forward", "false"}}},
  };
  const ListParseDomainBeanToDD builder;
  for (const auto& c : cases) {
    const ListNetRequestBean bean(c.anchor, ListRequestDirectionEnum(c.direction));
    // Starts with an old error, so the check below proves that a successful build resets it.
    ErrorBean error = ErrorBean::errorBeanWithErrorCode(1, "stale");
    const auto params = builder.parseNetRequestDomainBeanToDataDictionary(&bean, &error);
    ASSERT_TRUE(params.has_value()) << c.anchor << c.direction;
    EXPECT_EQ(*params, c.expected) << c.anchor << c.direction;
    EXPECT_EQ(error, ErrorBean());  // cleared
  }
}

TEST(ListParseDomainBeanToDDTest, AcceptsSubclassesOfTheListRequest) {
  const SampleSearchNetRequestBean bean("9", ListRequestDirectionEnumMore, "k", 1, {});
  // Passing no error object is allowed.
  const auto params = ListParseDomainBeanToDD().parseNetRequestDomainBeanToDataDictionary(&bean, nullptr);
  ASSERT_TRUE(params.has_value());
  EXPECT_EQ(params->value("forward"), "false");
}

TEST(ListParseDomainBeanToDDTest, OtherBeansAreRefusedWith1005) {
  const ListNetRequestBeanEx offsetBean(0);
  const SampleLoginNetRequestBean loginBean("1");
  // Covers a list request of the other, offset-based kind, an unrelated bean and no bean; the
  // three get the same code and message.
  for (const DeclaredObject* bean : std::initializer_list<const DeclaredObject*>{&offsetBean, &loginBean, nullptr}) {
    ErrorBean error;
    EXPECT_FALSE(ListParseDomainBeanToDD().parseNetRequestDomainBeanToDataDictionary(bean, &error).has_value());
    EXPECT_EQ(error.errorCode(), 1005);
    EXPECT_EQ(error.errorMessage(), "传入的业务Bean的类型不符 !");
  }
}

TEST(ListNetRequestBeanExTest, DefaultLimitIsTwenty) {
  EXPECT_EQ(ListNetRequestBeanEx(40).limit(), 20);
  EXPECT_EQ(ListNetRequestBeanEx(40).offset(), 40);
  EXPECT_EQ(ListNetRequestBeanEx(0, 5).limit(), 5);
}

TEST(RequestBeanDescriptionTest, DumpOfABeanWithoutSuperclassFieldsEndsWithItsBanner) {
  const QString banner = QString(22, '-') + "  SampleLoginNetRequestBean " + QString(22, '-');
  EXPECT_EQ(SampleLoginNetRequestBean("138").description(),
            "\r\r\r " + banner + "\r \r[phone  =  138] \r\r " + banner + "\r\r \r\r\r");
}

TEST(RequestBeanDescriptionTest, DumpOfASubclassShowsTheListRequestBlock) {
  // The subclass's own fields and those of ListNetRequestBean must both appear, the latter under a
  // banner with the superclass's name.
  const QString dump = SampleSearchNetRequestBean("7", ListRequestDirectionEnumMore, "k", 2, {"a", "b"}).description();
  EXPECT_TRUE(dump.contains("\r[ids  =  (\n    a,\n    b\n)]")) << dump.toStdString();
  EXPECT_TRUE(dump.contains("  ListNetRequestBean " + QString(22, '-') + "\r \r[anchorId  =  7] \r[direction  =  1]"))
      << dump.toStdString();
}

}  // namespace

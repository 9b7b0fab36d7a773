// An answer whose data lacks a key its operation needs, or holds it with another type, is refused:
// a list that is no list must not read as an empty one, which a screen would show as content with
// nothing asking again.

#include "EngineTestFixture.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonArray>

#include "CoreLib/DomainBeans/Content/BannerListNetRequestBean.h"
#include "CoreLib/DomainBeans/Content/TravelListNetRequestBean.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/DomainBeanHelper.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/DomainBeanRegistry.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/ErrorCodeEnum.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/NetRespondBeanParser.h"

namespace {

QByteArray answerWithData(const QJsonObject& data) {
  return QJsonDocument(QJsonObject{{"status", 1}, {"msg", ""}, {"data", data}}).toJson(QJsonDocument::Compact);
}

class NetRespondBeanDataShape : public EngineTest {};

TEST_F(NetRespondBeanDataShape, AListOfAnotherTypeOrNoneIsRefusedAndAnEmptyOneIsNot) {
  // The declarations live in their request beans' files.
  BannerListNetRequestBean banners(1);
  TravelListNetRequestBean travel;
  const QJsonArray oneBanner{QJsonObject{{"imageUrl", "http://127.0.0.1/b.png"}}};
  const QJsonObject oneMonth{{"1759248000000", QJsonArray{QJsonObject{{"event", "行程"}}}}};
  struct Case {
    const char* prefix;
    QJsonObject data;
    bool refused;
  };
  const Case cases[] = {
      {"BannerList", {{"list", oneBanner}}, false},
      {"BannerList", {{"list", QJsonArray{}}}, false},
      {"BannerList", {{"list", QJsonObject{{"0", 1}}}}, true},
      {"BannerList", {{"list", 404}}, true},
      {"BannerList", {{"other", oneBanner}}, true},
      {"TravelList", {{"list", oneMonth}}, false},
      {"TravelList", {{"list", QJsonObject{}}}, false},
      {"TravelList", {{"list", QJsonArray{1, "two"}}}, true},
      {"TravelList", {}, true},
  };
  for (const Case& c : cases) {
    const QByteArray body = answerWithData(c.data);
    SCOPED_TRACE(std::string(c.prefix) + " " + body.toStdString());
    const std::optional<DomainBeanOperation> operation = DomainBeanRegistry::operationByPrefix(QString::fromLatin1(c.prefix));
    ASSERT_TRUE(operation);
    const NetRespondBeanParser::Result result = NetRespondBeanParser::netRespondBeanWithAnswerBody(DomainBeanHelper(*operation), body);
    if (!c.refused) {
      EXPECT_FALSE(result.error);
      EXPECT_TRUE(result.netRespondBean);
      continue;
    }
    ASSERT_TRUE(result.error);
    EXPECT_EQ(result.error->errorCode(), ErrorCodeEnumNoData);
    EXPECT_TRUE(result.error->errorMessage().contains(QStringLiteral("list"))) << result.error->errorMessage().toStdString();
    EXPECT_FALSE(result.netRespondBean);
  }
}

}  // namespace

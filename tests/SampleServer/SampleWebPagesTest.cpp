#include "support/SampleServerFixture/SampleServerFixture.h"

#include "App/Shell/AppLayerConstant.h"

#include <QUrl>

#include <httplib.h>

namespace {

// Every web page the app opens, at the address the app builds for it, is a page on the sample
// server: HTML with its own title, not the JSON of an unknown operation.
class SampleWebPagesTest : public SampleServerFixture {};

TEST_F(SampleWebPagesTest, EveryAddressTheAppOpensIsAnHtmlPageWithItsTitle) {
  const struct {
    const char* name;
    QString address;
    const char* title;
  } pages[] = {
      {"user agreement", AppLayerConstant::UserAgreementURL(), "星粉用户协议"},
      {"apply for topic manager", AppLayerConstant::ApplyTopicManagerURL(), "申请成为话主"},
      {"experience", AppLayerConstant::ExpURL(), "经验值说明"},
      {"coins", AppLayerConstant::HowToGetMoneyURL(), "如何获得金币"},
      {"flowers", AppLayerConstant::HowToGetGiveFlowerURL(), "如何获得鲜花"},
      {"guide", AppLayerConstant::GuideURL(), "穆星遥攻略"},
      {"invitation", AppLayerConstant::InviteWithUserId(QStringLiteral("u1001")), "邀请好友"},
  };
  httplib::Client client("127.0.0.1", server().port());
  for (const auto& page : pages) {
    SCOPED_TRACE(page.name);
    const QUrl url(page.address);
    ASSERT_EQ(url.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment).toString(), baseUrl());
    // A browser sends the path only: the invitation's "#/?id=..." stays with the page.
    const httplib::Result answer = client.Get(url.path(QUrl::FullyEncoded).toStdString());
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
    EXPECT_EQ(answer->get_header_value("Content-Type"), "text/html; charset=utf-8");
    const QString body = QString::fromStdString(answer->body);
    EXPECT_TRUE(body.startsWith("<!DOCTYPE html>")) << answer->body;
    EXPECT_TRUE(body.contains(QStringLiteral("<title>%1</title>").arg(QString::fromUtf8(page.title)))) << answer->body;
  }
}

// The invitation page asks the app to share its own address through the script bridge.
TEST_F(SampleWebPagesTest, TheInvitationPageSharesItsAddressThroughTheBridge) {
  httplib::Client client("127.0.0.1", server().port());
  const httplib::Result answer = client.Get("/invite/");
  ASSERT_TRUE(answer);
  EXPECT_NE(answer->body.find("oc-js://shareInvitation?params="), std::string::npos);
  EXPECT_NE(answer->body.find("shareUrl: location.href"), std::string::npos);
}

}  // namespace

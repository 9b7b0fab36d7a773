// What goes down to the transport: address, method, headers, priority and parameters.

#include "EngineTestFixture.h"

#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/DomainBeanRegistry.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/ServerBaseUrl.h"

namespace {

// Looks at the requests as the scripted transport received them and compares their address,
// method, headers, priority and parameters. No answers are needed, as the tests read
// sentRequests() right after sending. Changing the session or the base address between requests
// shows that both are looked up anew for each one. The last test checks how a request bean's class
// name is cut down to the prefix that names its operation.
const QStringList kDeviceKeys = {"appVersionCode", "appVersionName", "deviceId", "deviceModel", "deviceType",
                                 "sysVersion"};

TEST_F(EngineTest, AnonymousRequestCarriesTheSixDeviceKeysAndTheOperationsOwn) {
  request(std::make_shared<ProbeNetRequestBean>("t1"), NetRequestOperationPriorityVeryHigh);

  ASSERT_EQ(netLayer->sentRequests().size(), 1);
  const auto& sent = netLayer->sentRequests().first();
  EXPECT_EQ(sent.urlString, "http://127.0.0.1:9/probe");
  EXPECT_EQ(sent.httpMethod, "POST");
  EXPECT_TRUE(sent.httpHeaders.isEmpty());
  // The named priority arrives as the number 8; a request made without one arrives as 0, as the
  // next test shows.
  EXPECT_EQ(sent.operationPriority, 8);
  QStringList expectedKeys = kDeviceKeys + QStringList{"topicId"};
  // QVariantMap returns its keys in ascending order, so the expected list has to be sorted the
  // same way.
  expectedKeys.sort();
  EXPECT_EQ(sent.httpParams.keys(), expectedKeys);
  EXPECT_EQ(sent.httpParams.value("deviceType"), "iOS");
  EXPECT_EQ(sent.httpParams.value("topicId"), "t1");
}

TEST_F(EngineTest, LoggedInUserAddsUserIdAndTokenFromTheNextRequestOn) {
  request(std::make_shared<BareNetRequestBean>());
  // Six device keys before, eight with userId and token, and six again after the logout: nothing
  // of the user is kept from one request to the next.
  session->user = NetRequestSessionUser{"u42", "u42", "星星"};
  request(std::make_shared<BareNetRequestBean>());
  session->user.reset();
  request(std::make_shared<BareNetRequestBean>());

  ASSERT_EQ(netLayer->sentRequests().size(), 3);
  EXPECT_EQ(netLayer->sentRequests()[0].httpParams.size(), 6);
  const QVariantMap loggedIn = netLayer->sentRequests()[1].httpParams;
  EXPECT_EQ(loggedIn.size(), 8);
  EXPECT_EQ(loggedIn.value("userId"), "u42");
  EXPECT_EQ(loggedIn.value("token"), "u42");
  EXPECT_EQ(netLayer->sentRequests()[2].httpParams.size(), 6);
  EXPECT_EQ(netLayer->sentRequests()[1].httpMethod, "PUT");
  EXPECT_EQ(netLayer->sentRequests()[1].operationPriority, 0);
}

TEST_F(EngineTest, OperationsOwnValueReplacesAPublicOne) {
  request(std::make_shared<ProbeNetRequestBean>("t1", "builder"));

  ASSERT_EQ(netLayer->sentRequests().size(), 1);
  // "builder" instead of the usual "iOS": a value the operation sets itself wins over the public
  // one of the same key.
  EXPECT_EQ(netLayer->sentRequests().first().httpParams.value("deviceType"), "builder");
}

TEST_F(EngineTest, BaseAddressChangedAtRunTimeIsUsedByTheNextRequest) {
  // The base ends in a slash, yet the full address must have just one slash before "bare".
  seams.useServerBaseUrl("http://127.0.0.1:4321/");
  request(std::make_shared<BareNetRequestBean>());

  ASSERT_EQ(netLayer->sentRequests().size(), 1);
  EXPECT_EQ(netLayer->sentRequests().first().urlString, "http://127.0.0.1:4321/bare");
}

TEST(DomainBeanRegistry, PrefixIsTheTextBeforeTheFirstSuffix) {
  // The second row has a prefix that is empty, which differs from the last row's missing one. In
  // the third the first suffix counts, so "A" comes out and not "ANetRequestBean".
  const std::pair<QString, std::optional<QString>> cases[] = {
      {"PostsListNetRequestBean", QString("PostsList")},
      {"NetRequestBean", QString("")},
      {"ANetRequestBeanNetRequestBean", QString("A")},
      {"PostsListRequest", std::nullopt},
  };
  for (const auto& [className, prefix] : cases) {
    EXPECT_EQ(DomainBeanRegistry::prefixOfNetRequestBeanClassName(className), prefix) << className.toStdString();
  }
}

}  // namespace

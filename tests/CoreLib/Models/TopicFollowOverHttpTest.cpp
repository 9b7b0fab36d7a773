// A topic's follow and unfollow requests through the real engine and HTTP layer, answered by the
// sample server on 127.0.0.1.

#include <QJsonArray>

#include "CoreLib/Models/Topic.h"
#include "CoreLib/Services/Background/ServiceRequestSender.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/INetRequestSession.h"
#include "JsonText.h"
#include "support/SampleServerFixture/SampleServerFixture.h"

namespace {

// A sample user who follows topics 1, 3 and 4; the sample server knows a user by its token.
const char* const kUserId = "5a3c9e1d7b2f40c8e6d10001";

class SampleUserSession : public INetRequestSession {
 public:
  std::optional<NetRequestSessionUser> latestLoginUser() const override {
    return NetRequestSessionUser{kUserId, kUserId, QStringLiteral("sample")};
  }
};

class TopicFollowOverHttp : public SampleServerFixture {
 protected:
  void SetUp() override {
    SampleServerFixture::SetUp();
    seams().useRequestSender(nullptr).useSession(std::make_shared<SampleUserSession>());
  }

  // Waits for the topic's request to end; false when it never did.
  static bool settled(const std::shared_ptr<Topic>& topic) {
    return waitUntil([&] { return topic->topicFollowStateEnum() != TopicFollowStateEnumRequesting; });
  }

  QStringList followedOnServer() {
    for (const QJsonValue& user : server().dataValue("users").toArray()) {
      if (user["id"].toString() != QLatin1String(kUserId)) continue;
      QStringList ids;
      for (const QJsonValue& id : user["topicList"].toArray()) ids.append(id.toString());
      return ids;
    }
    return {};
  }
};

TEST_F(TopicFollowOverHttp, FollowThenUnfollowEndFollowedThenNotFollowed) {
  // A topic a screen holds by itself: no cached list answers for it.
  const auto topic = makeModel<Topic>(jsonObject(R"({"id": "5", "name": "应援打卡", "isFollowed": false})"));

  topic->follow();
  EXPECT_EQ(topic->topicFollowStateEnum(), TopicFollowStateEnumRequesting);
  ASSERT_TRUE(settled(topic));
  EXPECT_EQ(topic->topicFollowStateEnum(), TopicFollowStateEnumFollowed);
  EXPECT_TRUE(topic->isFollowed());
  EXPECT_TRUE(followedOnServer().contains("5"));
  const auto sent = server().lastRequestTo("followtopic");
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->fields.value("topicId"), "5");

  topic->unfollow();
  ASSERT_TRUE(settled(topic));
  EXPECT_EQ(topic->topicFollowStateEnum(), TopicFollowStateEnumNotFollowed);
  EXPECT_FALSE(topic->isFollowed());
  EXPECT_FALSE(followedOnServer().contains("5"));
}

TEST_F(TopicFollowOverHttp, RefusedFollowGoesBackToNotFollowed) {
  server().answerStatus("followtopic", 300001, QStringLiteral("操作失败"));
  const auto topic = makeModel<Topic>(jsonObject(R"({"id": "5"})"));
  topic->follow();
  ASSERT_TRUE(settled(topic));
  EXPECT_EQ(topic->topicFollowStateEnum(), TopicFollowStateEnumNotFollowed);
  EXPECT_FALSE(followedOnServer().contains("5"));
}

}  // namespace

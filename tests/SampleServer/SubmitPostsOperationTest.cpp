// A post on the sample server ("submitactivity") and the reward of a user's first: the answer says
// isFirst for that post only, on which the client shows its popup naming the reward, and the server
// credits that reward then, once. A post the server refuses is nobody's first.
#include "AnswerJson.h"
#include "support/SampleServerFixture/SampleServerFixture.h"
#include "support/UserHoldings/UserHoldings.h"

#include "App/Community/PostSuccessViewController.h"
#include "Platform/UI/AttributedString.h"

#include <QJsonObject>

#include <httplib.h>

#include <string>

namespace {

// The app sends the user's id as its token.
const QString kPosterId = QStringLiteral("5a3c9e1d7b2f40c8e6d10001");
const QString kSecondPosterId = QStringLiteral("5a3c9e1d7b2f40c8e6d10002");

class SubmitPostsOperation : public SampleServerFixture {
 protected:
  // The whole answer to a text post by the user in that topic.
  QJsonObject submit(const QString& userId, const QString& topicId) {
    httplib::Client client("127.0.0.1", server().port());
    const std::string body = "token=" + userId.toStdString() + "&topicId=" + topicId.toStdString() +
                             "&topicType=1&text=hello";
    const auto answer = client.Post("/submitactivity", body, "application/x-www-form-urlencoded");
    return answer ? json(answer->body) : QJsonObject{};
  }

  UserHoldings held(const QString& userId) { return UserHoldings::onServer(server(), userId); }
};

TEST_F(SubmitPostsOperation, OnlyAUsersFirstPostAnswersIsFirstAndEarnsTheRewardThePopupNames) {
  const UserHoldings reward = UserHoldings::namedIn(PostSuccessViewController::rewardText().string());
  ASSERT_GT(reward.coins, 0);
  ASSERT_GT(reward.flowers, 0);
  const UserHoldings fanBefore = held(kPosterId);
  const UserHoldings otherBefore = held(kSecondPosterId);

  const QJsonObject refused = submit(kPosterId, QStringLiteral("no-such-topic"));
  EXPECT_NE(refused.value("status").toInt(), 1);
  EXPECT_EQ(held(kPosterId), fanBefore) << "a refused post earns nothing";

  const struct Case {
    const char* what;
    QString userId;
    bool first;
    UserHoldings fanAfter;
    UserHoldings otherAfter;
  } cases[] = {
      {"the fan's first post, after one refused", kPosterId, true, fanBefore + reward, otherBefore},
      {"the fan's second post", kPosterId, false, fanBefore + reward, otherBefore},
      {"another fan's first post", kSecondPosterId, true, fanBefore + reward, otherBefore + reward},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QJsonObject answer = submit(c.userId, QStringLiteral("3"));
    ASSERT_EQ(answer.value("status").toInt(), 1);
    EXPECT_EQ(answer.value("data").toObject().value("isFirst").toBool(), c.first);
    EXPECT_FALSE(answer.value("data").toObject().contains("userInfo")) << "the answer carries no record";
    EXPECT_EQ(held(kPosterId), c.fanAfter);
    EXPECT_EQ(held(kSecondPosterId), c.otherAfter);
  }
}

}  // namespace

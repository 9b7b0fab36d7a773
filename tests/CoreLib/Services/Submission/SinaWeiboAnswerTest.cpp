/*
 * Pins how SinaWeiboAnswer reads the JSON object of a Weibo answer. One test drives a table of ids
 * and codes through userId() and errorCode(); the other checks tokens, picture ids, error texts
 * and the sign of a published status. In these cases a field of an unusable kind reads as an empty
 * string or 0.
 */
#include "CoreLib/Services/Submission/SinaWeiboAnswer.h"

#include <gtest/gtest.h>

#include <QJsonDocument>

namespace {

// Text that doesn't parse gives a null document whose object() is empty, so a typo in a literal
// behaves like {}.
SinaWeiboAnswer answerOf(const char* json) { return SinaWeiboAnswer(QJsonDocument::fromJson(json).object()); }

// Numbers out of 64 bits (or with a fraction) used to be converted anyway, which is undefined.
TEST(SinaWeiboAnswer, NumbersBecomeIdsAndCodesOnlyWhenWholeAndInRange) {
  struct Case {
    const char* json;
    QString userId;
    qint64 errorCode;
  };
  // -9.3e18 lies just below the smallest qint64, about -9.22e18, so it reads as 0. A quoted number
  // serves as an id but not as a code: "21327" gives 0.
  const QList<Case> cases = {
      {R"({"uid":"1404376560","error_code":21325})", "1404376560", 21325},
      {R"({"uid":1404376560,"error_code":-3})", "1404376560", -3},
      {R"({"uid":1e300,"error_code":1e300})", "", 0},
      {R"({"uid":-1e300,"error_code":-9.3e18})", "", 0},
      {R"({"uid":12.5,"error_code":"21327"})", "", 0},
      {R"({"uid":null,"error_code":true})", "", 0},
      {R"({})", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    const SinaWeiboAnswer answer = answerOf(c.json);
    EXPECT_EQ(answer.userId(), c.userId);
    EXPECT_EQ(answer.errorCode(), c.errorCode);
  }
}

TEST(SinaWeiboAnswer, TokenPictureAndStatusFields) {
  const SinaWeiboAnswer token = answerOf(R"({"access_token":"2.00abc","refresh_token":"r1","uid":"7"})");
  EXPECT_EQ(token.accessToken(), "2.00abc");
  EXPECT_EQ(token.refreshToken(), "r1");
  // error() hands back its argument when the answer has no error field.
  EXPECT_EQ(token.error("none"), "none");

  EXPECT_EQ(answerOf(R"({"pic_id":"005Nh3yL"})").pictureId(), "005Nh3yL");
  EXPECT_EQ(answerOf(R"({"pic_id":123456789012})").pictureId(), "123456789012");
  EXPECT_EQ(answerOf(R"({"pic_id":[1]})").pictureId(), "");
  EXPECT_TRUE(answerOf(R"({"idstr":"5"})").isPublishedStatus());
  EXPECT_FALSE(answerOf(R"({"error":"x","error_description":"why"})").isPublishedStatus());
  EXPECT_EQ(answerOf(R"({"error":"x","error_description":"why"})").errorDescription(), "why");
}

}  // namespace

/*
 * Fills the user record from JSON and checks its getters, its archive round trip and its copies.
 * One full server record serves the tests that need every field, and short inline records serve
 * the special cases. Two getters answer something other than the stored value: token() gives the
 * user id, and codeNumberIssueDate() gives seconds for a time in milliseconds.
 */
#include <gtest/gtest.h>

#include "CoreLib/Models/Base/ModelArchive.h"
#include "CoreLib/Models/LoginNetRespondBean.h"
#include "JsonText.h"

namespace {

// The last member, somethingNew, matches no field and must be ignored without disturbing the
// others.
const char* const kServerRecord = R"({
  "id": "u1", "token": "t9", "nickname": "星星", "userIcon": "http://img/u1.png", "userGender": 2,
  "userBirthday": 631152000000, "userType": 2, "level": 5, "exp": 1200, "expUpperLimit": 1500,
  "expLowerLimit": 1000, "integral": 88, "credit": 7, "topicList": ["1", "2", "9"], "tipPosts": ["p3"],
  "codeNumber": "No.0042", "codeNumberIssueDate": 1420070400999, "nameplateShareUrl": "http://share/n",
  "propList": [{"propCode": 1, "icon": "flower.png", "name": "鲜花", "number": 5},
               {"propCode": 2, "name": "星星", "number": 3}],
  "isOnline": true, "sendWord": "hi", "video": "http://v/1.mp4", "somethingNew": {"x": 1}
})";

TEST(LoginNetRespondBeanTest, FillsEveryFieldFromTheServerRecord) {
  const auto user = makeModel<LoginNetRespondBean>(jsonObject(kServerRecord));
  EXPECT_EQ(user->userId(), "u1");
  EXPECT_EQ(user->nickname(), "星星");
  EXPECT_EQ(user->userIcon(), "http://img/u1.png");
  EXPECT_EQ(user->userGender(), 2);
  // The birthday keeps its milliseconds, unlike the issue date below.
  EXPECT_EQ(user->userBirthday(), 631152000000);
  EXPECT_EQ(user->userType(), UserTypeEnumNormal);
  EXPECT_EQ(user->level(), FanLevelEnumSeniorI);
  EXPECT_EQ(user->exp(), 1200);
  EXPECT_EQ(user->expUpperLimit(), 1500);
  EXPECT_EQ(user->expLowerLimit(), 1000);
  EXPECT_EQ(user->integral(), 88);
  EXPECT_EQ(user->credit(), 7);
  EXPECT_EQ(user->topicList(), QStringList({"1", "2", "9"}));
  EXPECT_EQ(user->tipPosts(), QStringList({"p3"}));
  EXPECT_EQ(user->codeNumber(), "No.0042");
  EXPECT_EQ(user->codeNumberIssueDate(), 1420070400);  // seconds
  EXPECT_EQ(user->nameplateShareUrl(), "http://share/n");
  ASSERT_EQ(user->propList().size(), 2);
  EXPECT_EQ(user->propList()[0]->name(), "鲜花");
  EXPECT_EQ(user->propList()[0]->icon(), "flower.png");
  EXPECT_EQ(user->propList()[1]->propCode(), 2);
  EXPECT_TRUE(user->isOnline());
  EXPECT_EQ(user->sendWord(), "hi");
  EXPECT_EQ(user->video(), "http://v/1.mp4");
}

// Requests send the record's token as their `token` parameter, and that is the user id; the
// server's own token must still survive in the archive.
TEST(LoginNetRespondBeanTest, TokenAnswersTheUserIdWhileTheServerTokenIsArchived) {
  // The id and the token differ here, so the check shows which of the two token() answers.
  const auto user = makeModel<LoginNetRespondBean>(jsonObject(R"({"id": "u1", "token": "t9"})"));
  EXPECT_EQ(user->token(), "u1");

  const auto restored = ModelArchive::unarchiveObject<LoginNetRespondBean>(ModelArchive::archivedData(user));
  ASSERT_NE(restored, nullptr);
  EXPECT_EQ(restored->token(), "u1");
  // token() hides the server's value behind the user id, so the test reads the stored field
  // through its FieldInfo, where "t9" must have survived the archive.
  const FieldInfo* token = LoginNetRespondBean::staticClassInfo().fieldNamed("token");
  ASSERT_NE(token, nullptr);
  EXPECT_EQ(token->describe(*restored), "t9");
}

// Two props share code 1 and the first wins, giving 5, not 7 or their sum 12. The texts "3" and
// "12" are read as numbers. A code without a prop answers 0, and so does a record without any
// props.
TEST(LoginNetRespondBeanTest, PropNumberAnswersTheFirstPropOfTheCode) {
  const auto user = makeModel<LoginNetRespondBean>(jsonObject(R"({"propList": [
      {"propCode": 1, "number": 5}, {"propCode": 1, "number": 7}, {"propCode": "3", "number": "12"}]})"));
  EXPECT_EQ(user->propNumber(1), 5);
  EXPECT_EQ(user->propNumber(3), 12);
  EXPECT_EQ(user->propNumber(2), 0);

  const auto withoutProps = makeModel<LoginNetRespondBean>(jsonObject(R"({"id": "u2"})"));
  EXPECT_TRUE(withoutProps->propList().isEmpty());
  EXPECT_EQ(withoutProps->propNumber(1), 0);
}

// Division drops the fraction on both sides of zero: 1999 gives 1, and -1500 gives -1, where
// rounding down would give -2.
TEST(LoginNetRespondBeanTest, NameplateDateIsTruncatedTowardZero) {
  for (const auto& [stored, seconds] : {std::pair<qint64, qint64>{1999, 1}, {-1500, -1}, {999, 0}, {0, 0}}) {
    LoginNetRespondBean user;
    user.setCodeNumberIssueDate(stored);
    EXPECT_EQ(user.codeNumberIssueDate(), seconds) << stored;
  }
}

TEST(LoginNetRespondBeanTest, HostileRecordStaysUsable) {
  // Numbers as texts, an id as a number, nulls, and values of the wrong kind.
  const auto user = makeModel<LoginNetRespondBean>(jsonObject(R"({
    "id": 10086, "token": null, "nickname": ["a"], "userType": "100", "level": "3级", "exp": {"v": 1},
    "integral": null, "isOnline": "YES", "topicList": "1,2", "tipPosts": [1, "p2", null],
    "propList": ["flower", 3, null, {"propCode": "1", "number": "4"}, [1]], "codeNumberIssueDate": "2500"
  })"));
  // The numeric id becomes text, and since token() answers the id, the null token does not matter.
  EXPECT_EQ(user->userId(), "10086");
  EXPECT_EQ(user->token(), "10086");
  // An array is not turned into text, so the nickname stays empty.
  EXPECT_TRUE(user->nickname().isEmpty());
  EXPECT_EQ(user->userType(), UserTypeEnumBlacklisted);
  // Only the leading digits of "3级" are used.
  EXPECT_EQ(user->level(), 3);
  // An object or a null in a number field reads as 0.
  EXPECT_EQ(user->exp(), 0);
  EXPECT_EQ(user->integral(), 0);
  EXPECT_TRUE(user->isOnline());
  // A text is not split into a list: "1,2" gives no topics at all.
  EXPECT_TRUE(user->topicList().isEmpty());
  // Inside a real list the number 1 becomes "1" and the null is dropped, so two entries remain of
  // three.
  EXPECT_EQ(user->tipPosts(), QStringList({"1", "p2"}));
  ASSERT_EQ(user->propList().size(), 1);  // only the one object becomes a prop
  EXPECT_EQ(user->propNumber(1), 4);
  EXPECT_EQ(user->codeNumberIssueDate(), 2);

  // Without an id both getters answer a null string, not merely an empty one, so a missing id can
  // be told from an empty one.
  const auto withoutId = makeModel<LoginNetRespondBean>(jsonObject(R"({"nickname": "nobody"})"));
  EXPECT_TRUE(withoutId->userId().isNull());
  EXPECT_TRUE(withoutId->token().isNull());
}

// Equal descriptions cover the fields together; the checks that follow look into the props, which
// the archive has to rebuild as objects of their own.
TEST(LoginNetRespondBeanTest, ArchiveKeepsTheWholeRecordWithItsProps) {
  const auto user = makeModel<LoginNetRespondBean>(jsonObject(kServerRecord));
  const auto restored = ModelArchive::unarchiveObject<LoginNetRespondBean>(ModelArchive::archivedData(user));
  ASSERT_NE(restored, nullptr);
  EXPECT_EQ(restored->description(), user->description());
  ASSERT_EQ(restored->propList().size(), 2);
  EXPECT_NE(restored->propList()[0], user->propList()[0]);  // new objects, same values
  EXPECT_EQ(restored->propNumber(1), 5);
  EXPECT_EQ(restored->propNumber(2), 3);
  // The date must still be 1420070400 after the round trip: if the archive stored the shortened
  // seconds, the getter would shorten them a second time.
  EXPECT_EQ(restored->codeNumberIssueDate(), 1420070400);
}

// mutableCopy() returns a base type, hence the cast. Renaming the copy and emptying its prop list
// must leave the original's name and its two props alone.
TEST(LoginNetRespondBeanTest, MutableCopyIsACopyOfTheRecord) {
  const auto user = makeModel<LoginNetRespondBean>(jsonObject(kServerRecord));
  const auto copied = std::dynamic_pointer_cast<LoginNetRespondBean>(user->mutableCopy());
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->description(), user->description());
  copied->setNickname("changed");
  copied->setPropList({});
  EXPECT_EQ(user->nickname(), "星星");
  EXPECT_EQ(user->propList().size(), 2);
}

}  // namespace

// Accounts and the logged-in user through the engine against the sample server, and the refusal of
// every user-bearing answer that lacks a user id.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <httplib.h>

#include "CoreLib/DomainBeans/Account/GetQuestionsNetRequestBean.h"
#include "CoreLib/DomainBeans/Account/GetQuestionsNetRespondBean.h"
#include "CoreLib/DomainBeans/Account/GetUserInfoNetRequestBean.h"
#include "CoreLib/DomainBeans/Account/IntegralDetailListNetRequestBean.h"
#include "CoreLib/DomainBeans/Account/IntegralDetailListNetRespondBean.h"
#include "CoreLib/DomainBeans/Account/LoginNetRequestBean.h"
#include "CoreLib/DomainBeans/Account/LogoutNetRequestBean.h"
#include "CoreLib/DomainBeans/Account/LogoutNetRespondBean.h"
#include "CoreLib/DomainBeans/Account/OauthLoginNetRequestBean.h"
#include "CoreLib/DomainBeans/Account/RegisterNetRequestBean.h"
#include "CoreLib/DomainBeans/Account/ResetPasswordNetRequestBean.h"
#include "CoreLib/DomainBeans/Account/ResetPasswordNetRespondBean.h"
#include "CoreLib/DomainBeans/Account/SigninNetRequestBean.h"
#include "CoreLib/DomainBeans/Account/SigninNetRespondBean.h"
#include "CoreLib/DomainBeans/Account/UpdateUserInfoNetRequestBean.h"
#include "CoreLib/DomainBeans/Account/UserPassTestNetRequestBean.h"
#include "CoreLib/DomainBeans/Account/VerificationCodeNetRequestBean.h"
#include "CoreLib/DomainBeans/Account/VerificationCodeNetRespondBean.h"
#include "CoreLib/DomainBeans/Welfare/BuyPropNetRequestBean.h"
#include "CoreLib/DomainBeans/Welfare/TipNetRequestBean.h"
#include "CoreLib/Models/IntegralDetail.h"
#include "CoreLib/Models/LoginNetRespondBean.h"
#include "CoreLib/Models/Posts.h"
#include "CoreLib/Models/Question.h"
#include "RoundTripFixture.h"

namespace {

using AccountRoundTrip = RoundTripFixture;

// The login request must carry a 32-digit digest where the user typed a password, so the plain
// text does not appear in that field. The same account is then tried with a wrong password.
TEST_F(AccountRoundTrip, LoginSendsThePasswordDigestAndAnswersTheUserRecord) {
  // With no second argument, loginAs supplies the password itself; the reset test further down
  // passes a changed one.
  auto user = loginAs("13800000001");
  ASSERT_TRUE(user);
  EXPECT_EQ(user->userId(), kFanId);
  EXPECT_EQ(user->nickname(), QStringLiteral("星光"));
  EXPECT_EQ(user->propNumber(1001), 10);
  const auto sent = server().lastRequestTo("login");
  EXPECT_EQ(sent->fields.value("password"), "e14fcd72fc01736928c70c08a0328de5");

  // The phone number exists, so the password alone causes this refusal. The message names phone
  // number or password without telling which was wrong.
  const ErrorBean wrong = failure(std::make_shared<LoginNetRequestBean>("13800000001", "654321"));
  EXPECT_EQ(wrong.errorMessage(), QStringLiteral("手机号或密码错误"));
}

// Follows one phone number from its verification code through registration to a changed password.
// The order matters: the account must exist before its password can be reset, and the old password
// is tried after the reset.
TEST_F(AccountRoundTrip, RegistrationCodeAndPasswordReset) {
  ASSERT_TRUE(ok<VerificationCodeNetRespondBean>(std::make_shared<VerificationCodeNetRequestBean>("13900000009")));
  // A wrong code must not spoil the registration: 000000 is refused, and the next attempt for the
  // same number with 246810 still succeeds.
  EXPECT_EQ(failure(std::make_shared<RegisterNetRequestBean>("13900000009", "天天", "000000")).errorMessage(), QStringLiteral("验证码错误"));
  auto created = ok<LoginNetRespondBean>(std::make_shared<RegisterNetRequestBean>("13900000009", "天天", "246810"));
  ASSERT_TRUE(created);
  EXPECT_FALSE(created->userId().isEmpty());
  // A fresh account starts with an incomplete profile. The profile test below shows that updating
  // the user info moves such a user to UserTypeEnumNormal.
  EXPECT_EQ(created->userType(), UserTypeEnumProfileIncomplete);

  ASSERT_TRUE(ok<ResetPasswordNetRespondBean>(std::make_shared<ResetPasswordNetRequestBean>("13900000009", "新密码", "246810")));
  // The refused login has error code 0, unlike the 2005 for a record without a user id, so a
  // nonzero code cannot serve as the sign of failure.
  EXPECT_TRUE(failure(std::make_shared<LoginNetRequestBean>("13900000009", "天天")).errorCode() == 0);
  auto again = loginAs("13900000009", "新密码");
  ASSERT_TRUE(again);
  // The same id shows that the reset changed the existing user and did not make a second one.
  EXPECT_EQ(again->userId(), created->userId());
}

TEST_F(AccountRoundTrip, SocialLoginMakesOneUserPerAccount) {
  auto first = ok<LoginNetRespondBean>(std::make_shared<OauthLoginNetRequestBean>(1, "wb-1001", "access", ""));
  ASSERT_TRUE(first);
  const auto sent = server().lastRequestTo("oauthlogin");
  EXPECT_EQ(sent->fields.value("platform"), "1");
  // The field has to be left out of the request altogether, not sent with an empty value.
  EXPECT_FALSE(sent->fields.contains("datasource"));
  // Checks the length alone, the 32 hex digits of an MD5; the next test checks how the value is
  // made.
  EXPECT_EQ(sent->fields.value("encryptionKey").size(), 32);
  // Platform 1 and uid wb-1001 are repeated while the third argument changes from "access" to
  // empty, so the user must be recognised by platform and uid.
  auto second = ok<LoginNetRespondBean>(std::make_shared<OauthLoginNetRequestBean>(1, "wb-1001", "", ""));
  ASSERT_TRUE(second);
  EXPECT_EQ(second->userId(), first->userId());
}

// The server recomputes the check value from the uid and the app secret and refuses any other.
TEST_F(AccountRoundTrip, SocialLoginRefusesACheckValueNotMadeFromTheUidAndTheAppSecret) {
  // toHex() writes lower-case digits. That matters here, because the same value in upper case is
  // one of the refused cases.
  const auto md5 = [](const QByteArray& text) {
    return QCryptographicHash::hash(text, QCryptographicHash::Md5).toHex().toStdString();
  };
  // This login goes through the engine first, so that the key the client makes can be compared
  // with one computed here independently.
  ASSERT_TRUE(ok<LoginNetRespondBean>(std::make_shared<OauthLoginNetRequestBean>(1, "wb-2002", "", "")));
  EXPECT_EQ(server().lastRequestTo("oauthlogin")->fields.value("encryptionKey").toStdString(),
            md5("wb-2002:starfan.sso.check"));

  // The posted uid stays wb-2002 in all rows and the key varies, so a refusal can come from
  // nothing but the key. Status 1 means accepted, 0 refused.
  const struct {
    const char* name;
    std::string key;
    int status;
  } cases[] = {
      {"the right value", md5("wb-2002:starfan.sso.check"), 1},
      {"the value of another uid", md5("wb-2003:starfan.sso.check"), 0},
      {"another secret", md5("wb-2002:another.secret"), 0},
      {"upper-case digits", QByteArray::fromStdString(md5("wb-2002:starfan.sso.check")).toUpper().toStdString(), 0},
      {"none", "", 0},
  };
  // Posts directly, past the engine: the request bean takes no key as an argument, so it could not
  // be made to send a wrong one.
  httplib::Client client("127.0.0.1", server().port());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto r = client.Post("/oauthlogin", httplib::Params{{"platform", "1"}, {"uid", "wb-2002"}, {"encryptionKey", c.key}});
    // The result is false when no response arrived, and r->body must not be read then.
    ASSERT_TRUE(r);
    const QJsonObject answer = QJsonDocument::fromJson(QByteArray::fromStdString(r->body)).object();
    EXPECT_EQ(answer.value("status").toInt(), c.status);
    if (c.status != 1) {
      EXPECT_EQ(answer.value("msg").toString(), QStringLiteral("第三方登录校验失败"));
      // A refused login must not hand out a user record beside its message.
      EXPECT_FALSE(answer.contains("data"));
    }
  }
}

TEST_F(AccountRoundTrip, TheLoggedInUsersProfileQuizSigninAndLedger) {
  // Later steps act as this user until the logout: the edit, the quiz and the sign-in depend on
  // this login.
  loginAs("13800000003");  // a profile not completed yet
  auto edit = std::make_shared<UpdateUserInfoNetRequestBean>("小满", 1, 946656000000);
  auto completed = ok<LoginNetRespondBean>(edit);
  ASSERT_TRUE(completed);
  EXPECT_EQ(completed->nickname(), QStringLiteral("小满"));
  EXPECT_EQ(completed->userType(), UserTypeEnumNormal);
  // No icon was given to the bean, so the request must not mention one.
  EXPECT_FALSE(server().lastRequestTo("updateuserinfo")->fields.contains("userIcon"));

  auto fetched = ok<LoginNetRespondBean>(std::make_shared<GetUserInfoNetRequestBean>(kStarId));
  ASSERT_TRUE(fetched);
  EXPECT_EQ(fetched->nickname(), QStringLiteral("穆星遥"));
  // Reading a user shares its path with the edit above. The last request recorded there is
  // therefore the fetch, which has to go out as PUT.
  EXPECT_EQ(server().lastRequestTo("updateuserinfo")->method, "PUT");

  auto quiz = ok<GetQuestionsNetRespondBean>(std::make_shared<GetQuestionsNetRequestBean>(1));
  ASSERT_TRUE(quiz);
  EXPECT_EQ(quiz->questionId(), "q1");
  // time() is in seconds. One day, 86400000 ms, before 1765512000000 ms is 1765425600000 ms, so
  // 1765425600 is expected.
  EXPECT_EQ(quiz->time(), (1765512000000 - 86400000) / 1000);
  ASSERT_EQ(quiz->questionList().size(), 5);
  EXPECT_EQ(quiz->questionList().first()->options().size(), 3);

  auto passed = ok<LoginNetRespondBean>(std::make_shared<UserPassTestNetRequestBean>());
  ASSERT_TRUE(passed);
  EXPECT_FALSE(passed->codeNumber().isEmpty());

  auto signin = ok<SigninNetRespondBean>(std::make_shared<SigninNetRequestBean>());
  // The user record is checked together with the answer because the lines below dereference both.
  ASSERT_TRUE(signin && signin->userInfo());
  EXPECT_FALSE(signin->isSigned()) << "the day's first: signed, its result not shown yet";
  EXPECT_EQ(signin->continuousSigninDays(), 1);
  EXPECT_EQ(signin->userInfo()->exp(), 5);
  auto again = ok<SigninNetRespondBean>(std::make_shared<SigninNetRequestBean>());
  ASSERT_TRUE(again && again->userInfo());
  EXPECT_TRUE(again->isSigned()) << "already signed today";
  // The second sign-in of the day must not be rewarded again: experience stays at the 5 the first
  // one gave.
  EXPECT_EQ(again->userInfo()->exp(), 5);

  ASSERT_TRUE(ok<LogoutNetRespondBean>(std::make_shared<LogoutNetRequestBean>()));

  // The ledger is read as another user, whose five entries fit in the one page of 20 asked for,
  // hence the last page.
  loginAs("13800000001");
  auto ledger = ok<IntegralDetailListNetRespondBean>(std::make_shared<IntegralDetailListNetRequestBean>(20));
  ASSERT_TRUE(ledger);
  EXPECT_EQ(ledger->list().size(), 5);
  EXPECT_TRUE(ledger->isLastPage());
  EXPECT_FALSE(ledger->listOf<IntegralDetail>().first()->event().isEmpty());
}

// The quiz grants level 2 (from where level 1 ended) and the fan nameplate; a user above it keeps
// their level.
TEST_F(AccountRoundTrip, PassingTheQuizGrantsLevelTwoAndTheNameplate) {
  loginAs("13800000002");  // level 1, experience from 0 to 100
  auto passed = ok<LoginNetRespondBean>(std::make_shared<UserPassTestNetRequestBean>());
  ASSERT_TRUE(passed);
  EXPECT_EQ(passed->level(), 2);
  // Level 2 runs from 100 to 300, and its lower limit is the upper limit of level 1, which ended
  // at 100.
  EXPECT_EQ(passed->expLowerLimit(), 100);
  EXPECT_EQ(passed->expUpperLimit(), 300);
  EXPECT_FALSE(passed->codeNumber().isEmpty());
  // Fetches the user anew, which shows that the server stored the level and did not merely put it
  // into the quiz answer.
  auto stored = ok<LoginNetRespondBean>(std::make_shared<GetUserInfoNetRequestBean>(passed->userId()));
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->level(), 2);

  // For a user already above level 2 the quiz must not lower anything: level 3 and its upper limit
  // of 600 stay.
  loginAs("13800000001");  // level 3
  auto above = ok<LoginNetRespondBean>(std::make_shared<UserPassTestNetRequestBean>());
  ASSERT_TRUE(above);
  EXPECT_EQ(above->level(), 3);
  EXPECT_EQ(above->expUpperLimit(), 600);
}

// Every operation answered with the user record refuses a record without a user id.
TEST_F(AccountRoundTrip, UserAnswersWithoutAUserIdAreRefusedWith2005) {
  const struct {
    // Must be the path that the bean from make is sent to, since the prepared answer is set by
    // path. updateuserinfo stands twice, once for the read and once for the edit.
    const char* path;
    // Builds the request when its case runs, and gives the differing bean types the one return
    // type the table needs.
    std::function<std::shared_ptr<DeclaredObject>()> make;
  } cases[] = {
      {"login", [] { return std::make_shared<LoginNetRequestBean>("13800000001", "123456"); }},
      {"oauthlogin", [] { return std::make_shared<OauthLoginNetRequestBean>(1, "wb", "", ""); }},
      {"register", [] { return std::make_shared<RegisterNetRequestBean>("13900000001", "x", "246810"); }},
      {"updateuserinfo", [] { return std::make_shared<GetUserInfoNetRequestBean>("u1"); }},
      {"updateuserinfo", [] { return std::make_shared<UpdateUserInfoNetRequestBean>("n", 1, 0); }},
      {"userpasstest", [] { return std::make_shared<UserPassTestNetRequestBean>(); }},
      {"buyprop", [] { return std::make_shared<BuyPropNetRequestBean>(1001, 1); }},
      {"tip", [] { return std::make_shared<TipNetRequestBean>(makeModel<Posts>({{"id", "f1"}})); }},
  };
  for (const auto& c : cases) {
    // Status 1 reports success and the record has a nickname, so the empty id is what the refusal
    // must rest on, and it has to come from the client.
    server().answerBody(c.path, R"({"status":1,"msg":"","data":{"id":"","nickname":"无名"}})");
    const ErrorBean error = failure(c.make());
    EXPECT_EQ(error.errorCode(), 2005) << c.path;
    EXPECT_EQ(error.errorMessage(), QStringLiteral("服务器返回的数据 丢失关键字段 userId.")) << c.path;
    // Drops the prepared answer so that it cannot reach a later case.
    server().clearOverrides();
  }
}

}  // namespace

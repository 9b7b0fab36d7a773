/*
 * Sends request beans through the engine singleton and turns its callbacks into a returned value
 * that a test can check. SetUp empties the session's user and installs the session in the engine;
 * loginAs fills in the user after a successful login, and logout empties it again. The session is
 * one static object that outlives each fixture, so a user left by an earlier test has to be
 * cleared.
 */
#include "RoundTripFixture.h"

#include "CoreLib/DomainBeans/Account/LoginNetRequestBean.h"
#include "CoreLib/Models/LoginNetRespondBean.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/INetRequestSession.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/SimpleNetworkEngineSingleton.h"

namespace {

// The user the requests are made as; the token is the user id, as the user record answers it.
class TestSession : public INetRequestSession {
 public:
  std::optional<NetRequestSessionUser> latestLoginUser() const override { return user; }
  std::optional<NetRequestSessionUser> user;
};

std::shared_ptr<TestSession>& session() {
  static auto current = std::make_shared<TestSession>();
  return current;
}

}  // namespace

void RoundTripFixture::SetUp() {
  SampleServerFixture::SetUp();
  session()->user.reset();
  seams().useSession(session());
}

RoundTripFixture::Answer RoundTripFixture::send(std::shared_ptr<DeclaredObject> bean) {
  // The callbacks share ownership of these two, so one that runs after the wait has given up still
  // writes to live memory.
  auto answer = std::make_shared<Answer>();
  auto done = std::make_shared<bool>(false);
  SimpleNetworkEngineSingleton::sharedInstance().requestDomainBeanWithRequestDomainBean(
      bean, nullptr, [answer](const std::shared_ptr<BaseModel>& respond) { answer->bean = respond; },
      [answer](const ErrorBean& error) { answer->error = error; }, [done] { *done = true; });
  EXPECT_TRUE(waitUntil([done] { return *done; })) << "no answer from " << bean->className().toStdString();
  return *answer;
}

ErrorBean RoundTripFixture::failure(std::shared_ptr<DeclaredObject> bean) {
  const Answer answer = send(std::move(bean));
  EXPECT_TRUE(answer.error) << "the request succeeded";
  return answer.error.value_or(ErrorBean());
}

std::shared_ptr<LoginNetRespondBean> RoundTripFixture::loginAs(const QString& phone, const QString& password) {
  auto user = ok<LoginNetRespondBean>(std::make_shared<LoginNetRequestBean>(phone, password));
  // A failed login gives null here and leaves the previous user in place.
  if (user) session()->user = NetRequestSessionUser{user->userId(), user->token(), user->nickname()};
  return user;
}

void RoundTripFixture::logout() { session()->user.reset(); }

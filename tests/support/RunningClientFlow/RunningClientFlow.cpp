/*
 * Runs a client against the sample server for each test, the client always inside the server's
 * lifetime. The helpers use the running client, so startClient has to come before settle and
 * pushDetail; coinsAgainstServer reads the shared login manager and the server's data instead.
 */
#include "support/RunningClientFlow/RunningClientFlow.h"

#include "App/Detail/DetailViewController.h"
#include "CoreLib/Models/LoginNetRespondBean.h"
#include "CoreLib/Services/Session/LoginManager.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Storyboard.h"

#include <QJsonArray>
#include <QJsonObject>

void RunningClientFlow::SetUp() {
  SampleServerFixture::SetUp();
  startClient();
}

void RunningClientFlow::TearDown() {
  stopClient();
  SampleServerFixture::TearDown();
}

void RunningClientFlow::startClient(bool firstLaunch, RunningClient::Backends backends) {
  // emplace destroys a client that is still running before it makes the new one.
  client.emplace(firstLaunch, backends);
  client->screen().advance(1000);
}

void RunningClientFlow::stopClient() { client.reset(); }

bool RunningClientFlow::settle(const std::function<bool()>& done, int timeoutMs) {
  return SampleServerFixture::settle(client->screen(), done, timeoutMs);
}

DetailViewController* RunningClientFlow::pushDetail(const QString& postsId, PostsTypeEnum postsType) {
  auto* detail = qobject_cast<DetailViewController*>(
      Storyboard::storyboardWithName("Main").instantiateViewControllerWithIdentifier("DetailActivity"));
  if (!detail || !client->navigation()) return detail;
  client->navigation()->pushViewController(detail, true);
  detail->setArgumentsWithPostsId(postsId, postsType);
  // In place, as a person sees it before tapping: a touch while the screens move does nothing.
  client->screen().advance(qint64(ViewController::kTransitionDuration * 1000));
  return detail;
}

// Looks up the logged-in user by id in the server's "users" and compares "integral" with the
// client's own figure. With 120 held and 100 on the server it answers "holds 120 coins, the server
// 100". No login and an unknown user give a text too, so only agreement is empty.
QString RunningClientFlow::coinsAgainstServer() {
  const auto user = LoginManager::sharedInstance().latestLoginNetRespondBean();
  if (!user) return QStringLiteral("nobody logged in");
  for (const QJsonValue& held : server().dataValue(QStringLiteral("users")).toArray()) {
    if (held.toObject().value(QStringLiteral("id")).toString() != user->userId()) continue;
    const qint64 coins = held.toObject().value(QStringLiteral("integral")).toInteger();
    if (coins == user->integral()) return QString();
    return QStringLiteral("holds %1 coins, the server %2").arg(user->integral()).arg(coins);
  }
  return QStringLiteral("the server has no such user");
}

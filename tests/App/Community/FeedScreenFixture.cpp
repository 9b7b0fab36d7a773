/*
 * Sets up a feed screen whose network, list cache and session are under the test's control, and
 * drives it as a user would. A test logs in if it needs a user, shows a screen, answers the
 * requests waiting, then reads toasts, sheets or the top controller. Each action also advances the
 * clock, so its animations have run before the next check.
 */
#include "FeedScreenFixture.h"

#include "App/Shell/MainStoryboard.h"
#include "App/Welfare/RewardConfirmViewController.h"
#include "CoreLib/Models/LoginNetRespondBean.h"
#include "CoreLib/Services/Session/LoginManager.h"
#include "Platform/UI/ActionSheet.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ViewController.h"
#include "Platform/UI/Window.h"
#include "support/VisibleTexts/VisibleTexts.h"

void FeedScreenFixture::SetUp() {
  MainStoryboard::registerScreens();
  seams.useTransport(netLayer).useListCache().useSession(ScopedEngineSeams::unowned(LoginManager::sharedInstance()));
  // The fresh cache reads what an earlier client left on disk: these feeds start from nothing.
  CacheManageSingleton::sharedInstance().clearFansPostsList();
  CacheManageSingleton::sharedInstance().topicPostsListMap().clear();
}

void FeedScreenFixture::TearDown() {
  LoginManager::sharedInstance().setLatestLoginNetRespondBean(nullptr);
  // The screen goes before the fixture's members do, and the clock then runs whatever its removal
  // left pending while transport and cache still exist.
  screen.window().setRootViewController(nullptr);
  screen.clock().runPending();
}

void FeedScreenFixture::answer(const QByteArray& body) {
  netLayer->answerPending(ScriptedNetLayer::body(body));
  screen.advance(600);
}

void FeedScreenFixture::logIn(const QStringList& tipPosts) {
  auto user = std::make_shared<LoginNetRespondBean>();
  user->setUserId(QString::fromLatin1(FeedAnswers::kFanId));
  user->setToken(QStringLiteral("token-1"));
  user->setNickname(QStringLiteral("星光"));
  user->setUserIcon(QStringLiteral("http://127.0.0.1:1/fan-1.png"));
  user->setUserType(UserTypeEnumNormal);
  user->setTopicList({QStringLiteral("4")});
  user->setTipPosts(tipPosts);
  LoginManager::sharedInstance().setLatestLoginNetRespondBean(user);
}

QStringList FeedScreenFixture::toasts() {
  return shownToasts(&screen.window());
}

ActionSheet* FeedScreenFixture::sheet() {
  for (ActionSheet* shown : screen.window().findChildren<ActionSheet*>())
    if (shown->isVisibleSheet()) return shown;
  return nullptr;
}

void FeedScreenFixture::tapSheetButton(const QString& title) {
  ActionSheet* shown = sheet();
  // A failed assertion leaves this function but not the calling test, which carries on marked as
  // failed.
  ASSERT_NE(shown, nullptr) << "no sheet for " << title.toStdString();
  for (int i = 0; i < shown->numberOfButtons(); ++i) {
    if (shown->buttonTitleAtIndex(i) != title) continue;
    shown->dismissWithClickedButtonIndex(i, true);
    screen.advance(600);
    return;
  }
  ADD_FAILURE() << "no button " << title.toStdString();
}

ViewController* FeedScreenFixture::top() { return screen.window().topMostViewController(); }

bool FeedScreenFixture::confirmTip() {
  screen.advance(1000);  // the panel has risen
  // The cast gives null for any other controller on top, so nothing is tapped then.
  auto* confirm = qobject_cast<RewardConfirmViewController*>(top());
  if (!confirm) return false;
  screen.tap(confirm->joinButton(), confirm->joinButton()->rect().center());
  screen.advance(1000);
  return true;
}

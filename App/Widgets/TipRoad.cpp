#include "App/Widgets/TipRoad.h"

#include "App/Shell/AppLayerConstant.h"
#include "App/Shell/UserPermissions.h"
#include "App/Web/WebViewController.h"
#include "App/Welfare/RewardConfirmViewController.h"
#include "App/Welfare/WeflareLackOfGoldCoinsViewController.h"
#include "App/Widgets/SimpleToast.h"
#include "CoreLib/DomainBeans/Welfare/TipNetRequestBean.h"
#include "CoreLib/Models/LoginNetRespondBean.h"
#include "CoreLib/Models/Posts.h"
#include "CoreLib/Models/TipInfo.h"
#include "CoreLib/Services/Session/LoginManager.h"
#include "CoreLib/Services/Session/SpendingRequest.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/ErrorBean.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/ServerStatusEnum.h"
#include "Platform/UI/Storyboard.h"
#include "Platform/UI/ViewController.h"

namespace {
template <class Screen>
Screen* tipRoadScreen(const char* identifier) {
  return qobject_cast<Screen*>(Storyboard::storyboardWithName(QStringLiteral("Main"))
                                   .instantiateViewControllerWithIdentifier(QString::fromLatin1(identifier)));
}
}  // namespace

TipRoad::TipRoad(ViewController* host) : QObject(host), host_(host) {}

QString TipRoad::refusalOfTipping(const Posts& posts) {
  const std::shared_ptr<LoginNetRespondBean> user = LoginManager::sharedInstance().latestLoginNetRespondBean();
  if (!user) return {};
  if (user->tipPosts().contains(posts.postsId())) return QString::fromUtf8(kRepeatRewardText);
  if (posts.publisher() && !user->userId().isEmpty() && posts.publisher()->userId() == user->userId())
    return QString::fromUtf8(kSelfRewardText);
  return {};
}

void TipRoad::tipPosts(const std::shared_ptr<Posts>& posts) {
  if (!posts || !host_) return;
  if (const QString refusal = refusalOfTipping(*posts); !refusal.isEmpty()) {
    SimpleToast::showWithText(refusal, kToastDuration);
    return;
  }
  QPointer<TipRoad> self(this);
  // The gate is made for this tap; an action it holds back for a login is dropped.
  UserPermissions gate;
  gate.authenticateUsersAndJumpToViewFromParentViewController(host_, [self, posts] {
    if (self) self->confirmTip(posts);
  });
}

void TipRoad::confirmTip(const std::shared_ptr<Posts>& posts) {
  auto* confirm = tipRoadScreen<RewardConfirmViewController>("RewardConfirmActivity");
  if (!confirm || !host_) return;
  QPointer<TipRoad> self(this);
  confirm->setConfirmActionBlock([self, posts] {
    if (self) self->requestReward(posts);
  });
  confirm->setDimissCompletionBlock([] {});
  host_->presentViewController(confirm, false);
}

void TipRoad::requestReward(const std::shared_ptr<Posts>& posts) {
  // One tip at a time: a second confirmation while one is under way sends nothing.
  if (requesting_) return;
  // The tip is this user's, and so is its answer, whoever is logged in when it comes.
  const std::shared_ptr<LoginNetRespondBean> sender = LoginManager::sharedInstance().latestLoginNetRespondBean();
  if (!sender) return;
  requesting_ = true;
  QPointer<TipRoad> self(this);
  // Once sent, the tip may have spent the coins: a SpendingRequest, the application's, not the road's,
  // so a host that goes meanwhile (the fan leaves the detail) does not cancel it. The engine stores
  // the answered user record whoever is left to hear it (an unknown outcome has it asked for again);
  // only the host's own reaction needs the road.
  SpendingRequest::signalFor(std::make_shared<TipNetRequestBean>(posts))
      .subscribe(
          [self, posts, sender](const std::shared_ptr<LoginNetRespondBean>&) {
            // The list cache adds the tipper to the posts it lists; a post shown from elsewhere gets
            // it here. The post has the sender's tip, whoever is logged in now.
            if (!posts->tipInfo()) posts->setTipInfo(std::make_shared<TipInfo>());
            posts->tipInfo()->addTipper(sender->userIcon());
            if (!self) return;
            self->requesting_ = false;
            // The host's screens (the detail's tipped bar) show the user logged in now: after a change
            // of user they have nothing to say of the sender's tip.
            if (isLoggedIn(*sender) && self->tipSucceededBlock_) self->tipSucceededBlock_(posts);
          },
          [self, sender](const ErrorBean& error) {
            if (self) self->requesting_ = false;
            tipFailed(self, *sender, error);
          });
}

bool TipRoad::isLoggedIn(const LoginNetRespondBean& sender) {
  return LoginManager::sharedInstance().loginUserId() == sender.userId();
}

void TipRoad::tipFailed(TipRoad* road, const LoginNetRespondBean& sender, const ErrorBean& error) {
  // The refusal is the sender's; a user logged in since hears nothing of it.
  if (!isLoggedIn(sender)) return;
  const bool lackOfCoins = error.errorCode() == ServerStatusEnumLackOfGoldCoins;
  // The server holds fewer coins than the record shown: it becomes the server's again.
  if (lackOfCoins) LoginManager::sharedInstance().refreshLatestUserInfo();
  if (lackOfCoins && road && road->host_) {
    road->weflareLackOfGoldCoinsViewController_ = presentLackOfGoldCoins(road->host_);
    return;
  }
  // A host left meanwhile (the fan pressed Esc on the detail) has no popup to open: the refusal is
  // told wherever the fan is now, or they would believe the tip went through.
  SimpleToast::showWithText(error.localizedDescription(), kToastDuration);
}

WeflareLackOfGoldCoinsViewController* TipRoad::presentLackOfGoldCoins(ViewController* host) {
  if (!host) return nullptr;
  auto* popup = tipRoadScreen<WeflareLackOfGoldCoinsViewController>("WeflareLackOfGoldCoinsActivity");
  if (!popup) return nullptr;
  QPointer<ViewController> presenter(host);
  popup->setTagActionBlock([presenter] {
    auto* page = tipRoadScreen<WebViewController>("WebActivity");
    if (!page || !presenter) return;
    page->setWebURL(AppLayerConstant::HowToGetMoneyURL());
    presenter->presentViewController(page, true);
  });
  host->presentViewController(popup, false);
  return popup;
}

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
  requesting_ = true;
  QPointer<TipRoad> self(this);
  // Once sent, the tip may have spent the coins: a SpendingRequest, the application's, not the road's,
  // so a host that goes meanwhile (the fan leaves the detail) does not cancel it. The engine stores
  // the answered user record whoever is left to hear it (an unknown outcome has it asked for again);
  // only the host's own reaction needs the road.
  SpendingRequest::signalFor(std::make_shared<TipNetRequestBean>(posts))
      .subscribe(
          [self, posts](const std::shared_ptr<LoginNetRespondBean>&) {
            // The list cache adds the tipper to the posts it lists; a post shown from elsewhere gets it here.
            const auto user = LoginManager::sharedInstance().latestLoginNetRespondBean();
            if (user) {
              if (!posts->tipInfo()) posts->setTipInfo(std::make_shared<TipInfo>());
              posts->tipInfo()->addTipper(user->userIcon());
            }
            if (!self) return;
            self->requesting_ = false;
            if (self->tipSucceededBlock_) self->tipSucceededBlock_(posts);
          },
          [self](const ErrorBean& error) {
            if (!self) return;
            self->requesting_ = false;
            self->tipFailed(error);
          });
}

void TipRoad::tipFailed(const ErrorBean& error) {
  if (error.errorCode() != ServerStatusEnumLackOfGoldCoins) {
    SimpleToast::showWithText(error.localizedDescription(), kToastDuration);
    return;
  }
  weflareLackOfGoldCoinsViewController_ = presentLackOfGoldCoins(host_);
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

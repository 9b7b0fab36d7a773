// The tab root's answers to app-wide events, whatever screen is on top, and its welcome-guide check.

#include "App/Shell/LaunchScreenController.h"

#include "App/Community/TopicCreatedViewController.h"
#include "App/Community/TopicViewController.h"
#include "App/Shell/AppLayerConstant.h"
#include "App/Shell/HangViewController.h"
#include "App/Shell/UserPermissions.h"
#include "App/Web/WebViewController.h"
#include "App/Shell/WelcomeGuideViewController.h"
#include "CoreLib/Models/Topic.h"
#include "CoreLib/Services/Session/FirstGivePropUserInfo.h"
#include "CoreLib/Services/Session/LoginManager.h"
#include "CoreLib/Services/Session/SearchViewNotification.h"
#include "CoreLib/Services/Storage/FirstMarkManage.h"
#include "Platform/Runtime/Log.h"
#include "Platform/Runtime/Scheduler.h"
#include "Platform/UI/Animation.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Storyboard.h"
#include "Platform/UI/Window.h"

namespace {
ViewController* instantiate(const char* identifier) {
  return Storyboard::storyboardWithName(QStringLiteral("Main"))
      .instantiateViewControllerWithIdentifier(QString::fromUtf8(identifier));
}

template <typename Screen>
Screen* instantiateAs(const char* identifier) {
  ViewController* screen = instantiate(identifier);
  auto* typed = qobject_cast<Screen*>(screen);
  if (!typed) {
    Log::line(QStringLiteral("%1 is missing from the storyboard or of another kind").arg(QString::fromUtf8(identifier)));
    delete screen;
  }
  return typed;
}

// Presents `screen` from `presenter`; a screen that could not be presented is deleted (nobody else
// owns it) and answers false.
bool presentOrFree(ViewController* presenter, ViewController* screen, bool animated = true) {
  presenter->presentViewController(screen, animated);
  if (screen->presentingViewController()) return true;
  delete screen;
  return false;
}

// Popups come without animation: they animate themselves.
bool presentPopup(ViewController* presenter, HangViewController* popup) { return presentOrFree(presenter, popup, false); }
}  // namespace

// ---- search overlay ----

void LaunchScreenController::showSearchViewAction(const Notification&) {
  // A second overlay would hide the first, which then could never be removed.
  if (searchViewController_) {
    Log::line(QStringLiteral("The search is shown already"));
    return;
  }
  ViewController* search = instantiate("SearchActivity");
  if (!search) {
    Log::line(QStringLiteral("SearchActivity is missing from the storyboard"));
    return;
  }
  searchViewController_ = search;
  // Over the whole tab root, the tab bar included; Esc is its cancel.
  addOverlayChildViewController(search);

  QPointer<LaunchScreenController> weakSelf(this);
  Scheduler::current().schedule(kSearchBarsDelayMs, [weakSelf] {
    // Closed again before the bars went: they stay.
    if (!weakSelf || !weakSelf->searchViewController_) return;
    if (Window* window = weakSelf->window()) window->setStatusBarStyle(StatusBarStyleDefault, true);
    if (NavigationController* navigation = weakSelf->navigationController())
      navigation->setNavigationBarHidden(true, true);
  });
}

void LaunchScreenController::dismissSearchViewAction(const Notification& notification) {
  const QString key = notification.userInfo.value(SearchViewNotification::KEY).toString();
  if (searchViewController_ && overlayChildViewController() == searchViewController_) removeOverlayChildViewController();
  searchViewController_ = nullptr;

  if (Window* window = this->window()) window->setStatusBarStyle(StatusBarStyleLightContent, true);
  if (NavigationController* navigation = navigationController()) navigation->setNavigationBarHidden(false, true);
  QPointer<LaunchScreenController> weakSelf(this);
  const QVariantMap userInfo = notification.userInfo;
  Animation::animate(kSearchBarsDuration, {}, [weakSelf, key, userInfo](bool) {
    if (weakSelf) weakSelf->openSearchPick(key, userInfo);
  });
}

// What the search was closed for: the create-topic form (behind the login gate), a found topic's
// feed, or nothing.
void LaunchScreenController::openSearchPick(const QString& key, const QVariantMap& userInfo) {
  if (key == SearchViewNotification::CREAT_NEW_TOPIC) {
    const QString topicName = userInfo.value(SearchViewNotification::TOPIC_NAME).toString();
    QPointer<LaunchScreenController> weakSelf(this);
    UserPermissions gate;
    gate.authenticateUsersAndJumpToViewFromParentViewController(this, [weakSelf, topicName] {
      if (!weakSelf) return;
      if (auto* form = instantiateAs<TopicCreatedViewController>("TopicCreatedActivity")) {
        form->setTopicTitle(topicName);
        presentOrFree(weakSelf, form);
      }
    });
  } else if (key == SearchViewNotification::TOPIC_LIST) {
    NavigationController* navigation = navigationController();
    if (!navigation) return;
    auto* feed = instantiateAs<TopicViewController>("TopicActivity");
    if (!feed) return;
    // A pick without its topic still opens the feed, with nothing set.
    if (const std::shared_ptr<Topic> topic = SearchViewNotification::topicFromUserInfo(userInfo)) {
      feed->setTopicPostsID(topic->topicId());
      feed->setTopicPostsName(topic->name());
      feed->setTopicType(topic->topicType());
    }
    navigation->pushViewController(feed, true);
  }
}

// ---- session ----

// The server no longer knows the user's token: log out here too, and offer the login guide.
void LaunchScreenController::tokenInvalid(const Notification&) {
  LoginManager::sharedInstance().logout();
  UserPermissions gate;
  gate.authenticateUsersAndJumpToViewFromParentViewController(this, [] {});
}

// Over whatever is presented at the moment, so the user sees it at once.
void LaunchScreenController::loginUserWasBlacklisted(const Notification&) {
  Window* window = Window::keyWindow();
  ViewController* top = window ? window->topMostViewController() : nullptr;
  if (!top) {
    Log::line(QStringLiteral("No screen to show the blacklist popup on"));
    return;
  }
  if (ViewController* popup = instantiate("DisableSendMsgActivity")) {
    presentOrFree(top, popup, false);
  } else {
    Log::line(QStringLiteral("DisableSendMsgActivity is missing from the storyboard"));
  }
}

// ---- first-time rewards ----

// The first gift's popup; confirming opens the topic the gift was given in.
void LaunchScreenController::firstGiveProp(const Notification& notification) {
  auto* popup = instantiateAs<HangViewController>("PresentSuccessActivity");
  if (!popup || !presentPopup(this, popup)) return;
  popup->setDisableDismissEvent(true);
  QPointer<LaunchScreenController> weakSelf(this);
  const QVariantMap userInfo = notification.userInfo;
  popup->setParticipateSuccessBlock([weakSelf, userInfo] {
    if (!weakSelf || !weakSelf->navigationController()) return;
    auto* feed = instantiateAs<TopicViewController>("TopicActivity");
    if (!feed) return;
    feed->setTopicPostsID(userInfo.value(FirstGivePropUserInfo::TopicId).toString());
    feed->setTopicPostsName(userInfo.value(FirstGivePropUserInfo::TopicName).toString());
    feed->setTopicType(userInfo.value(FirstGivePropUserInfo::TopicType).toLongLong());
    weakSelf->navigationController()->pushViewController(feed, true);
  });
}

// The first post's popup; confirming opens the fans' guide page.
void LaunchScreenController::firstSubmitPosts(const Notification&) {
  auto* popup = instantiateAs<HangViewController>("PostSuccessActivity");
  if (!popup || !presentPopup(this, popup)) return;
  popup->setDisableDismissEvent(true);
  QPointer<LaunchScreenController> weakSelf(this);
  popup->setParticipateSuccessBlock([weakSelf] {
    if (!weakSelf) return;
    auto* page = instantiateAs<WebViewController>("WebActivity");
    if (!page) return;
    page->setNavigationItemTitle(QString::fromUtf8(kGuidePageTitle));
    page->setWebURL(AppLayerConstant::GuideURL());
    presentOrFree(weakSelf, page);
  });
}

// ---- welcome guide ----

// The welcome guide is shown once per installation, a second after the tab root first appears;
// joining opens the star's home page.
void LaunchScreenController::scheduleWelcomeGuideCheck() {
  QPointer<LaunchScreenController> weakSelf(this);
  Scheduler::current().schedule(kWelcomeGuideDelayMs, [weakSelf] {
    if (!weakSelf) return;
    Log::line(QStringLiteral("延迟1s执行"));
    FirstMarkManage& marks = FirstMarkManage::sharedInstance();
    if (marks.isNotFirstEnterMainActivity()) return;
    Storyboard& main = Storyboard::storyboardWithName(QStringLiteral("Main"));
    auto* guide = qobject_cast<WelcomeGuideViewController*>(
        main.instantiateViewControllerWithIdentifier(QStringLiteral("WelcomeGuideActivity")));
    if (!guide) return;
    guide->setDisableDismissEvent(true);
    // Not shown, so not marked: the next appearance tries again.
    if (!presentOrFree(weakSelf, guide, false)) return;
    guide->setParticipateSuccessBlock([weakSelf] {
      if (!weakSelf || !weakSelf->navigationController()) return;
      if (ViewController* star = Storyboard::storyboardWithName(QStringLiteral("Main"))
                                     .instantiateViewControllerWithIdentifier(QStringLiteral("StarActivity")))
        weakSelf->navigationController()->pushViewController(star, true);
    });
    marks.setNotFirstEnterMainActivity(true);
  });
}

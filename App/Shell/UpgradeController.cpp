/*
 * Turns a level-up notification into a popup: the logged-in user's level and experience choose the
 * kind and the texts, and a new popup is filled with them and presented on the top-most screen.
 * The choice itself is a static function that depends only on the numbers passed in. Popups and
 * quizzes that no screen has taken on are deleted here.
 */
#include "App/Shell/UpgradeController.h"

#include "App/Shell/MainStoryboard.h"
#include "App/Shell/UpgradePromptViewController.h"
#include "CoreLib/Models/FanLevel.h"
#include "CoreLib/Models/LoginNetRespondBean.h"
#include "CoreLib/Services/Session/LoginManager.h"
#include "CoreLib/Services/Session/NotificationNameEnum.h"
#include "Platform/Runtime/Log.h"
#include "Platform/Runtime/NotificationCenter.h"
#include "Platform/UI/Storyboard.h"
#include "Platform/UI/ViewController.h"
#include "Platform/UI/Window.h"

UpgradeController::UpgradeController(ViewController* showParentViewController, QObject* parent)
    : QObject(parent), viewController_(showParentViewController) {
  initialize();
}

// The observer block captures this object, so it must be removed before the object goes away.
UpgradeController::~UpgradeController() { NotificationCenter::defaultCenter().removeObserver(this); }

void UpgradeController::initialize() {
  NotificationCenter::defaultCenter().addObserver(this, notificationNameForEnum(NotificationNameEnumUserUpgrade), nullptr,
                                                  [this](const Notification&) { showLeveUpViewAction(); });
}

UpgradeController::Prompt UpgradeController::promptForUser(qint64 level, qint64 exp, qint64 expUpperLimit) {
  Prompt prompt{UpgradeFeedbackEnumNotice, FanLevelTitle(level), QString()};
  // Only this level looks at the experience. With an upper limit of 100, 99 still gives the
  // notice, while 100 falls to the next branch and gives the quiz.
  if (level == FanLevelEnumProspect && exp < expUpperLimit) {
    prompt.content = QStringLiteral("恭喜你成功升级为预备澜星，继续升级至小澜星将获得官方粉丝铭牌");
  } else if (level == FanLevelEnumProspect) {
    prompt.content = QStringLiteral("你的累计经验值已达到小澜星标准，完成以下测试题将成功晋级为小澜星并获得官方粉丝铭牌");
    prompt.kind = UpgradeFeedbackEnumQuiz;
  } else if (level == FanLevelEnumTop) {
    prompt.content = QStringLiteral("恭喜您已经满级啦!!!vodad,澜星不会不在");
  } else {
    // Both titles go into one arg() call, so a percent sign in the first title is not taken for
    // the second placeholder.
    prompt.content = QStringLiteral("恭喜你升级至%1,继续升级为%2将获得更多奖励")
                         .arg(FanLevelTitle(level), FanLevelTitle(NextFanLevel(level)));
  }
  return prompt;
}

ViewController* UpgradeController::topMostPresentedViewController() {
  Window* window = Window::keyWindow();
  return window ? window->topMostViewController() : nullptr;
}

void UpgradeController::showLeveUpViewAction() {
  const std::shared_ptr<LoginNetRespondBean> user = LoginManager::sharedInstance().latestLoginNetRespondBean();
  const Prompt prompt = user ? promptForUser(user->level(), user->exp(), user->expUpperLimit()) : promptForUser(0, 0, 0);

  auto* popup = qobject_cast<UpgradePromptViewController*>(
      MainStoryboard::storyboard().instantiateViewControllerWithIdentifier(QStringLiteral("UpgradePromptActivity")));
  ViewController* top = topMostPresentedViewController();
  if (!popup || !top) {
    Log::line(QStringLiteral("No level-up popup: %1").arg(popup ? QStringLiteral("no screen to show it on")
                                                              : QStringLiteral("no such screen")));
    // Frees the popup when only the screen to show it on is missing; deleting a null popup does
    // nothing.
    delete popup;
    return;
  }
  // Filled before it is presented: until its view exists the popup just stores these values, and
  // its viewDidLoad shows them.
  popup->setUpgradeFeedbackEnum(prompt.kind);
  popup->setHonoraryTitle(prompt.honoraryTitle);
  popup->setContent(prompt.content);
  // The quiz goes onto the screen beneath the popup, since the popup has already left when the
  // block runs. That screen may be gone by then too, so it is held weakly.
  QPointer<ViewController> presenter(top);
  popup->setReplayActionBlock([presenter] {
    ViewController* quiz = MainStoryboard::storyboard().instantiateViewControllerWithIdentifier(QStringLiteral("QuestionActivity"));
    if (!quiz) return;
    if (!presenter) {
      delete quiz;
      return;
    }
    presenter->presentViewController(quiz, false);
    // A refused presentation leaves the quiz with nobody to own it.
    if (!quiz->presentingViewController()) delete quiz;
  });
  top->presentViewController(popup, false);
  // As with the quiz, a popup without a presenting screen right after the call was refused and has
  // no owner.
  if (!popup->presentingViewController()) delete popup;
}

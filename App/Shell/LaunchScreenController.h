#pragma once

#include "App/Account/MineViewController.h"
#include "App/Community/PostBarViewController.h"
#include "App/Shell/IndexViewController.h"
#include "App/Shell/LaunchImageViewController.h"
#include "App/Shell/NMNavigationTitleViewViewController.h"
#include "App/Shell/NMNavigationTopicTitleViewViewController.h"
#include "App/Welfare/WelfareViewController.h"
#include "Platform/Runtime/Notification.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/TabBarController.h"
#include "Platform/UI/TabBarControllerDelegate.h"

#include <QPointer>

#include <memory>
#include <vector>

class DispatchTimer;
class UpgradeController;

// The tab root: the root screen of the app's one navigation controller. It holds the four tabs in a
// tab bar controller of its own, so every screen a tab opens is pushed on the root navigation
// controller (covering the tab bar) or presented over it. While nothing is pushed, the bar shows the
// tab root's navigation item, whose title view or title follows the selected tab. A repeated tap on
// the selected tab becomes the tab screen's doubleTapAction (scroll to the top and refresh).
class LaunchScreenController : public ViewController, public TabBarControllerDelegate {
  Q_OBJECT
 public:
  // The titles, pictures and storyboard identifiers of the four tabs, in order.
  struct TabDescription {
    const char* identifier;
    const char* title;
    const char* image;
    const char* selectedImage;
  };
  static const TabDescription kTabs[4];
  // Two taps on the selected tab count as a repeated tap when they come within this window.
  static constexpr qint64 kRetapWindowMs = 100;
  // The welcome guide is looked at this long after the tab root appears.
  static constexpr qint64 kWelcomeGuideDelayMs = 1000;
  // The search overlay hides the bars this long after it is laid over the tab root...
  static constexpr qint64 kSearchBarsDelayMs = 50;
  // ...and the bars hide and come back over this long (seconds).
  static constexpr double kSearchBarsDuration = 0.35;
  // The title of the guide page that the first-post popup opens.
  static constexpr const char* kGuidePageTitle = "穆星遥攻略";

  // The tab bar's background picture.
  static constexpr const char* kTabBarBackgroundImage = "TabBar_BG_Bottom.png";

  // Starts reading the first frame's large pictures on a worker (the launch picture, the
  // navigation and tab bars' backgrounds: each of the bars takes milliseconds to decode), for the
  // screens to find them read when they load; the start calls it first of all.
  static void readPicturesAhead();

  explicit LaunchScreenController(QObject* parent = nullptr);
  ~LaunchScreenController() override;

  bool isRootViewController() const override { return true; }

  // The tab container that this screen holds (not a container holding this screen).
  TabBarController* tabBarController() const { return tabBarController_.data(); }
  IndexViewController* indexViewController() const { return indexViewController_.data(); }
  std::shared_ptr<IndexViewModel> indexViewModel() const { return indexViewModel_; }
  PostBarViewController* postBarViewController() const { return postBarViewController_.data(); }
  std::shared_ptr<PostBarViewModel> postBarViewModel() const { return postBarViewModel_; }
  WelfareViewController* welfareViewController() const { return welfareViewController_.data(); }
  MineViewController* mineViewController() const { return mineViewController_.data(); }
  NMNavigationTitleViewViewController* navigationTitleViewViewController() const { return navigationTitleView_.data(); }
  NMNavigationTopicTitleViewViewController* navigationTopicTitleViewViewController() const {
    return navigationTopicTitleView_.data();
  }
  BarButtonItem* creatTopicButtonItem() const { return creatTopicButtonItem_.data(); }
  qint64 touchIndex() const { return touchIndex_; }
  ViewController* searchViewController() const { return searchViewController_.data(); }
  UpgradeController* upgradeController() const { return upgradeController_; }
  LaunchImageViewController* launchImageViewController() const { return launchImageViewController_.data(); }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  bool tabBarControllerShouldSelectViewController(TabBarController* tabs, ViewController* controller) override;
  void tabBarControllerDidSelectViewController(TabBarController* tabs, ViewController* controller) override;

  // App-wide events, whatever screen is on top (LaunchScreenGlobalRoutes.cpp). The search overlay
  // is searchViewController while it is shown; a show while it is shown changes nothing.
  void showSearchViewAction(const Notification& notification);
  void dismissSearchViewAction(const Notification& notification);
  void tokenInvalid(const Notification& notification);
  void loginUserWasBlacklisted(const Notification& notification);
  void firstGiveProp(const Notification& notification);
  void firstSubmitPosts(const Notification& notification);

 private:
  void showLaunchImage();
  void styleBars();
  void makeCreateTopicButton();
  void makeTabBarController();
  void wirePagers();
  void wireTitleViewTaps(NMNavigationSegmentedTitleViewController* titleView, std::shared_ptr<PagerViewModel> model,
                         std::function<void()> showPage, std::function<void()> doubleTapAction);
  void buildTabs();
  void observeNotifications();
  void scheduleWelcomeGuideCheck();
  void openSearchPick(const QString& key, const QVariantMap& userInfo);
  void startRetapTimer();

  QPointer<TabBarController> tabBarController_;
  QPointer<IndexViewController> indexViewController_;
  std::shared_ptr<IndexViewModel> indexViewModel_;
  QPointer<PostBarViewController> postBarViewController_;
  std::shared_ptr<PostBarViewModel> postBarViewModel_;
  QPointer<WelfareViewController> welfareViewController_;
  QPointer<MineViewController> mineViewController_;
  QPointer<NMNavigationTitleViewViewController> navigationTitleView_;
  QPointer<NMNavigationTopicTitleViewViewController> navigationTopicTitleView_;
  QPointer<BarButtonItem> creatTopicButtonItem_;
  qint64 touchIndex_ = 0;
  // The re-tap timers still running or waiting for their cancel handler.
  std::vector<std::unique_ptr<DispatchTimer>> retapTimers_;
  QPointer<ViewController> searchViewController_;
  UpgradeController* upgradeController_ = nullptr;
  QPointer<LaunchImageViewController> launchImageViewController_;
};

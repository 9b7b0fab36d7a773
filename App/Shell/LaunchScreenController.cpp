/*
 * Builds the app's tab root once its view loads and keeps the shared navigation item in step with
 * the selected tab and its pager. Loading creates the two pager models and title views, connects
 * them, then fills the tab bar controller and subscribes to app-wide notifications. A tap on a
 * title segment goes through the model to the tab's screen, while a page change reported by the
 * model comes back to the title view. Taps on the tab bar arrive through the delegate methods,
 * which swap the navigation item's contents or count repeated taps with short timers. The order of
 * steps in viewDidLoad matters, since later ones use pointers set by earlier ones.
 */
#include "App/Shell/LaunchScreenController.h"

#include "App/Account/MineViewController.h"
#include "App/Community/PostBarViewController.h"
#include "App/Community/PostBarViewModel.h"
#include "App/Shell/IndexViewController.h"
#include "App/Shell/IndexViewModel.h"
#include "App/Shell/LaunchImageViewController.h"
#include "App/Shell/MainStoryboard.h"
#include "App/Shell/NMNavigationTitleViewViewController.h"
#include "App/Shell/NMNavigationTopicTitleViewViewController.h"
#include "App/Shell/NMStatusBarAndNavigationBarStyle.h"
#include "App/Shell/UpgradeController.h"
#include "App/Shell/UserPermissions.h"
#include "App/Welfare/WelfareViewController.h"
#include "CoreLib/Services/Session/NotificationNameEnum.h"
#include "CoreLib/Services/Session/SearchViewNotification.h"
#include "CoreLib/Utils/HexConvert.h"
#include "Platform/Runtime/DispatchTimer.h"
#include "Platform/Runtime/Log.h"
#include "Platform/Runtime/NotificationCenter.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/NavigationBar.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/Storyboard.h"
#include "Platform/UI/TabBar.h"
#include "Platform/UI/TabBarController.h"
#include "Platform/UI/TabBarItem.h"
#include "Platform/UI/View.h"
#include "Platform/UI/Window.h"

namespace {
// Sets the colour alone; font and shadow stay at the defaults of TextAttributes.
TextAttributes foreground(const QColor& color) {
  TextAttributes attributes;
  attributes.foregroundColor = color;
  return attributes;
}
}  // namespace

// The order is a contract: buildTabs casts screens by position, the selection callback switches on
// the same indexes, and wirePagers tests for index 1. Moving a row means changing all three.
const LaunchScreenController::TabDescription LaunchScreenController::kTabs[4] = {
    {"IndexActivity", "X.YAO", "TabBar_Index_Normal.png", "TabBar_Index_Selected.png"},
    {"PostBarActivity", "澜星", "TabBar_Fans_Normal.png", "TabBar_Fans_Selected.png"},
    {"WelfareActivity", "福利", "TabBar_Welfare_Normal.png", "TabBar_Welfare_Selected.png"},
    {"MineActivity", "我", "TabBar_Mine_Normal.png", "TabBar_Mine_Selected.png"},
};

// A picture read here helps only if the screens later ask for it by the same name, which is why
// the bar backgrounds come from shared constants.
void LaunchScreenController::readPicturesAhead() {
  LaunchImageViewController::readImageAhead();
  Image::readAhead(QLatin1String(NMStatusBarAndNavigationBarStyle::kBarBackgroundImage));
  Image::readAhead(QLatin1String(kTabBarBackgroundImage));
}

LaunchScreenController::LaunchScreenController(QObject* parent) : ViewController(parent) {}

// The notification handlers hold a bare this, so they must be removed before the object goes;
// otherwise a later post would call into a destroyed screen.
LaunchScreenController::~LaunchScreenController() { NotificationCenter::defaultCenter().removeObserver(this); }

// ---- construction ----

void LaunchScreenController::viewDidLoad() {
  ViewController::viewDidLoad();
  // Put up first, so the overlay is in the window before the slower building of bars and tabs
  // begins.
  showLaunchImage();
  styleBars();
  makeCreateTopicButton();
  makeTabBarController();
  // Both models must exist before wirePagers, which dereferences them unchecked, and before
  // buildTabs, which hands them to the screens.
  indexViewModel_ = std::make_shared<IndexViewModel>();
  postBarViewModel_ = std::make_shared<PostBarViewModel>();
  navigationTitleView_ = new NMNavigationTitleViewViewController(this);
  navigationItem()->setTitleView(navigationTitleView_->view());
  navigationTopicTitleView_ = new NMNavigationTopicTitleViewViewController(this);
  // The returned view is not used here. This title view enters the bar only when the second tab is
  // selected; the first tab's is the one set above.
  navigationTopicTitleView_->view();
  wirePagers();
  buildTabs();
  observeNotifications();
  upgradeController_ = new UpgradeController(this, this);
}

void LaunchScreenController::showLaunchImage() {
  launchImageViewController_ =
      qobject_cast<LaunchImageViewController*>(MainStoryboard::storyboard().instantiateViewControllerWithIdentifier(QStringLiteral("LaunchImageActivity")));
  Window* window = Window::keyWindow();
  // Either failure leaves the app without a launch picture but does not stop the tab root from
  // loading.
  if (!launchImageViewController_ || !window) {
    Log::line(QStringLiteral("No launch image: %1").arg(window ? QStringLiteral("no such screen") : QStringLiteral("no window")));
    // With no window the screen was made but has no parent yet, so it is freed here. The QPointer
    // then reads null, and deleting null does nothing.
    delete launchImageViewController_.data();
    return;
  }
  launchImageViewController_->setParent(this);
  window->addOverlay(launchImageViewController_->view());
  // The overlay is no child screen of anybody, so it hears its appearance from here.
  launchImageViewController_->beginAppearanceTransition(true, false);
  launchImageViewController_->endAppearanceTransition();
}

// The first block needs a navigation controller around this screen and is skipped without one; the
// window's status bar and the defaults for later bars are set either way.
void LaunchScreenController::styleBars() {
  const QColor white(Qt::white);
  if (NavigationController* navigation = navigationController()) {
    NavigationBar* bar = navigation->navigationBar();
    bar->setTranslucent(true);
    bar->setTintColor(white);
    const QPixmap back = Image::imageNamed(QStringLiteral("back_n.png"));
    bar->setBackIndicatorImage(back);
    bar->setBackIndicatorTransitionMaskImage(back);
    NMStatusBarAndNavigationBarStyle& style = NMStatusBarAndNavigationBarStyle::sharedInstance();
    style.setNavigationBar(bar);
    style.setStatusBarAndNavigationBarCustomStyle();
    // Applied after the shared style, so the title of this bar ends up white whatever that style
    // sets.
    bar->setTitleTextAttributes(foreground(white));
    navigation->setNavigationBarHidden(false);
  }
  if (Window* window = Window::keyWindow()) window->setStatusBarStyle(StatusBarStyleLightContent);

  // Bars made later (presented navigation controllers) draw black condensed titles without a shadow.
  TextAttributes later = foreground(Qt::black);
  QFont font(QStringLiteral("HelveticaNeue-CondensedBlack"));
  font.setPixelSize(21);
  later.font = font;
  // Alpha 0 makes the shadow invisible, so the offset below has no visible effect.
  later.shadowColor = QColor(0, 0, 0, 0);
  later.shadowOffset = QPointF(0, 1);
  NavigationBar::appearance().titleTextAttributes = later;
}

void LaunchScreenController::makeCreateTopicButton() {
  auto* button = new Button;
  button->setImage(Image::imageNamed(QStringLiteral("create_topic_n.png")), ControlStateNormal);
  button->setImage(Image::imageNamed(QStringLiteral("create_topic_h.png")), ControlStateHighlighted);
  button->setGeometry(0, 0, 18, 18);
  // The handlers outlive this call and the login step may finish much later, so each one checks
  // the weak pointer again before using the screen.
  QPointer<LaunchScreenController> weakSelf(this);
  button->addTarget(
      ControlEventTouchUpInside,
      [weakSelf](Control*) {
        if (!weakSelf) return;
        UserPermissions gate;
        gate.authenticateUsersAndJumpToViewFromParentViewController(weakSelf, [weakSelf] {
          if (!weakSelf) return;
          ViewController* form = MainStoryboard::storyboard().instantiateViewControllerWithIdentifier(QStringLiteral("TopicCreatedActivity"));
          if (!form) return;
          weakSelf->presentViewController(form, true);
          // A refused presentation leaves the form with nobody to own it.
          if (!form->presentingViewController()) delete form;
        });
      },
      this);
  // Kept as a member because the item is taken out of the navigation item and put back as tabs and
  // pages change.
  creatTopicButtonItem_ = new BarButtonItem(button, this);
}

void LaunchScreenController::makeTabBarController() {
  tabBarController_ = new TabBarController;
  // The delegate is set while there are no tabs yet; the models that the selection callback reads
  // are created before buildTabs adds them.
  tabBarController_->setDelegate(this);
  TabBar* bar = tabBarController_->tabBar();
  bar->setTintColor(Qt::white);
  bar->setBackgroundImage(Image::imageNamed(QLatin1String(kTabBarBackgroundImage)));
  bar->setShadowImage(QPixmap());
  addChildViewController(tabBarController_);
  QWidget* tabsView = tabBarController_->view();
  tabsView->setParent(view());
  View::pinToSuperviewEdges(tabsView);
  // Qt hides a widget when setParent gives it a new parent, so without this call the tabs would
  // stay invisible.
  tabsView->show();
  tabBarController_->didMoveToParentViewController(this);
}

// Connects each pager both ways: a page change in the model moves the title's segment, and a tap
// on a segment changes the model and then tells the screen.
void LaunchScreenController::wirePagers() {
  QPointer<LaunchScreenController> weakSelf(this);
  indexViewModel_->observeTransitionType(this, [weakSelf](quint64 page) {
    if (weakSelf && weakSelf->navigationTitleView_) weakSelf->navigationTitleView_->setSelectedIndexpath(qint64(page));
  });
  wireTitleViewTaps(
      navigationTitleView_, indexViewModel_,
      [weakSelf] {
        // The screen already holds this same model from buildTabs; setting it again after the page
        // changed is how the tap reaches the screen.
        if (weakSelf && weakSelf->indexViewController_) weakSelf->indexViewController_->setViewModel(weakSelf->indexViewModel_);
      },
      [weakSelf] {
        if (weakSelf && weakSelf->indexViewController_) weakSelf->indexViewController_->doubleTapAction();
      });

  postBarViewModel_->observeTransitionType(this, [weakSelf](quint64 page) {
    if (!weakSelf) return;
    // Runs before the tab test below, so the segment is right even if the pager moves while
    // another tab is selected.
    if (weakSelf->navigationTopicTitleView_) weakSelf->navigationTopicTitleView_->setSelectedIndexpath(qint64(page));
    // The right button belongs to the navigation item that all four tabs share, so the posts pager
    // may touch it only while its own tab, index 1, is selected.
    if (!weakSelf->tabBarController_ || weakSelf->tabBarController_->selectedIndex() != 1) return;
    // Page 1 has no create button and page 0 has it; another page number leaves the button as it
    // was. The selection callback applies the same rule when the tab is entered.
    if (page == 1) weakSelf->navigationItem()->setRightBarButtonItem(nullptr);
    if (page == 0) weakSelf->navigationItem()->setRightBarButtonItem(weakSelf->creatTopicButtonItem_);
  });
  wireTitleViewTaps(
      navigationTopicTitleView_, postBarViewModel_,
      [weakSelf] {
        if (weakSelf && weakSelf->postBarViewController_)
          weakSelf->postBarViewController_->setViewModel(weakSelf->postBarViewModel_);
      },
      [weakSelf] {
        if (weakSelf && weakSelf->postBarViewController_) weakSelf->postBarViewController_->doubleTapAction();
      });
}

// A tap on a segment pages the tab's pager; a repeated tap on the segment already shown is the
// page's doubleTapAction, a repeated tap elsewhere pages like a single one.
void LaunchScreenController::wireTitleViewTaps(NMNavigationSegmentedTitleViewController* titleView,
                                               std::shared_ptr<PagerViewModel> model, std::function<void()> showPage,
                                               std::function<void()> doubleTapAction) {
  // The title view keeps these blocks, so a weak pointer stops it from keeping the model alive.
  std::weak_ptr<PagerViewModel> weakModel = model;
  auto page = [weakModel, showPage](qint64 index) {
    auto model = weakModel.lock();
    // A negative index must stop here: cast to quint64, -1 would become 18446744073709551615.
    if (!model || index < 0) return;
    // The model gets the new page first, because showPage hands that model to the screen.
    model->setTransitionType(quint64(index));
    showPage();
  };
  titleView->setSingleTapActionBlock(page);
  titleView->setDoubleTapActionBlock([weakModel, page, doubleTapAction](qint64 index) {
    auto model = weakModel.lock();
    if (!model) return;
    // With page 1 showing, a double tap on segment 1 runs doubleTapAction, while one on segment 0
    // pages to 0. A negative index falls through to page, which ignores it.
    if (index >= 0 && quint64(index) == model->transitionType())
      doubleTapAction();
    else
      page(index);
  });
}

void LaunchScreenController::buildTabs() {
  const QColor normalTitle = HexConvert::colorFromHexString(QStringLiteral("#91ECFF"));
  QList<ViewController*> tabs;
  for (const TabDescription& tab : kTabs) {
    const QString identifier = QString::fromUtf8(tab.identifier);
    ViewController* screen = MainStoryboard::storyboard().instantiateViewControllerWithIdentifier(identifier);
    // A tab whose screen is missing (a storyboard without it, in a test) still gets a blank
    // screen, so the bar keeps its four tabs.
    if (!screen) screen = new ViewController;
    TabBarItem* item = screen->tabBarItem();
    item->setSelectedImage(Image::imageNamed(QString::fromUtf8(tab.selectedImage)));
    item->setImage(Image::imageNamed(QString::fromUtf8(tab.image)));
    item->setTitle(QString::fromUtf8(tab.title));
    item->setTitleTextAttributes(foreground(normalTitle), ControlStateNormal);
    item->setTitleTextAttributes(foreground(Qt::white), ControlStateSelected);
    tabs.append(screen);
  }
  indexViewController_ = qobject_cast<IndexViewController*>(tabs[0]);
  postBarViewController_ = qobject_cast<PostBarViewController*>(tabs[1]);
  welfareViewController_ = qobject_cast<WelfareViewController*>(tabs[2]);
  mineViewController_ = qobject_cast<MineViewController*>(tabs[3]);
  // The models go in before the tab bar controller receives the screens, so a screen that loads at
  // that moment already has its model.
  if (indexViewController_) indexViewController_->setViewModel(indexViewModel_);
  if (postBarViewController_) postBarViewController_->setViewModel(postBarViewModel_);
  tabBarController_->setViewControllers(tabs);
}

void LaunchScreenController::observeNotifications() {
  using Handler = void (LaunchScreenController::*)(const Notification&);
  // Handlers share one signature so they fit in one table; a new event needs a row here and a
  // method of that shape.
  const std::pair<QString, Handler> routes[] = {
      {SearchViewNotification::SHOW_SEARCH_VIEW_NOTIFICATION, &LaunchScreenController::showSearchViewAction},
      {SearchViewNotification::DISMISSS_SEARCH_VIEW_NOTIFICATION, &LaunchScreenController::dismissSearchViewAction},
      {notificationNameForEnum(NotificationNameEnumTokenInvalid), &LaunchScreenController::tokenInvalid},
      {notificationNameForEnum(NotificationNameEnumLoginUserWasBlacklisted), &LaunchScreenController::loginUserWasBlacklisted},
      {notificationNameForEnum(NotificationNameEnumFirstGiveProp), &LaunchScreenController::firstGiveProp},
      {notificationNameForEnum(NotificationNameEnumFirstSubmitPosts), &LaunchScreenController::firstSubmitPosts},
  };
  for (const auto& [name, handler] : routes)
    NotificationCenter::defaultCenter().addObserver(this, name, nullptr,
                                                    [this, handler](const Notification& n) { (this->*handler)(n); });
}

void LaunchScreenController::viewWillAppear(bool animated) {
  ViewController::viewWillAppear(animated);
  // Each appearance schedules another check, including a return from a pushed screen; the check
  // itself gives up once the guide has been marked as shown.
  scheduleWelcomeGuideCheck();
}

// ---- tabs ----

void LaunchScreenController::tabBarControllerDidSelectViewController(TabBarController* tabs, ViewController*) {
  // One navigation item serves all the tabs, so each case sets both the title and the right
  // button; anything left out would carry over from the previous tab.
  NavigationItem* item = navigationItem();
  switch (tabs->selectedIndex()) {
    case 0:
      item->setTitleView(navigationTitleView_ ? navigationTitleView_->view() : nullptr);
      item->setRightBarButtonItem(nullptr);
      break;
    case 1:
      item->setTitleView(navigationTopicTitleView_ ? navigationTopicTitleView_->view() : nullptr);
      // The pager may have moved while another tab was selected, so the button is decided again
      // from the model's current page.
      if (postBarViewModel_->transitionType() == 0) item->setRightBarButtonItem(creatTopicButtonItem_);
      if (postBarViewModel_->transitionType() == 1) item->setRightBarButtonItem(nullptr);
      break;
    case 2:
      // The title view is cleared first so that the plain text title can show in its place.
      item->setTitleView(nullptr);
      item->setTitle(QStringLiteral("福利"));
      item->setRightBarButtonItem(nullptr);
      // Entering this tab also counts as a single tap on its screen, which the other tabs do not
      // get.
      if (welfareViewController_) welfareViewController_->singleTapAction();
      break;
    case 3:
      item->setTitleView(nullptr);
      item->setTitle(QStringLiteral("我"));
      item->setRightBarButtonItem(nullptr);
      break;
    default:
      break;
  }
}

bool LaunchScreenController::tabBarControllerShouldSelectViewController(TabBarController* tabs, ViewController* controller) {
  ViewController* selected = tabs->selectedViewController();
  // Switching to another tab is allowed and leaves the count alone; from here on the tap is a
  // repeat on the selected tab.
  if (controller != selected) return true;
  touchIndex_ += 1;
  // Taps at 0 and 60 ms bring the count to 1 and then 2, so the second one triggers the action; a
  // quick third triggers it again. If the second comes at 150 ms, the first timer has already
  // cleared the count at 100 ms and it is 1 again. The fourth tab has no action.
  if (touchIndex_ >= 2 && touchIndex_ <= 3) {
    if (selected == indexViewController_) indexViewController_->doubleTapAction();
    if (selected == postBarViewController_) postBarViewController_->doubleTapAction();
    if (selected == welfareViewController_) welfareViewController_->doubleTapAction();
  }
  // A fourth quick tap does nothing but restart the count, so the fifth begins at 1.
  if (touchIndex_ >= 4) touchIndex_ = 0;
  startRetapTimer();
  // A tap on the selected tab never selects it again.
  return false;
}

// Each tap on the selected tab starts its own one-shot timer: when it fires it takes its tap back,
// and its cancel handler clears the count.
void LaunchScreenController::startRetapTimer() {
  auto timer = std::make_unique<DispatchTimer>();
  // The handlers take a bare pointer because retapTimers_ owns the timer; a handler that owned its
  // own timer would keep it alive.
  DispatchTimer* raw = timer.get();
  QPointer<LaunchScreenController> weakSelf(this);
  timer->setEventHandler([weakSelf, raw] {
    if (!weakSelf) return;
    weakSelf->touchIndex_ -= 1;
    // Cancelling leads to the handler below, which drops the timer from the list; without it,
    // fired timers would pile up there.
    raw->cancel();
  });
  timer->setCancelHandler([weakSelf, raw] {
    if (!weakSelf) return;
    weakSelf->touchIndex_ = 0;
    auto& timers = weakSelf->retapTimers_;
    // Erasing destroys the timer, so raw must not be used after this line.
    timers.erase(std::remove_if(timers.begin(), timers.end(), [raw](const auto& t) { return t.get() == raw; }), timers.end());
  });
  timer->start(kRetapWindowMs);
  // Moving the unique_ptr does not move the timer itself, so the raw pointer in the handlers stays
  // valid and still matches its entry in the list.
  retapTimers_.push_back(std::move(timer));
}

#pragma once

#include "Platform/UI/GestureRecognizerDelegate.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

class NavigationController;
class NavigationItem;
class TabBarController;
class TabBarItem;
class ViewControllerRules;
class Window;

enum ModalPresentationStyle : int {
  ModalPresentationFullScreen = 0,          // the screens below disappear
  ModalPresentationOverCurrentContext = 6,  // the screens below stay; the presented view's background shows them
};

// A screen: owns one view, made on first use, and hears the life-cycle callbacks at the moments
// the phone platform calls them. Override a callback and call the base class first.
//
// Ownership: a controller without a QObject parent belongs to whatever shows it (a navigation
// stack, a presenter, a parent controller) and is deleted after it leaves; a controller that has
// an owner stays with its owner. Hold other controllers through QPointer.
class ViewController : public QObject, public GestureRecognizerDelegate {
  Q_OBJECT
 public:
  enum AppearanceState { Disappeared, Appearing, Appeared, Disappearing };

  explicit ViewController(QObject* parent = nullptr);
  ~ViewController() override;

  // ---- view ----
  QWidget* view();
  bool isViewLoaded() const { return !view_.isNull(); }
  // Runs a layout pass now (the callbacks below); passes also run when the view is shown or resized.
  void layoutIfNeeded();
  Window* window() const;

  QString title() const { return title_; }
  // Sets the title of the navigation item and of the tab bar item as well.
  void setTitle(const QString& title);

  // ---- life cycle ----
  virtual void loadView();
  virtual void viewDidLoad();
  virtual void viewWillAppear(bool animated);
  virtual void viewDidAppear(bool animated);
  virtual void viewWillDisappear(bool animated);
  virtual void viewDidDisappear(bool animated);
  virtual void viewWillLayoutSubviews();
  virtual void viewDidLayoutSubviews();
  virtual void didReceiveMemoryWarning();

  AppearanceState appearanceState() const { return appearance_; }
  // Containers call these around a change of what is on screen; each runs once per transition and
  // passes on to the children that are on screen with this controller.
  void beginAppearanceTransition(bool isAppearing, bool animated);
  void endAppearanceTransition();

  // ---- containment ----
  ViewController* parentViewController() const { return parent_; }
  QList<ViewController*> childViewControllers() const { return children_; }
  // The child's view is the caller's to place; call child->didMoveToParentViewController(this) after
  // adding it. A child whose view lies in this view on screen then appears.
  void addChildViewController(ViewController* child);
  void removeFromParentViewController();
  virtual void willMoveToParentViewController(ViewController* parent);
  virtual void didMoveToParentViewController(ViewController* parent);

  NavigationController* navigationController() const;
  TabBarController* tabBarController() const;
  NavigationItem* navigationItem();
  TabBarItem* tabBarItem();

  // ---- presentation ----
  ModalPresentationStyle modalPresentationStyle() const { return presentationStyle_; }
  void setModalPresentationStyle(ModalPresentationStyle style) { presentationStyle_ = style; }
  // Presents over the whole window from the outermost container of this controller; refused (with
  // a log line) when that container already presents something or is not in a window.
  void presentViewController(ViewController* controller, bool animated, std::function<void()> completion = {});
  // Dismisses what this controller (or its container) presents, with everything presented above it;
  // when it presents nothing, asks its presenter to dismiss it.
  void dismissViewControllerAnimated(bool animated, std::function<void()> completion = {});
  ViewController* presentedViewController() const;
  ViewController* presentingViewController() const;

  // ---- hooks for the app's navigation rules ----
  // Root controllers (tab screens, containers) never show a back button nor go back by swiping.
  // A trait of the class: a subclass of a root class is a root too.
  virtual bool isRootViewController() const { return false; }
  // The back button's action: locks this screen's view and pops it, animated.
  virtual void goBackAction();

  bool gestureRecognizerShouldBegin(GestureRecognizer* recognizer) override;
  bool gestureRecognizerShouldRecognizeSimultaneouslyWith(GestureRecognizer* recognizer,
                                                          GestureRecognizer* other) override;
  bool gestureRecognizerShouldBeRequiredToFailBy(GestureRecognizer* recognizer, GestureRecognizer* other) override;

  static void setRules(ViewControllerRules* rules);
  static ViewControllerRules* rules();

  // Every live controller hears didReceiveMemoryWarning.
  static void broadcastMemoryWarning();

  // The controller whose view is `view`, if any.
  static ViewController* controllerOfView(const QWidget* view);

  // The animation length of pushes, pops and presentations.
  static constexpr double kTransitionDuration = 0.35;

 protected:
  void setView(QWidget* view);
  // The children that appear and disappear with this controller.
  virtual QList<ViewController*> childViewControllersForAppearance() const;
  // Containers place their children's views here, before viewDidLayoutSubviews.
  virtual void layoutChildViews() {}

  // Takes a controller that nobody owns (see the class comment) and lets it go again.
  void adopt(ViewController* controller);
  static void release(ViewController* controller);

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  friend class Window;
  ViewController* outermostController();
  void runLayoutPass();
  void finishPresentation(ViewController* presented, bool fullScreen, std::function<void()> completion);
  void removePresented(bool animated, std::function<void()> completion);

  QPointer<QWidget> view_;
  bool loadingView_ = false;
  QString title_;
  AppearanceState appearance_ = Disappeared;
  bool transitionAnimated_ = false;
  bool inLayoutPass_ = false;

  ViewController* parent_ = nullptr;
  QList<ViewController*> children_;
  bool ownedByContainer_ = false;

  NavigationItem* navigationItem_ = nullptr;
  TabBarItem* tabBarItem_ = nullptr;

  ModalPresentationStyle presentationStyle_ = ModalPresentationFullScreen;
  QPointer<ViewController> presented_;
  QPointer<ViewController> presenting_;
};

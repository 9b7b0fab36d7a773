#pragma once

#include "Platform/UI/Animation.h"
#include "Platform/UI/GestureRecognizerDelegate.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

class NavigationController;
class NavigationItem;
class TabBarController;
class TabBarItem;
class ViewControllerRules;
class Window;

enum ModalPresentationStyle : int {
  ModalPresentationFullScreen = 0,          // the screens below disappear
  ModalPresentationOverFullScreen = 5,      // over the whole window; the screens below stay and show through
  ModalPresentationOverCurrentContext = 6,  // the screens below stay; the presented view's background shows them
};

// How a presented screen arrives and leaves when the presentation is animated.
enum ModalTransitionStyle : int {
  ModalTransitionStyleCoverVertical = 0,  // slides up from the bottom edge, back down on dismissal
  ModalTransitionStyleCrossDissolve = 2,  // fades in over the screen below, out on dismissal
};

// Options of a child-to-child transition (the transition part of the phone's animation options).
enum ViewAnimationOptions : int {
  ViewAnimationOptionTransitionNone = 0 << 20,            // the new child replaces the old one at once
  ViewAnimationOptionTransitionCrossDissolve = 5 << 20,  // the old child's picture fades over the new one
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

  // The edges at which a container lets this screen's view reach under its bars. None by default:
  // the bars are opaque, so a screen begins below them. A screen whose header picture shows
  // through a see-through navigation bar asks for the top edge.
  Qt::Edges edgesForExtendedLayout() const { return edgesForExtendedLayout_; }
  void setEdgesForExtendedLayout(Qt::Edges edges);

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

  // The field that takes the keys while this screen is shown (a form's text). It takes them from the
  // moment the screen begins to arrive (pushed, presented, a tab chosen), not once it is in place, so
  // what a person types as the screen slides in reaches it; a field that cannot take them then (not yet
  // on screen) takes them as the arrival ends, unless the person put the keys elsewhere in the screen.
  //
  // The keys follow what a person is about to see, on every road: a screen that begins to be covered
  // (a push, a presentation full screen or over it) or to leave gives them up at once, so none reaches
  // it while the next one slides in; an arriving screen's field then takes them, or nothing does. A
  // screen that comes back (a pop, a dismissal, its tab chosen again) takes them from the moment the
  // leaving begins: its field, else the widget that had them when it was covered, else its view.
  QWidget* fieldTakingKeys() const { return fieldTakingKeys_.data(); }
  void setFieldTakingKeys(QWidget* field) { fieldTakingKeys_ = field; }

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
  // Lays `child` over the whole of this view, above everything in it and following its size (a search
  // over a tab root, say). While it lies there it stands in front of this screen: Esc asks it to go
  // back before anything of this screen (Window::goBackFromTopScreen()).
  void addOverlayChildViewController(ViewController* child);
  // The child laid over this view, while it is still this controller's child.
  ViewController* overlayChildViewController() const;
  // Takes the overlaid child away at once: its view and the child leave this controller.
  void removeOverlayChildViewController();

  NavigationController* navigationController() const;
  TabBarController* tabBarController() const;
  NavigationItem* navigationItem();
  TabBarItem* tabBarItem();

  // Swaps two children of this controller: `toViewController`'s view takes the place of
  // `fromViewController`'s view in the same superview, `animations` runs at the start, and
  // `completion` hears whether the transition ran to its end. While this controller is on screen
  // (or arriving on screen) the leaving child hears will/did disappear and the arriving one
  // will/did appear around it. A
  // transition still running when the next one starts finishes first. Refused with a log line
  // unless both are children of this controller and the leaving one's view has a superview.
  void transitionFromViewController(ViewController* fromViewController, ViewController* toViewController,
                                    double duration, int options, std::function<void()> animations,
                                    std::function<void(bool finished)> completion);

  // ---- presentation ----
  ModalPresentationStyle modalPresentationStyle() const { return presentationStyle_; }
  // A screen presented over others (the two "over" styles) whose view the base makes gets a
  // transparent view, so what lies below shows wherever it paints nothing; set the style before
  // the view is first used.
  void setModalPresentationStyle(ModalPresentationStyle style) { presentationStyle_ = style; }
  ModalTransitionStyle modalTransitionStyle() const { return transitionStyle_; }
  void setModalTransitionStyle(ModalTransitionStyle style) { transitionStyle_ = style; }
  // Presents over the whole window. The presenter is the outermost container of this controller
  // or, when that already presents something, the top of its chain of presented screens (a
  // dismissal still animating there finishes first). Refused with a log line when `controller` is
  // presented already, is a child of another controller, or this controller is not in a window.
  void presentViewController(ViewController* controller, bool animated, std::function<void()> completion = {});
  // Dismisses what this controller (or its container) presents, with everything presented above it;
  // when it presents nothing, asks its presenter to dismiss it. A screen still arriving finishes its
  // arrival first; one already leaving goes on leaving (at once when this call is not animated), and
  // `completion` runs when it has gone.
  void dismissViewControllerAnimated(bool animated, std::function<void()> completion = {});
  ViewController* presentedViewController() const;
  ViewController* presentingViewController() const;

  // ---- hooks for the app's navigation rules ----
  // Root controllers (tab screens, containers) never show a back button nor go back by swiping.
  // A trait of the class: a subclass of a root class is a root too.
  virtual bool isRootViewController() const { return false; }
  // The one way a person leaves this screen: the back button, the edge swipe, Esc and a screen's own
  // close button all take it. Pops a pushed screen (locking its view during the pop), dismisses a
  // presented one, animated, or takes a child laid over its parent away; a screen that is none of
  // these stays. A screen that asks before it drops what was typed, or that leaves its own way (a
  // popup's slide, a panel keeping a draft), overrides this one step, and calls the base once it
  // may go.
  virtual void goBackAction();
  // A progress HUD that holds its screen shows in this screen's view (ProgressHUD::setHoldsScreen):
  // an action whose answer must not be lost is under way, and no road out of the screen is taken.
  bool isHeldByProgressHUD() const;

  bool gestureRecognizerShouldBegin(GestureRecognizer* recognizer) override;
  bool gestureRecognizerShouldRecognizeSimultaneouslyWith(GestureRecognizer* recognizer,
                                                          GestureRecognizer* other) override;
  bool gestureRecognizerShouldBeRequiredToFailBy(GestureRecognizer* recognizer, GestureRecognizer* other) override;

  static void setRules(ViewControllerRules* rules);
  static ViewControllerRules* rules();

  // Every live controller hears didReceiveMemoryWarning.
  static void broadcastMemoryWarning();

  // Whether a transition this controller runs still animates: a screen it presents arriving or
  // leaving, a child-to-child swap (a navigation controller adds its push or pop).
  virtual bool isTransitioning() const;
  // Whether any live controller's transition still animates: the screens move.
  static bool isAnyTransitioning();

  // The controller whose view is `view`, if any.
  static ViewController* controllerOfView(const QWidget* view);
  // The nearest controller whose view is `view` or holds it, if any.
  static ViewController* controllerHoldingView(const QWidget* view);

  // The animation length of pushes, pops and presentations.
  static constexpr double kTransitionDuration = 0.35;
  // What a view made by the base (no loadView of its own) shows where its screen paints nothing.
  static QColor plainBackgroundColor() { return Qt::white; }

 signals:
  // Every step of appearanceState(), after the step's own callback (viewWillDisappear...) ran.
  void appearanceStateChanged(ViewController::AppearanceState state);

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
  // Takes the keys as the screen begins to arrive or come back; `arrived` once it is in place.
  void takeKeys(bool arrived);
  // Gives up the keys as the screen begins to be covered or to leave, keeping where they were.
  void giveUpKeys();
  // The same for this screen and the screens shown inside it, innermost first: a presentation over
  // the screen, which leaves it on screen, covers them all the same.
  void giveUpKeysWithChildren();
  void takeKeysWithChildren();
  void removePresented(bool animated, std::function<void()> completion);
  // The controller a presentation asked of this one comes from: the top of the presented chain.
  ViewController* presenterAtTopOfChain();
  // An "over" style: the screens below stay on screen.
  bool isPresentedOverOthers() const;

  QPointer<QWidget> view_;
  bool loadingView_ = false;
  QString title_;
  QPointer<QWidget> fieldTakingKeys_;
  // What had the keys when the screen was last covered; whether it has been covered since it was made.
  QPointer<QWidget> keysWhenCovered_;
  bool coveredBefore_ = false;
  AppearanceState appearance_ = Disappeared;
  bool transitionAnimated_ = false;
  bool inLayoutPass_ = false;

  ViewController* parent_ = nullptr;
  QList<ViewController*> children_;
  QPointer<ViewController> overlayChild_;
  bool ownedByContainer_ = false;

  NavigationItem* navigationItem_ = nullptr;
  Qt::Edges edgesForExtendedLayout_;
  TabBarItem* tabBarItem_ = nullptr;

  ModalPresentationStyle presentationStyle_ = ModalPresentationFullScreen;
  ModalTransitionStyle transitionStyle_ = ModalTransitionStyleCoverVertical;
  QPointer<ViewController> presented_;
  QPointer<ViewController> presenting_;
  AnimationHandle arrival_;          // the animated arrival of presented_, while it runs
  AnimationHandle dismissal_;        // the animated dismissal of presented_, while it runs
  // Who waits for the running dismissal (every caller that asked for it).
  std::vector<std::function<void()>> dismissalCompletions_;
  AnimationHandle childTransition_;  // the running child-to-child transition
};

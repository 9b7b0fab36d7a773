#pragma once

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QVariant>

#include <functional>

#include "Platform/UI/Window.h"

enum InterfaceOrientationMask : unsigned {
  InterfaceOrientationMaskPortrait = 2,
  InterfaceOrientationMaskAllButUpsideDown = 26,  // portrait, landscape left and right
};

// Starts the app: shows the status bar, registers the share and analytics kits and runs the
// start-up initialiser with the star's id; the screens come from the storyboard afterwards. Beyond
// launch it hands URLs from other apps to the share kit, announces every return of the app to the
// foreground, and says which orientations the window may take.
class AppDelegate : public QObject {
  Q_OBJECT
 public:
  using StartupInitialiser = std::function<void(const QString& starId)>;

  explicit AppDelegate(QObject* parent = nullptr);
  ~AppDelegate() override;

  // The application's delegate, as screens reach it (the video player sets allowRotation on it):
  // the delegate made last; null before one is made and once it is gone. The process makes one.
  static AppDelegate* sharedDelegate();

  // The window made for the main storyboard.
  Window* window() const { return window_.data(); }
  void setWindow(Window* window);

  // Yes while the video player is shown.
  bool allowRotation() const { return allowRotation_; }
  void setAllowRotation(bool allow) { allowRotation_ = allow; }

  bool applicationDidFinishLaunchingWithOptions(const QVariantMap& launchOptions);
  // Answers what the share kit answers: false for a URL it does not know.
  bool applicationOpenURL(const QUrl& url, const QString& sourceApplication, const QVariant& annotation);
  // Called on ApplicationLifecycle's will-enter-foreground moment (a window of the app shown or
  // restored after all were hidden or minimised; start-up installs the moments).
  void applicationWillEnterForeground();
  unsigned supportedInterfaceOrientationsForWindow(Window* window) const;

  // The start-up step of launch; AppInit::initAppWithStarId unless a test sets another.
  void setStartupInitialiser(StartupInitialiser initialiser) { startupInitialiser_ = std::move(initialiser); }

 private:
  QPointer<Window> window_;
  bool allowRotation_ = false;
  StartupInitialiser startupInitialiser_;
};

#pragma once

#include "Platform/UI/StatusBarView.h"

#include <QPointer>
#include <QWidget>

class ViewController;

// The phone's screen: a portrait window of the device profile's size. Screens live in the content
// host (the root controller's view, then presented views above it); the status strip and the
// overlays (launch image, HUD, toasts) lie above every screen.
class Window : public QWidget {
  Q_OBJECT
 public:
  explicit Window(QWidget* parent = nullptr);
  ~Window() override;

  // Every window, oldest first; toasts and the app-wide HUD go to the first one.
  static QList<Window*> windows();
  static Window* keyWindow();
  void makeKeyAndVisible();

  ViewController* rootViewController() const;
  void setRootViewController(ViewController* controller);

  QWidget* contentHost() const { return contentHost_; }

  // Lays `view` over every screen (it stays above screens presented later). With `fill`, it covers
  // the whole window and follows its size.
  void addOverlay(QWidget* view, bool fill = true);
  void raiseOverlays();

  bool isStatusBarHidden() const;
  void setStatusBarHidden(bool hidden);
  StatusBarStyle statusBarStyle() const;
  void setStatusBarStyle(StatusBarStyle style);
  StatusBarView* statusBar() const { return statusBar_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  QWidget* contentHost_;
  StatusBarView* statusBar_;
  QList<QPointer<QWidget>> overlays_;
  QPointer<ViewController> root_;
};

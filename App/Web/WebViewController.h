#pragma once

#include "Platform/UI/ViewController.h"
#include "Platform/Web/WebNavigationRequest.h"

#include <QPointer>
#include <QString>

#include <functional>

class Button;
class NavigationBar;
class WebView;
struct ScriptBridgeCall;

// The in-app web page ("WebActivity"): its own bar with a close button and a title, and a web view
// that loads `webURL`. A page talks to the app by moving to "oc-js://<method>?params=<JSON>":
// openAppStory opens {"apkUrl"} in the system (http and https only), shareInvitation opens the
// share panel for {"shareUrl"}. Such a move is answered no, so the page stays where it is; so is a
// move to any scheme that would leave the app.
class WebViewController : public ViewController {
  Q_OBJECT
 public:
  // The share panel's scene for an invitation link.
  static constexpr int kShareSceneInvite = 2006;
  static constexpr double kEmptyAddressToastSeconds = 2.0;
  // The close button's size in points.
  static constexpr int kCloseButtonSize = 18;

  explicit WebViewController(QObject* parent = nullptr);

  // The address to load; loaded whenever it is set (once the view exists). An empty one shows a
  // toast and loads nothing.
  QString webURL() const { return webURL_; }
  void setWebURL(const QString& webURL);
  // The title in the screen's bar; applied whenever it is set.
  QString navigationItemTitle() const { return navigationItemTitle_; }
  void setNavigationItemTitle(const QString& title);

  WebView* webView() const { return webView_; }
  NavigationBar* navigationBar() const { return navigationBar_; }
  Button* closeButton() const { return closeButton_; }

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;
  // Every navigation of the page, before it starts; false stops it. A hook set here sees each one
  // first (redirects included) and may stop it before the bridge looks at it: sign-on pages watch
  // for their callback address this way.
  using NavigationHook = std::function<bool(const WebNavigationRequest&)>;
  void setNavigationHook(NavigationHook hook) { navigationHook_ = std::move(hook); }
  bool webViewShouldStartLoad(const WebNavigationRequest& request);

  // The bridge's two calls, given the call's JSON text.
  void openAppStory(const QString& parameters);
  void shareInvitation(const QString& parameters);

 private:
  void runBridgeCall(const ScriptBridgeCall& call);
  void loadWebURL();

  QString webURL_;
  QString navigationItemTitle_;
  NavigationHook navigationHook_;
  NavigationBar* navigationBar_ = nullptr;
  Button* closeButton_ = nullptr;
  WebView* webView_ = nullptr;
};

#include "App/Web/WebViewController.h"

#include "App/Share/InvitationShareModel.h"
#include "App/Share/ShareViewController.h"
#include "App/Widgets/SimpleToast.h"
#include "CoreLib/Utils/isEmpty.h"
#include "Platform/Device/URLOpener.h"
#include "Platform/Runtime/Log.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/NavigationBar.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/Storyboard.h"
#include "Platform/UI/View.h"
#include "Platform/Web/ScriptBridgeCall.h"
#include "Platform/Web/WebView.h"

#include <QJsonObject>
#include <QUrl>

WebViewController::WebViewController(QObject* parent) : ViewController(parent) {}

void WebViewController::setWebURL(const QString& webURL) {
  webURL_ = webURL;
  if (isViewLoaded()) loadWebURL();
}

void WebViewController::setNavigationItemTitle(const QString& title) {
  navigationItemTitle_ = title;
  navigationItem()->setTitle(title);
}

void WebViewController::viewDidLoad() {
  ViewController::viewDidLoad();
  QWidget* root = view();

  navigationBar_ = new NavigationBar(root);
  navigationBar_->setBackgroundImage(Image::imageNamed(QStringLiteral("navigation_bar_bg.png")));
  TextAttributes title = navigationBar_->titleTextAttributes();
  title.foregroundColor = QColor(Qt::white);
  navigationBar_->setTitleTextAttributes(title);

  closeButton_ = new Button;
  closeButton_->setFixedSize(kCloseButtonSize, kCloseButtonSize);
  closeButton_->setImage(Image::imageNamed(QStringLiteral("close_n.png")));
  closeButton_->setImage(Image::imageNamed(QStringLiteral("close_h.png")), ControlStateHighlighted);
  closeButton_->addTarget(ControlEventTouchUpInside, [this](Control*) { goBackAction(); }, this);
  navigationItem()->setLeftBarButtonItem(new BarButtonItem(closeButton_, this));
  navigationItem()->setTitle(navigationItemTitle_);
  navigationBar_->setItem(navigationItem(), false);

  webView_ = WebView::create(root);
  webView_->setNavigationDecision([this](const WebNavigationRequest& request) { return webViewShouldStartLoad(request); });

  loadWebURL();
}

void WebViewController::viewDidLayoutSubviews() {
  ViewController::viewDidLayoutSubviews();
  const int barHeight = NavigationBar::fullHeight();
  const QSize size = view()->size();
  navigationBar_->setGeometry(0, 0, size.width(), barHeight);
  webView_->setGeometry(0, barHeight, size.width(), qMax(0, size.height() - barHeight));
}

void WebViewController::loadWebURL() {
  if (isEmpty::isEmpty(webURL_)) {
    SimpleToast::showWithText(QStringLiteral("web页面网址为空"), kEmptyAddressToastSeconds);
    return;
  }
  webView_->loadRequest(QUrl(webURL_));
}

bool WebViewController::webViewShouldStartLoad(const WebNavigationRequest& request) {
  if (navigationHook_ && !navigationHook_(request)) return false;
  if (const std::optional<ScriptBridgeCall> call = ScriptBridgeCall::parse(request.address)) {
    runBridgeCall(*call);
    return false;
  }
  if (!WebView::isPageScheme(request.url)) {
    Log::line(QStringLiteral("WebViewController: the page may not open \"%1\"").arg(request.address));
    return false;
  }
  return true;
}

void WebViewController::runBridgeCall(const ScriptBridgeCall& call) {
  if (call.isMethod(QStringLiteral("openAppStory"))) {
    openAppStory(call.parameters);
  } else if (call.isMethod(QStringLiteral("shareInvitation"))) {
    shareInvitation(call.parameters);
  } else {
    Log::line(QStringLiteral("WebViewController: no bridge method \"%1\"").arg(call.method));
  }
}

void WebViewController::openAppStory(const QString& parameters) {
  ScriptBridgeCall call;
  call.parameters = parameters;
  const std::optional<QJsonObject> object = call.parameterObject();
  if (!object) {
    Log::line(QStringLiteral("WebViewController: openAppStory needs a JSON object, not \"%1\"").arg(parameters));
    return;
  }
  // URLOpener opens http and https addresses only and says so for anything else.
  URLOpener::openURL(QUrl(object->value(QStringLiteral("apkUrl")).toString()));
}

void WebViewController::shareInvitation(const QString& parameters) {
  ScriptBridgeCall call;
  call.parameters = parameters;
  // A call the page garbled still opens the panel, with an invitation without a link.
  const QString targetUrl = call.parameterObject().value_or(QJsonObject()).value(QStringLiteral("shareUrl")).toString();
  auto* panel = qobject_cast<ShareViewController*>(
      Storyboard::storyboardWithName(QStringLiteral("Main")).instantiateViewControllerWithIdentifier(QStringLiteral("ShareActivity")));
  if (!panel) {
    Log::line(QStringLiteral("WebViewController: no share panel registered as ShareActivity"));
    return;
  }
  auto invitation = std::make_shared<InvitationShareModel>();
  invitation->setTargetUrl(targetUrl);
  panel->setShareSceneEnum(ShareSceneEnum(kShareSceneInvite));
  panel->setDomainModel(invitation);
  presentViewController(panel, false);
  // A refused presentation leaves the panel with nobody to own it.
  if (!panel->presentingViewController()) delete panel;
}

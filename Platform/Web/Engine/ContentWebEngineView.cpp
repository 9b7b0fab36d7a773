#include "Platform/Web/Engine/ContentWebEngineView.h"

#include "Platform/Web/Engine/EscapeKeyPassThrough.h"

#include <QChildEvent>
#include <QEvent>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace {
// Lets the page move only to web addresses: the text it was given (data:), about:, blobs, http and
// https. Never file:, and no other scheme that could reach the app or another program.
class ContentWebEnginePage : public QWebEnginePage {
 public:
  ContentWebEnginePage(QWebEngineProfile* profile, QObject* parent) : QWebEnginePage(profile, parent) {}

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType, bool) override {
    static const QStringList schemes = {QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("about"),
                                        QStringLiteral("data"), QStringLiteral("blob")};
    return schemes.contains(url.scheme().toLower());
  }
};

// The page is shown at its content's height, so it has nothing to scroll: its root never scrolls by
// the user (keys, selection), whatever the page's own styles say.
QWebEngineScript rootThatNeverScrolls() {
  QWebEngineScript script;
  script.setName(QStringLiteral("rootThatNeverScrolls"));
  script.setInjectionPoint(QWebEngineScript::DocumentReady);
  script.setWorldId(QWebEngineScript::ApplicationWorld);
  script.setRunsOnSubFrames(false);
  script.setSourceCode(QStringLiteral(
      "document.documentElement.style.setProperty('overflow', 'hidden', 'important');"));
  return script;
}
}  // namespace

ContentWebEngineView::ContentWebEngineView(QWidget* parent)
    : ContentWebView(parent),
      profile_(new QWebEngineProfile(this)),  // no storage name: off the record, in memory only
      view_(new QWebEngineView(this)),
      page_(new ContentWebEnginePage(profile_, view_)) {
  QWebEngineSettings* settings = page_->settings();
  settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
  settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
  settings->setAttribute(QWebEngineSettings::AllowRunningInsecureContent, false);
  settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
  settings->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, false);
  settings->setAttribute(QWebEngineSettings::JavascriptCanPaste, false);
  settings->setAttribute(QWebEngineSettings::NavigateOnDropEnabled, false);
  settings->setAttribute(QWebEngineSettings::FocusOnNavigationEnabled, false);
  settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
  settings->setUnknownUrlSchemePolicy(QWebEngineSettings::DisallowUnknownUrlSchemes);
  // Shown whole inside a scrolled host: no scroll bar of its own.
  settings->setAttribute(QWebEngineSettings::ShowScrollBars, false);
  page_->scripts().insert(rootThatNeverScrolls());
  // The browser draws into a widget the view makes (and may make again) as its child: the wheel over
  // it goes to the host from there.
  view_->installEventFilter(this);
  for (QWidget* child : view_->findChildren<QWidget*>()) child->installEventFilter(this);
  view_->setPage(page_);
  EscapeKeyPassThrough::install(view_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(view_);
  connect(page_, &QWebEnginePage::loadStarted, this, [this] {
    loading_ = true;
    emit loadStarted();
  });
  connect(page_, &QWebEnginePage::loadFinished, this, [this](bool ok) {
    loading_ = false;
    emit loadFinished(ok);
  });
}

ContentWebEngineView::~ContentWebEngineView() {
  *alive_ = false;
  // Nothing the page says while it goes reaches our listeners.
  page_->disconnect(this);
  // The page (a child of the view) goes before the profile it stands on.
  delete view_;
  view_ = nullptr;
  page_ = nullptr;
}

// The browser would take every wheel event over the page, and keep a stroke that began on it even
// where the page cannot move. Ignored here before it sees them, they go up to the host that
// scrolls, as over any other part of a cell. The page's popups (a list to choose from) are windows
// of their own and keep their wheel.
bool ContentWebEngineView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == view_) {
    if (event->type() == QEvent::ChildAdded) {
      QObject* child = static_cast<QChildEvent*>(event)->child();
      if (child->isWidgetType()) child->installEventFilter(this);
    }
    return ContentWebView::eventFilter(watched, event);
  }
  if (event->type() == QEvent::Wheel && !static_cast<QWidget*>(watched)->isWindow()) {
    event->ignore();
    return true;
  }
  return ContentWebView::eventFilter(watched, event);
}

void ContentWebEngineView::loadHTMLString(const QString& html, const QUrl& baseURL) {
  page_->setHtml(html, safeBaseURL(baseURL));
}

void ContentWebEngineView::stopLoading() { page_->triggerAction(QWebEnginePage::Stop); }

void ContentWebEngineView::evaluateJavaScript(const QString& script, ScriptAnswer answer) {
  std::shared_ptr<bool> alive = alive_;
  page_->runJavaScript(script, QWebEngineScript::MainWorld, [alive, answer](const QVariant& value) {
    if (*alive && answer) answer(value);
  });
}

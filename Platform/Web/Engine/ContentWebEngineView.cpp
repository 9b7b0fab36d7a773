#include "Platform/Web/Engine/ContentWebEngineView.h"

#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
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
  view_->setPage(page_);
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

#pragma once

#include "Platform/Web/ContentWebView.h"

#include <QHash>
#include <QList>
#include <QStringList>

// A content web view without a browser, on the main queue as the browser is: a load tells its
// start and then its end on later turns, a stop ends it at once with a failure, and a script is
// answered on a later turn with what the test set for it (`setScriptAnswer`), else nothing.
// Base addresses go through the same rule as the browser's.
class FakeContentWebView : public ContentWebView {
  Q_OBJECT
 public:
  struct Load {
    QString html;
    QUrl baseURL;  // as the browser would get it
  };

  using ContentWebView::ContentWebView;

  void loadHTMLString(const QString& html, const QUrl& baseURL) override;
  void stopLoading() override;
  bool isLoading() const override { return loading_; }
  void evaluateJavaScript(const QString& script, ScriptAnswer answer) override;

  void setScriptAnswer(const QString& script, const QVariant& answer) { answers_.insert(script, answer); }

  QList<Load> loads;
  QStringList scripts;
  int stops = 0;

 private:
  QHash<QString, QVariant> answers_;
  bool loading_ = false;
  quint64 generation_ = 0;
};

/*
 * Plays a browser's loads and script answers through the main queue, with a generation number
 * telling a queued step whether its load is still the current one.
 */
#include "FakeContentWebView.h"

#include "Platform/Runtime/MainQueue.h"

#include <QPointer>

void FakeContentWebView::loadHTMLString(const QString& html, const QUrl& baseURL) {
  loads.append({html, safeBaseURL(baseURL)});
  const quint64 load = ++generation_;
  QPointer<FakeContentWebView> self(this);
  MainQueue::async([self, load] {
    // Two loads in one turn give a single loadStarted, for the second.
    if (!self || self->generation_ != load) return;
    self->loading_ = true;
    emit self->loadStarted();
    MainQueue::async([self, load] {
      if (!self || self->generation_ != load || !self->loading_) return;
      self->loading_ = false;
      emit self->loadFinished(true);
    });
  });
}

void FakeContentWebView::stopLoading() {
  ++stops;
  // Raised even before loadStarted, so a load still queued ends without any signal.
  ++generation_;
  if (!loading_) return;
  loading_ = false;
  emit loadFinished(false);
}

void FakeContentWebView::evaluateJavaScript(const QString& script, ScriptAnswer answer) {
  scripts.append(script);
  QPointer<FakeContentWebView> self(this);
  const QVariant value = answers_.value(script);
  MainQueue::async([self, answer, value] {
    if (self && answer) answer(value);
  });
}

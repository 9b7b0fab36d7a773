#include "Platform/Web/Engine/EscapeKeyPassThrough.h"

#include <QChildEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QWebEngineView>

void EscapeKeyPassThrough::install(QWebEngineView* view) { new EscapeKeyPassThrough(view); }

EscapeKeyPassThrough::EscapeKeyPassThrough(QWebEngineView* view) : QObject(view), view_(view) {
  // The browser draws into a widget the view makes (and may make again) as its child; that widget
  // has the focus once the page has it.
  view->installEventFilter(this);
  for (QWidget* child : view->findChildren<QWidget*>()) watch(child);
}

void EscapeKeyPassThrough::watch(QObject* child) {
  if (child->isWidgetType()) child->installEventFilter(this);
}

bool EscapeKeyPassThrough::eventFilter(QObject* watched, QEvent* event) {
  if (watched == view_) {
    if (event->type() == QEvent::ChildAdded) watch(static_cast<QChildEvent*>(event)->child());
    return false;
  }
  if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  if (key->key() != Qt::Key_Escape || key->text().isEmpty()) return false;
  // The same key, without its text, to the same widget; this filter lets that one through.
  QKeyEvent withoutText(key->type(), key->key(), key->modifiers(), key->nativeScanCode(), key->nativeVirtualKey(),
                        key->nativeModifiers(), QString(), key->isAutoRepeat(), key->count(), key->device());
  withoutText.setTimestamp(key->timestamp());
  QCoreApplication::sendEvent(watched, &withoutText);
  // Taken by the browser, it goes no further now: what the page leaves comes back later.
  key->setAccepted(withoutText.isAccepted());
  return true;
}

#include "App/Widgets/SimpleToast.h"

#include "Platform/Runtime/Log.h"
#include "Platform/UI/ProgressHUD.h"
#include "Platform/UI/Window.h"

#include <QList>

namespace {
// Toasts are shown on the main thread only, so the list needs no lock.
QList<SimpleToast::Listener*>& simpleToastListeners() {
  static QList<SimpleToast::Listener*> listeners;
  return listeners;
}
}  // namespace

SimpleToast::Listener::Listener(std::function<void(const QString&)> heard) : heard_(std::move(heard)) {
  simpleToastListeners().append(this);
}

SimpleToast::Listener::~Listener() { simpleToastListeners().removeOne(this); }

void SimpleToast::showWithText(const QString& text, double duration, const QString& messageKey) {
  const QList<Window*> windows = Window::windows();
  if (windows.isEmpty()) {
    Log::line(QStringLiteral("Toast without a window: %1").arg(text));
    return;
  }
  ProgressHUD* hud = ProgressHUD::showHUDAddedTo(windows.first(), true);
  hud->setMode(ProgressHUDModeText);
  hud->setDetailsLabelText(text);
  hud->setRemoveFromSuperViewOnHide(true);
  hud->setMessageKey(messageKey);
  hud->hide(true, duration);
  // A copy: a listener may end another while it hears.
  for (Listener* listener : QList<Listener*>(simpleToastListeners()))
    if (simpleToastListeners().contains(listener) && listener->heard_) listener->heard_(text);
}

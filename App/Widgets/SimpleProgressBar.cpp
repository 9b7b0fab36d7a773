/*
 * Pairs a count of shows with a guarded pointer to one spinner, which is hidden by the dismissal
 * that finds the count at 1 or less.
 */
#include "App/Widgets/SimpleProgressBar.h"

#include "Platform/Runtime/Log.h"
#include "Platform/UI/ProgressHUD.h"
#include "Platform/UI/Window.h"

#include <QPointer>

namespace {
QPointer<ProgressHUD> g_hud;
int g_count = 0;
}  // namespace

void SimpleProgressBar::show() {
  // Counted even when no window exists, so dismissals still pair up and a later show can create
  // the spinner.
  ++g_count;
  if (g_hud) return;
  const QList<Window*> windows = Window::windows();
  if (windows.isEmpty()) {
    Log::line(QStringLiteral("Progress spinner without a window"));
    return;
  }
  g_hud = ProgressHUD::showHUDAddedTo(windows.first(), true);
  g_hud->setRemoveFromSuperViewOnHide(true);
}

void SimpleProgressBar::dismiss() {
  const int remembered = g_count;
  g_count = qMax(0, g_count - 1);
  if (remembered > 1) return;
  if (g_hud) g_hud->hide(true);
  g_hud = nullptr;
}

ProgressHUD* SimpleProgressBar::currentHUD() { return g_hud.data(); }
int SimpleProgressBar::showCount() { return g_count; }

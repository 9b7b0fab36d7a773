#include "App/Widgets/SimpleToast.h"

#include "Platform/Runtime/Log.h"
#include "Platform/UI/ProgressHUD.h"
#include "Platform/UI/Window.h"

void SimpleToast::showWithText(const QString& text, double duration) {
  const QList<Window*> windows = Window::windows();
  if (windows.isEmpty()) {
    Log::line(QStringLiteral("Toast without a window: %1").arg(text));
    return;
  }
  ProgressHUD* hud = ProgressHUD::showHUDAddedTo(windows.first(), true);
  hud->setMode(ProgressHUDModeText);
  hud->setDetailsLabelText(text);
  hud->setRemoveFromSuperViewOnHide(true);
  hud->hide(true, duration);
}

/*
 * Sets up a ProgressHUD completely before showing it and arms its hiding in the same call, so the
 * caller has nothing to dismiss.
 */
#include "App/Widgets/ErrorHUD.h"

#include "Platform/Runtime/Log.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/ProgressHUD.h"

ProgressHUD* ErrorHUD::show(QWidget* on, const QString& text, const QString& messageKey) {
  if (!on) {
    Log::line(QStringLiteral("Error HUD without a view: %1").arg(text));
    return nullptr;
  }
  auto* hud = new ProgressHUD(on);
  auto* mark = new ImageView;
  mark->setImage(Image::imageNamed(QString::fromLatin1(kImageName)));
  // Sized by hand, after the image is set so that the size hint can reflect it.
  mark->resize(mark->sizeHint());
  hud->setCustomView(mark);
  hud->setMode(ProgressHUDModeCustomView);
  hud->setLabelText(text);
  hud->setRemoveFromSuperViewOnHide(true);
  hud->setMessageKey(messageKey);
  hud->show(true);
  hud->hide(true, kHideDelay);
  return hud;
}

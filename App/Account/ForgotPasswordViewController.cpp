// Stand-in until the real page lands.
#include "App/Account/ForgotPasswordViewController.h"

#include "CoreLib/ViewModels/LoginGuideViewModel.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"

ForgotPasswordViewController::ForgotPasswordViewController(QObject* parent) : ViewController(parent) {}

void ForgotPasswordViewController::setLoginGuideViewModel(LoginGuideViewModel* model) { loginGuideViewModel_ = model; }

void ForgotPasswordViewController::viewDidLoad() {
  ViewController::viewDidLoad();
  auto* close = new Button(view());
  close->setImage(Image::imageNamed(QStringLiteral("close_n.png")));
  close->setGeometry(10, 25, 40, 40);
  QPointer<ForgotPasswordViewController> self(this);
  close->addTarget(
      ControlEventTouchUpInside,
      [self](Control*) {
        if (self) self->dismissViewControllerAnimated(false);
      },
      this);
  closeButton_ = close;
}

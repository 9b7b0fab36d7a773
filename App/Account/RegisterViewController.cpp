// Stand-in until the real page lands.
#include "App/Account/RegisterViewController.h"

#include "CoreLib/ViewModels/LoginGuideViewModel.h"
#include "Platform/UI/Button.h"

RegisterViewController::RegisterViewController(QObject* parent) : ViewController(parent) {}

void RegisterViewController::setLoginGuideViewModel(LoginGuideViewModel* model) { loginGuideViewModel_ = model; }

void RegisterViewController::viewDidLoad() {
  ViewController::viewDidLoad();
  auto* login = new Button(view());
  login->setTitle(QStringLiteral("登录"));
  login->setTitleColor(QColor(0x52, 0xBF, 0xFF));
  login->setGeometry(20, 300, 335, 44);
  QPointer<RegisterViewController> self(this);
  login->addTarget(
      ControlEventTouchUpInside,
      [self](Control*) {
        if (self && self->loginGuideViewModel_) self->loginGuideViewModel_->setPageEnum(LoginGuidePageEnumLogin);
      },
      this);
  loginButton_ = login;
}

// Stand-in until the real page lands: the password reset page the login page presents, with the
// login page's API and a close button.
#pragma once

#include "CoreLib/ViewModels/LoginGuideViewModel.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ViewController.h"

#include <QPointer>


class ForgotPasswordViewController : public ViewController {
  Q_OBJECT
 public:
  explicit ForgotPasswordViewController(QObject* parent = nullptr);

  void setLoginGuideViewModel(LoginGuideViewModel* model);

  Button* closeButton() const { return closeButton_.data(); }

  void viewDidLoad() override;

 private:
  QPointer<LoginGuideViewModel> loginGuideViewModel_;
  QPointer<Button> closeButton_;
};

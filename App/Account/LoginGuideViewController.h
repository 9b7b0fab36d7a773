#pragma once

#include "App/Account/LoginViewController.h"
#include "App/Account/RegisterViewController.h"
#include "CoreLib/ViewModels/LoginGuideViewModel.h"
#include "Platform/UI/ViewController.h"

#include <QPointer>

#include <functional>
#include <memory>

class LoginNetRespondBean;

// The login guide, presented by the login gate when nobody is logged in. It holds the register page
// ("RegisterActivity", shown first) and the login page ("LoginActivity") as children and shows one
// at a time; a page asks for the other by assigning `pageEnum` of the shared model, and the guide
// cross-dissolves to it. What was typed travels between the pages through that model.
//
// The guide never closes itself: the page on screen does, and after a success runs its block in the
// dismissal's completion. The guide relays those reports to its own three blocks, read at the
// moment a page reports, so blocks set after the presentation (as the gate does) take effect.
class LoginGuideViewController : public ViewController {
  Q_OBJECT
 public:
  using OauthSuccessBlock = std::function<void(const std::shared_ptr<LoginNetRespondBean>& user)>;

  static constexpr double kPageTransitionDuration = 0.5;

  explicit LoginGuideViewController(QObject* parent = nullptr);
  ~LoginGuideViewController() override;

  void setOauthSuccessBlock(OauthSuccessBlock block) { oauthSuccessBlock_ = std::move(block); }
  void setLoginGuideLoginSuccessBlock(std::function<void()> block) { loginSuccessBlock_ = std::move(block); }
  void setLoginGuideRegisterSuccessBlock(std::function<void()> block) { registerSuccessBlock_ = std::move(block); }
  OauthSuccessBlock oauthSuccessBlock() const { return oauthSuccessBlock_; }
  std::function<void()> loginGuideLoginSuccessBlock() const { return loginSuccessBlock_; }
  std::function<void()> loginGuideRegisterSuccessBlock() const { return registerSuccessBlock_; }

  // Made when the view loads; null before.
  LoginGuideViewModel* viewModel() const { return viewModel_.data(); }
  LoginViewController* loginViewController() const { return loginViewController_.data(); }
  RegisterViewController* registerViewController() const { return registerViewController_.data(); }
  // The page whose view is on screen.
  ViewController* currentViewController() const { return currentViewController_.data(); }

  // Cross-dissolves from the current page to `target`, which is current at once; nothing when it
  // is current already.
  void transitionToViewController(ViewController* target);

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;

 private:
  void pageRequested(qint64 page);

  QPointer<LoginGuideViewModel> viewModel_;
  QPointer<LoginViewController> loginViewController_;
  QPointer<RegisterViewController> registerViewController_;
  QPointer<ViewController> currentViewController_;
  OauthSuccessBlock oauthSuccessBlock_;
  std::function<void()> loginSuccessBlock_;
  std::function<void()> registerSuccessBlock_;
};

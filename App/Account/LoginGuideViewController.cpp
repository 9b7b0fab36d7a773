/*
 * Hosts the register and login pages as child controllers over one shared model and relays their
 * results outward. A page asks for its sibling by writing to the model; the observer set up in
 * viewDidLoad turns that value into a page, and the transition swaps the views and moves the
 * current pointer. The model has to exist before the pages, because each receives it as soon as it
 * is made.
 */
#include "App/Account/LoginGuideViewController.h"

#include "App/Account/LoginViewController.h"
#include "App/Account/RegisterViewController.h"
#include "CoreLib/ViewModels/LoginGuideViewModel.h"
#include "Platform/Runtime/Log.h"
#include "Platform/UI/Storyboard.h"

namespace {
// Gives null when the storyboard makes nothing or a controller of another class, so each caller
// tests the result before wiring the page.
template <class Page>
Page* instantiatePage(const QString& identifier) {
  ViewController* made = Storyboard::storyboardWithName(QStringLiteral("Main")).instantiateViewControllerWithIdentifier(identifier);
  auto* page = qobject_cast<Page*>(made);
  if (!page) {
    Log::line(QStringLiteral("The login guide has no page %1").arg(identifier));
    delete made;
  }
  return page;
}
}  // namespace

// The model, the pages and the current page stay null until viewDidLoad has run.
LoginGuideViewController::LoginGuideViewController(QObject* parent) : ViewController(parent) {}

LoginGuideViewController::~LoginGuideViewController() = default;

void LoginGuideViewController::viewDidLoad() {
  ViewController::viewDidLoad();
  viewModel_ = new LoginGuideViewModel(this);
  QPointer<LoginGuideViewController> self(this);
  // The first delivery comes before any page exists and changes nothing.
  viewModel_->pageEnumObservable().observe(this, [self](const qint64& page) {
    if (self) self->pageRequested(page);
  });

  // The login page becomes a child without its view being asked for here; that waits for the first
  // transition to it.
  if (auto* login = instantiatePage<LoginViewController>(QStringLiteral("LoginActivity"))) {
    login->setLoginGuideViewModel(viewModel_);
    addChildViewController(login);
    login->didMoveToParentViewController(this);
    // The block is copied into a local before the call, so it stays alive even if running it
    // replaces the guide's block.
    login->setLoginSuccessBlock([self] {
      if (!self) return;
      if (const auto block = self->loginSuccessBlock_) block();
    });
    login->setOauthSuccessBlock([self](const std::shared_ptr<LoginNetRespondBean>& user) {
      if (!self) return;
      if (const auto block = self->oauthSuccessBlock_) block(user);
    });
    loginViewController_ = login;
  }

  if (auto* registration = instantiatePage<RegisterViewController>(QStringLiteral("RegisterActivity"))) {
    registration->setLoginGuideViewModel(viewModel_);
    addChildViewController(registration);
    QWidget* page = registration->view();
    page->setParent(view());
    page->setGeometry(view()->rect());
    page->show();
    registration->didMoveToParentViewController(this);
    // Marks the page as the one a later transition starts from and the layout pass resizes.
    currentViewController_ = registration;
    registration->setRegisterSuccessBlock([self] {
      if (!self) return;
      if (const auto block = self->registerSuccessBlock_) block();
    });
    registration->setOauthSuccessBlock([self](const std::shared_ptr<LoginNetRespondBean>& user) {
      if (!self) return;
      if (const auto block = self->oauthSuccessBlock_) block(user);
    });
    registerViewController_ = registration;
  }
}

void LoginGuideViewController::viewDidLayoutSubviews() {
  ViewController::viewDidLayoutSubviews();
  // Tests isViewLoaded first, so that a layout pass does not create a page's view merely to size
  // it.
  if (currentViewController_ && currentViewController_->isViewLoaded())
    currentViewController_->view()->setGeometry(view()->rect());
}

// A value that matches neither page is ignored and leaves the current page showing.
void LoginGuideViewController::pageRequested(qint64 page) {
  if (page == LoginGuidePageEnumRegister) {
    transitionToViewController(registerViewController_);
  } else if (page == LoginGuidePageEnumLogin) {
    transitionToViewController(loginViewController_);
  }
}

void LoginGuideViewController::transitionToViewController(ViewController* target) {
  if (!target || target == currentViewController_ || !currentViewController_) return;
  transitionFromViewController(currentViewController_, target, kPageTransitionDuration,
                               ViewAnimationOptionTransitionCrossDissolve, {}, {});
  // Set without waiting for the 0.5 s fade, so a repeated request for the same page during it
  // returns early and a layout pass already sizes the incoming page.
  currentViewController_ = target;
}

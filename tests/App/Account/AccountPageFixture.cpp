/*
 * Builds the surroundings of an account page test: a host screen that embeds the page under test,
 * and a fixture that drives it on virtual time. SetUp leaves an empty root screen in the window,
 * presentInGuide puts a host over it, and the other helpers type, move the clock or collect HUD
 * texts. Window, clock and seams exist from SetUp to TearDown, so no helper may run outside that
 * span.
 */
#include "AccountPageFixture.h"

#include "App/Shell/MainStoryboard.h"
#include "CoreLib/Services/Session/LoginManager.h"
#include "Platform/Device/Pasteboard.h"
#include "Platform/Runtime/GlobalQueue.h"
#include "Platform/UI/ProgressHUD.h"
#include "Platform/UI/TextField.h"
#include "Platform/UI/View.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

GuideHost::GuideHost(ViewController* hosted) : model(new LoginGuideViewModel(this)), page(hosted) {}

void GuideHost::viewDidLoad() {
  ViewController::viewDidLoad();
  addChildViewController(page);
  page->view()->setParent(view());
  page->view()->setGeometry(view()->rect());
  View::pinToSuperviewEdges(page->view());
  page->view()->show();
  // Comes last, once the page's view has its parent, size and pins.
  page->didMoveToParentViewController(this);
}

void AccountPageFixture::SetUp() {
  SampleServerFixture::SetUp();
  MainStoryboard::registerScreens();
  screen.emplace();
  seams.emplace();
  seams->useListCache().useSession(ScopedEngineSeams::unowned(LoginManager::sharedInstance()));
  root = new ViewController;
  screen->window().setRootViewController(root);
  QApplication::setActiveWindow(&screen->window());
  screen->advance(100);
}

void AccountPageFixture::TearDown() {
  // Taking the root away and draining the queue need the window and its clock, so both happen
  // before the seams and then the screen are reset.
  screen->window().setRootViewController(nullptr);
  screen->clock().runPending();
  LoginManager::sharedInstance().setLatestLoginNetRespondBean(nullptr);
  seams.reset();
  screen.reset();
  SampleServerFixture::TearDown();
}

GuideHost* AccountPageFixture::presentInGuide(GuideHost* host) {
  root->presentViewController(host, true);
  // One millisecond past the transition, since the cast drops fractions.
  screen->advance(qint64(ViewController::kTransitionDuration * 1000) + 1);
  return host;
}

void AccountPageFixture::enter(TextField* field, const QString& text) {
  field->editor()->selectAll();
  if (text.isEmpty()) {
    // With all the text selected, one Backspace empties the field whatever its length.
    QTest::keyClick(field->editor(), Qt::Key_Backspace);
    return;
  }
  Pasteboard::generalPasteboard().setString(text);
  QTest::keySequence(field->editor(), QKeySequence::Paste);
}

void AccountPageFixture::leave(TextField* field) {
  field->becomeFirstResponder();
  field->resignFirstResponder();
}

void AccountPageFixture::advanceMs(qint64 ms) {
  screen->advance(ms);
  // Due timers may hand work to the pool; waiting for it and then draining the queue lets its
  // results land before the call returns.
  GlobalQueue::waitForIdle();
  screen->clock().runPending();
}

void AccountPageFixture::advanceSeconds(int seconds) {
  for (int i = 0; i < seconds; ++i) advanceMs(1000);
}

bool AccountPageFixture::waitFor(const std::function<bool()>& done) {
  return waitUntil([&] {
    screen->clock().runPending();
    return done();
  });
}

QStringList AccountPageFixture::errorTexts(QWidget* view) const {
  QStringList texts;
  for (ProgressHUD* hud : view->findChildren<ProgressHUD*>()) {
    if (hud->isShowing() && hud->mode() == ProgressHUDModeCustomView) texts << hud->labelText();
  }
  return texts;
}

QStringList AccountPageFixture::toastTexts() {
  QStringList texts;
  for (ProgressHUD* hud : screen->window().findChildren<ProgressHUD*>()) {
    if (hud->isShowing() && hud->mode() == ProgressHUDModeText) texts << hud->detailsLabelText();
  }
  return texts;
}

#pragma once

#include "support/SampleServerFixture/SampleServerFixture.h"
#include "support/ScopedEngineSeams/ScopedEngineSeams.h"
#include "support/ScreenFixture/ScreenFixture.h"

#include "CoreLib/ViewModels/LoginGuideViewModel.h"
#include "Platform/UI/KeyboardObserver.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/ViewController.h"

#include <QPoint>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <optional>

class TextField;
class VerifyCodeFormViewController;

// The keyboard comes up (or goes) and the content scrolls after it.
constexpr qint64 kKeyboardAndScrollMs =
    qint64((KeyboardObserver::kAnimationDuration + ScrollView::kScrollAnimationDuration) * 1000) + 1;

// The middle of a widget, in its own coordinates: where a finger taps it.
inline QPoint centre(QWidget* widget) { return widget->rect().center(); }

// Stands in for the login guide around one account page: a plain screen presented from the root
// that holds the page as its child and owns the shared model, as the guide does.
class GuideHost : public ViewController {
  Q_OBJECT
 public:
  explicit GuideHost(ViewController* page);
  void viewDidLoad() override;

  LoginGuideViewModel* model = nullptr;
  QPointer<ViewController> page;
};

// The sample server, a phone window with virtual time, every user-bearing answer stored as the
// logged-in user (as start-up wires it), and helpers to type, leave fields and read messages.
class AccountPageFixture : public SampleServerFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Presents the guide stand-in from the root and waits for it to be on screen.
  GuideHost* presentInGuide(GuideHost* host);
  // Puts `text` in place of the field's text the way a person pastes it (pads refuse typed letters).
  void enter(TextField* field, const QString& text);
  // Gives the field the focus and takes it away again, which ends its editing.
  void leave(TextField* field);
  // Moves virtual time a second at a time, letting each countdown tick cross the worker pool.
  void advanceSeconds(int seconds);
  // Moves virtual time and lets worker-pool work reach the main queue.
  void advanceMs(qint64 ms);
  // Lets network answers arrive; true when `done` came true.
  bool waitFor(const std::function<bool()>& done);

  // Labels of the visible error HUDs on `view`, and texts of the visible toasts on the window.
  QStringList errorTexts(QWidget* view) const;
  QStringList toastTexts();

  std::optional<ScreenFixture> screen;
  std::optional<ScopedEngineSeams> seams;
  ViewController* root = nullptr;
};

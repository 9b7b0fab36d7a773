#pragma once

#include "support/ScreenFixture/ScreenFixture.h"

#include "Platform/Social/IAnalyticsKit.h"

#include <QString>
#include <QStringList>

class LoginGuideViewController;
class LoginViewController;
class ProgressHUD;
class TextField;
class ViewController;

// Page views as the analytics kit hears them: "begin <name>" and "end <name>".
class RecordingAnalyticsKit : public IAnalyticsKit {
 public:
  void startWithConfigure(const Configuration&) override {}
  void beginLogPageView(const QString& pageName) override { journal << "begin " + pageName; }
  void endLogPageView(const QString& pageName) override { journal << "end " + pageName; }
  QStringList journal;
};

// A window with a plain root screen that presents the login guide as the login gate does, the
// storyboard's screens registered and page views recorded.
class LoginGuideFixture {
 public:
  static constexpr qint64 kPresentationMs = 400;  // a presentation or a dismissal, and a little more
  static constexpr qint64 kPageSwitchMs = 510;    // the guide's cross-dissolve, and a little more

  LoginGuideFixture();
  ~LoginGuideFixture();

  ScreenFixture& screen() { return screen_; }
  void advance(qint64 ms) { screen_.advance(ms); }
  ViewController* root() const { return root_; }
  RecordingAnalyticsKit& analytics() { return analytics_; }

  // Presents a new guide from the root, animated, and lets the presentation finish.
  LoginGuideViewController* presentGuide();
  // Presents a guide and switches it to its login page.
  LoginViewController* presentLoginPage();
  LoginGuideViewController* guide() const;

  // Gives `field` the focus and types `text` key by key.
  void type(TextField* field, const QString& text);
  void tapCentre(QWidget* widget);

  // Texts of the toasts showing now.
  QStringList toasts();
  // Labels of the error HUDs (custom view) showing now.
  QStringList errorHUDs();

 private:
  ScreenFixture screen_;
  ViewController* root_ = nullptr;
  RecordingAnalyticsKit analytics_;
};

#pragma once

#include "App/Shell/UpgradeFeedbackEnum.h"

#include <QObject>
#include <QPointer>
#include <QString>

class LoginNetRespondBean;
class UpgradePromptViewController;
class ViewController;

// Shows the level-up popup ("UpgradePromptActivity") over the top-most presented screen whenever
// "UserUpgrade" arrives, with texts chosen from the logged-in user's level and experience. A quiz
// popup's button presents the quiz ("QuestionActivity") from that same screen. Made once by the
// tab root and kept for the app's life; each notification makes a new popup.
class UpgradeController : public QObject {
  Q_OBJECT
 public:
  // What a popup says.
  struct Prompt {
    UpgradeFeedbackEnum kind;
    QString honoraryTitle;
    QString content;
  };

  explicit UpgradeController(ViewController* showParentViewController, QObject* parent = nullptr);
  ~UpgradeController() override;

  // The parent given at creation; popups are presented from the top-most screen instead.
  ViewController* viewController() const { return viewController_.data(); }

  // The texts for a user of that level and experience (no user reads as zeros).
  static Prompt promptForUser(qint64 level, qint64 exp, qint64 expUpperLimit);
  // The key window's root screen, then the screens it presents, to the last one.
  static ViewController* topMostPresentedViewController();

  // Builds the popup for the current user and presents it without animation.
  void showLeveUpViewAction();

 private:
  void initialize();

  QPointer<ViewController> viewController_;
};

#pragma once

#include "App/Shell/HangViewController.h"
#include "Platform/UI/Button.h"


// The welcome popup shown once per installation over the tab root. Its join button closes it and
// then runs the opener's participateSuccessBlock (the star's home page); the tab root opens it with
// dismissal disabled, so joining is the only way out.
class WelcomeGuideViewController : public HangViewController {
  Q_OBJECT
 public:
  static constexpr int kPanelWidth = 300;
  static constexpr int kPanelHeight = 360;

  explicit WelcomeGuideViewController(QObject* parent = nullptr);

  Button* joinButton() const { return joinButton_.data(); }

  void viewDidLoad() override;

 protected:
  void loadHangView(QWidget* panel) override;

 private:
  QPointer<Button> joinButton_;
};

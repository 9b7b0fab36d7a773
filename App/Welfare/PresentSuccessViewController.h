#pragma once

#include "App/Shell/HangViewController.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"

#include <QPointer>

// The first-gift reward popup ("PresentSuccessActivity"): thanks the fan for the first flowers and
// names the reward, with one button. The button closes the popup and then runs the opener's
// participateSuccessBlock (the tab root opens the topic of the gift with it); the tab root opens it
// with dismissal disabled, so the button is the only way out.
class PresentSuccessViewController : public HangViewController {
  Q_OBJECT
 public:
  static constexpr int kPanelWidth = 280;
  static constexpr int kPanelHeight = 200;

  explicit PresentSuccessViewController(QObject* parent = nullptr);

  Button* confirmButton() const { return confirmButton_.data(); }
  Label* contentLabel() const { return contentLabel_.data(); }

  void viewDidLoad() override;

 protected:
  void loadHangView(QWidget* panel) override;

 private:
  QPointer<Button> confirmButton_;
  QPointer<Label> contentLabel_;
};

#pragma once

#include "App/Shell/HangViewController.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"

#include <QPointer>

class AttributedString;

// The first-post reward popup ("PostSuccessActivity"): a panel that congratulates the fan on the
// first post and names the reward, with one button. The button closes the popup and then runs the
// opener's participateSuccessBlock (the tab root opens the star guide page with it); the tab root
// opens it with dismissal disabled, so the button is the only way out.
class PostSuccessViewController : public HangViewController {
  Q_OBJECT
 public:
  static constexpr int kPanelWidth = 280;
  static constexpr int kPanelHeight = 200;
  static inline const QString kRewardColor = QStringLiteral("#44B8FF");

  explicit PostSuccessViewController(QObject* parent = nullptr);

  // The three pieces of the reward text; the middle one, the reward, in kRewardColor.
  static AttributedString rewardText();

  Button* confirmButton() const { return confirmButton_.data(); }
  Label* contentLabel() const { return contentLabel_.data(); }

  void viewDidLoad() override;

 protected:
  void loadHangView(QWidget* panel) override;

 private:
  QPointer<Button> confirmButton_;
  QPointer<Label> contentLabel_;
};

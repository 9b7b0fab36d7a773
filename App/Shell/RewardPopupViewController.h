#pragma once

#include "App/Shell/HangViewController.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"

#include <QPointer>
#include <QString>

// A reward popup: a message over one action button on a 280 x 200 panel. The button closes the popup
// and then runs the opener's participateSuccessBlock; the opener shows it with dismissal disabled,
// so the button is the only way out. A kind of reward fills in the message.
class RewardPopupViewController : public HangViewController {
  Q_OBJECT
 public:
  static constexpr int kPanelWidth = 280;
  static constexpr int kPanelHeight = 200;

  Button* confirmButton() const { return confirmButton_.data(); }
  Label* contentLabel() const { return contentLabel_.data(); }

  void viewDidLoad() override;

 protected:
  RewardPopupViewController(QString actionTitle, QObject* parent);

  void loadHangView(QWidget* panel) override;
  // Puts the message into `content` (15-point grey text over several lines).
  virtual void fillContent(Label* content) = 0;

 private:
  QString actionTitle_;
  QPointer<Button> confirmButton_;
  QPointer<Label> contentLabel_;
};

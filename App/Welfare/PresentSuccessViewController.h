#pragma once

#include "App/Shell/RewardPopupViewController.h"

// The first-gift reward popup ("PresentSuccessActivity"): thanks the fan for the first flowers; its
// button ("去看看") leads on through the opener's participateSuccessBlock (the tab root opens the topic
// of the gift with it).
class PresentSuccessViewController : public RewardPopupViewController {
  Q_OBJECT
 public:
  explicit PresentSuccessViewController(QObject* parent = nullptr);

 protected:
  void fillContent(Label* content) override;
};

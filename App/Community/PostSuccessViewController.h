#pragma once

#include "App/Shell/RewardPopupViewController.h"

class AttributedString;

// The first-post reward popup ("PostSuccessActivity"): congratulates the fan on the first post and
// names the reward; its button ("跟我来") leads on through the opener's participateSuccessBlock (the
// tab root opens the star guide page with it).
class PostSuccessViewController : public RewardPopupViewController {
  Q_OBJECT
 public:
  static inline const QString kRewardColor = QStringLiteral("#44B8FF");

  explicit PostSuccessViewController(QObject* parent = nullptr);

  // The three pieces of the reward text; the middle one, the reward, in kRewardColor.
  static AttributedString rewardText();

 protected:
  void fillContent(Label* content) override;
};

#pragma once

#include "App/Widgets/TipRoad.h"

#include <QColor>
#include <QWidget>

class Button;
class DynamicDetailedlyViewModel;

// The foot of a feed post, shared by the text and the voice cells: two bars in one place, of which
// the host's bar mode shows one. The comment-and-share bar (the star's feed) and the reward bar
// (comment, share and the tip button with its tipper count; the fans' and topic feeds).
class DynamicActionBarsView : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kHeight = 40;
  static const QColor kRewardTitleColor;
  static const QColor kRewardedTitleColor;
  static constexpr auto kRepeatRewardText = TipRoad::kRepeatRewardText;
  static constexpr auto kSelfRewardText = TipRoad::kSelfRewardText;

  explicit DynamicActionBarsView(QWidget* parent = nullptr);

  // 0 shows the comment-and-share bar, 1 the reward bar; any other mode changes neither.
  void showBarForMode(int mode);
  // Comment counts ("评论" for none) and the tip button's look, from the row and the user now.
  void applyViewModel(const DynamicDetailedlyViewModel& viewModel);

  // Whether the logged-in user may not tip the row's post; a refusal shows its toast for 2 seconds.
  // A repeat tip is named before a tip to oneself; nobody logged in is no refusal (the host's login
  // gate takes over).
  static bool refusesReward(const DynamicDetailedlyViewModel& viewModel);

  QWidget* commentAndShareView() const { return commentAndShareView_; }
  QWidget* rewardView() const { return rewardView_; }
  Button* commentButton() const { return commentButton_; }
  Button* shareButton() const { return shareButton_; }
  Button* rewardCommentButton() const { return rewardCommentButton_; }
  Button* rewardShareButton() const { return rewardShareButton_; }
  Button* rewardButton() const { return rewardButton_; }
  // The width of each of the reward bar's buttons: a third of the screen less its margins.
  qreal commentButtonWidthLayoutConstraint() const { return commentButtonWidth_; }

 private:
  QWidget* commentAndShareView_ = nullptr;
  QWidget* rewardView_ = nullptr;
  Button* commentButton_ = nullptr;
  Button* shareButton_ = nullptr;
  Button* rewardCommentButton_ = nullptr;
  Button* rewardShareButton_ = nullptr;
  Button* rewardButton_ = nullptr;
  qreal commentButtonWidth_ = 0;
};

#pragma once

#include "App/Detail/CommentBottomEnum.h"
#include "Platform/UI/ViewController.h"

#include <QtGlobal>

class Button;
class ImageView;
class Label;

// The bar under the post detail ("CommentBottomActivity"): a wide button for writing a comment,
// then one slot that holds either the comment view (the comments button with its count badge) or,
// for a post that can be tipped, the tip view (the tip button), and the share button. The bar only
// shows state; the host attaches its actions to the four buttons.
class CommentBottomViewController : public ViewController {
  Q_OBJECT
 public:
  static constexpr int kBarHeight = 49;
  // The write button's title starts this far in from its left edge.
  static constexpr int kWriteCommentLeftInset = 15;
  static constexpr auto kRewardImage = "comment_reward_n.png";
  static constexpr auto kRewardedImage = "comment_reward_h.png";

  explicit CommentBottomViewController(QObject* parent = nullptr);

  // The number on the badge; 0 hides the badge. Every set updates the bar.
  qint64 commentTotal() const { return commentTotal_; }
  void setCommentTotal(qint64 commentTotal);
  // 0 shows the comment view, 1 and 2 the tip view with the not-tipped or tipped picture; any other
  // value leaves the bar as it was. Every set updates the bar.
  qint64 commentBottomEnum() const { return commentBottomEnum_; }
  void setCommentBottomEnum(qint64 commentBottomEnum);

  Button* writeCommentButton() const { return writeCommentButton_; }
  Button* commentButton() const { return commentButton_; }
  Button* shareButton() const { return shareButton_; }
  Button* rewardButton() const { return rewardButton_; }
  QWidget* commentView() const { return commentView_; }
  QWidget* rewardView() const { return rewardView_; }
  ImageView* commentTotalBGImageView() const { return commentTotalBGImageView_; }
  Label* commentTotalLabel() const { return commentTotalLabel_; }

 protected:
  void viewDidLoad() override;

 private:
  void updateCommentTotal();
  void updateViews();

  qint64 commentTotal_ = 0;
  qint64 commentBottomEnum_ = CommentBottomEnumNoReward;
  Button* writeCommentButton_ = nullptr;
  Button* commentButton_ = nullptr;
  Button* shareButton_ = nullptr;
  Button* rewardButton_ = nullptr;
  QWidget* commentView_ = nullptr;
  QWidget* rewardView_ = nullptr;
  ImageView* commentTotalBGImageView_ = nullptr;
  Label* commentTotalLabel_ = nullptr;
};

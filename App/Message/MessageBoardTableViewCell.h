#pragma once

#include "Platform/UI/TableViewCell.h"

#include <functional>
#include <memory>

class Button;
class GuestBook;
class ImageView;
class Label;
class LayoutConstant;
class LoginNetRespondBean;
class LongPressGestureRecognizer;

// One entry of the star's message board: the writer's avatar, nickname ("我" for the user's own
// entries), level badge and time, the message, and under a line the star's reply headed by the
// board owner's nickname and a full-width colon. Only the star's account sees the reply button, on
// entries not yet answered; selecting such a row does what the button does. A long press on the
// reply reports the entry; the host decides what follows. The first row has a 10-point gap above,
// every row but the last a 10-point gap below.
class MessageBoardTableViewCell : public TableViewCell {
  Q_OBJECT
 public:
  using EntryBlock = std::function<void(const std::shared_ptr<GuestBook>&)>;
  static constexpr auto kIdentifier = "MessageBoardTableViewCell";
  static constexpr auto kReplyIconImage = "reply_icon.png";
  static constexpr auto kTimeFormat = "MM-dd HH:mm";
  static constexpr double kLongPressDuration = 0.8;
  static constexpr int kLineGap = 10;
  static constexpr int kReplySpaceWithoutReply = 13;
  static constexpr int kReplySpaceWithReply = 30;
  static constexpr int kReplyToBottomWithReply = 13;

  explicit MessageBoardTableViewCell(QWidget* parent = nullptr);

  const std::shared_ptr<GuestBook>& guestBook() const { return guestBook_; }
  // A non-null entry refills the row.
  void setGuestBook(std::shared_ptr<GuestBook> guestBook);
  const std::shared_ptr<LoginNetRespondBean>& userInfo() const { return userInfo_; }
  void setUserInfo(std::shared_ptr<LoginNetRespondBean> userInfo);
  bool showTopLine() const { return showTopLine_; }
  void setShowTopLine(bool show);
  bool hiddenBottomLine() const { return hiddenBottomLine_; }
  void setHiddenBottomLine(bool hidden);
  void setTapReplyActionBlock(EntryBlock block) { tapReplyActionBlock_ = std::move(block); }
  void setTapLongPressGestureActionBlock(EntryBlock block) { tapLongPressGestureActionBlock_ = std::move(block); }

  // For the star's account: hidden once the entry has a reply; for anybody else always hidden.
  static bool isReplyButtonHidden(const std::shared_ptr<GuestBook>& guestBook);
  void setSelected(bool selected, bool animated = false) override;

  ImageView* avatarImageView() const { return avatarImageView_; }
  Label* nicknameLable() const { return nicknameLable_; }
  ImageView* honoraryTitleImageView() const { return honoraryTitleImageView_; }
  Label* timeLable() const { return timeLable_; }
  Button* replyMessageButton() const { return replyMessageButton_; }
  Label* messageLable() const { return messageLable_; }
  Label* replyMessageLable() const { return replyMessageLable_; }
  ImageView* replayIconImageView() const { return replayIconImageView_; }
  QWidget* replySpaceLineView() const { return replySpaceLineView_; }
  LayoutConstant* topLineLayoutConstraint() const { return topLineLayoutConstraint_; }
  LayoutConstant* replySpaceLayoutConstraint() const { return replySpaceLayoutConstraint_; }
  LayoutConstant* toBottomLayoutConstraint() const { return toBottomLayoutConstraint_; }
  LayoutConstant* bottomLineLayoutConstraint() const { return bottomLineLayoutConstraint_; }
  LongPressGestureRecognizer* replyLongPress() const { return replyLongPress_; }
  QString honoraryTitleImageName() const { return honoraryTitleImageName_; }

 private:
  void fill();
  void relayout();
  void call(const EntryBlock& block) const;

  std::shared_ptr<GuestBook> guestBook_;
  std::shared_ptr<LoginNetRespondBean> userInfo_;
  bool showTopLine_ = false;
  bool hiddenBottomLine_ = false;
  EntryBlock tapReplyActionBlock_;
  EntryBlock tapLongPressGestureActionBlock_;
  QString honoraryTitleImageName_;

  ImageView* avatarImageView_ = nullptr;
  Label* nicknameLable_ = nullptr;
  ImageView* honoraryTitleImageView_ = nullptr;
  Label* timeLable_ = nullptr;
  Button* replyMessageButton_ = nullptr;
  Label* messageLable_ = nullptr;
  Label* replyMessageLable_ = nullptr;
  ImageView* replayIconImageView_ = nullptr;
  QWidget* topGap_ = nullptr;
  QWidget* replySpace_ = nullptr;
  QWidget* replySpaceLineView_ = nullptr;
  QWidget* replyBottom_ = nullptr;
  QWidget* bottomLineView_ = nullptr;
  LayoutConstant* topLineLayoutConstraint_ = nullptr;
  LayoutConstant* replySpaceLayoutConstraint_ = nullptr;
  LayoutConstant* toBottomLayoutConstraint_ = nullptr;
  LayoutConstant* bottomLineLayoutConstraint_ = nullptr;
  LongPressGestureRecognizer* replyLongPress_ = nullptr;
};

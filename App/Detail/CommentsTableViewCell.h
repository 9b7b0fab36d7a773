#pragma once

#include "Platform/UI/TableViewCell.h"

#include <functional>
#include <memory>

class Button;
class CommentViewModel;
class ImageView;
class Label;
class LayoutConstant;
class LongPressGestureRecognizer;
class Posts;
class TapGestureRecognizer;

// One comment of the post detail's thread: the commenter's avatar, nickname ("我" for the user's
// own), fan badge and time, the text, and the post author's reply below a line. The cell decides who
// may do what and reports it through its blocks: a long press on the text asks the commenter to
// delete it, a long press on the reply asks the post's author to delete the reply, the reply button
// (shown to the author on others' comments without a reply) asks for a reply, a tap on the avatar
// opens the commenter. What follows is the host's.
//
// Set the blocks, then posts(), then commentViewModel(): the row is drawn when the comment is set,
// and who the author is comes from posts().
class CommentsTableViewCell : public TableViewCell {
  Q_OBJECT
 public:
  using ActionBlock = std::function<void(const std::shared_ptr<CommentViewModel>&)>;
  static constexpr auto kIdentifier = "CommentsTableViewCell";
  static constexpr auto kDefaultAvatarImage = "comment_and_post_default_avatar.png";
  static constexpr auto kStarBadgeImage = "honorary_icon_of_star.png";
  static constexpr auto kStarNicknameColor = "#42B8FF";
  static constexpr auto kNicknameColor = "#343434";
  static constexpr double kLongPressDuration = 0.8;
  // The room above the reply and below it, without and with a reply.
  static constexpr int kReplySpaceWithoutReply = 15;
  static constexpr int kReplySpaceWithReply = 30;
  static constexpr int kReplyToBottomWithReply = 15;

  explicit CommentsTableViewCell(QWidget* parent = nullptr);

  const std::shared_ptr<Posts>& posts() const { return posts_; }
  void setPosts(std::shared_ptr<Posts> posts) { posts_ = std::move(posts); }
  // Draws the row; null leaves the cell as it was.
  const std::shared_ptr<CommentViewModel>& commentViewModel() const { return commentViewModel_; }
  void setCommentViewModel(std::shared_ptr<CommentViewModel> commentViewModel);

  void setDeleteActionBlock(ActionBlock block) { deleteActionBlock_ = std::move(block); }
  void setDeleteReplyActionBlock(ActionBlock block) { deleteReplyActionBlock_ = std::move(block); }
  void setCommentReplyActionBlock(ActionBlock block) { commentReplyActionBlock_ = std::move(block); }
  void setTapAvatarImageActionBlock(ActionBlock block) { tapAvatarImageActionBlock_ = std::move(block); }

  ImageView* iconImageView() const { return iconImageView_; }
  Label* nickNameLabel() const { return nickNameLabel_; }
  Label* timeLabel() const { return timeLabel_; }
  Label* contentLable() const { return contentLable_; }
  // The reply's parts (its line, its text, the reply button) are made when a row first needs one
  // (most rows have no reply and show no button) or when asked for here.
  Label* replyLable() { return replyParts().label; }
  QWidget* replyLineView() { return replyParts().line; }
  Button* replyButton() { return replyParts().button; }
  ImageView* honoraryTitleImageView() const { return honoraryTitleImageView_; }
  // The picture the badge shows, by name.
  QString honoraryTitleImageName() const { return honoraryTitleImageName_; }
  LayoutConstant* replySpaceLayoutConstraint() const { return replySpaceLayoutConstraint_; }
  LayoutConstant* replayToBottomLayoutConstraint() const { return replayToBottomLayoutConstraint_; }
  LongPressGestureRecognizer* contentLongPress() const { return contentLongPress_; }
  LongPressGestureRecognizer* replyLongPress() { return replyParts().longPress; }

  // The row: the content's fitting height and one point for the line under it.
  int heightForWidth(int width) const override;
  void prepareForReuse() override;

 private:
  struct Parts;
  struct ReplyParts {
    QWidget* line = nullptr;
    Label* label = nullptr;
    Button* button = nullptr;
    LongPressGestureRecognizer* longPress = nullptr;
  };
  const ReplyParts& replyParts();
  // Where every part goes in a row `width` wide, and the content's height; one plain pass over the
  // texts' cached sizes (no nested box layouts, so making, measuring and placing a row stays cheap).
  Parts partsForWidth(int width) const;
  void placeParts();
  void render();
  void contentLongPressed();
  void replyLongPressed();
  void call(const ActionBlock& block) const;

  std::shared_ptr<Posts> posts_;
  std::shared_ptr<CommentViewModel> commentViewModel_;
  ActionBlock deleteActionBlock_;
  ActionBlock deleteReplyActionBlock_;
  ActionBlock commentReplyActionBlock_;
  ActionBlock tapAvatarImageActionBlock_;

  ImageView* iconImageView_ = nullptr;
  Label* nickNameLabel_ = nullptr;
  Label* timeLabel_ = nullptr;
  Label* contentLable_ = nullptr;
  ReplyParts reply_;  // all null until made
  ImageView* honoraryTitleImageView_ = nullptr;
  QString honoraryTitleImageName_;
  LayoutConstant* replySpaceLayoutConstraint_ = nullptr;
  LayoutConstant* replayToBottomLayoutConstraint_ = nullptr;
  bool rendering_ = false;
  LongPressGestureRecognizer* contentLongPress_ = nullptr;
};

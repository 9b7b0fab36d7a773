#pragma once

#include "Platform/UI/TableViewCell.h"

#include <memory>

class ImageView;
class Label;
class MessageViewModel;
class NMUILabel;

// One message: the commenter's avatar, nickname and time, the status text (in "#42B8FF") running
// straight into the comment, and on the right the post it belongs to, as its picture or, without
// one, its text.
class MessageListTableViewCell : public TableViewCell {
  Q_OBJECT
 public:
  static constexpr auto kIdentifier = "MessageListTableViewCell";
  static constexpr auto kStatusColor = "#42B8FF";

  explicit MessageListTableViewCell(QWidget* parent = nullptr);

  const std::shared_ptr<MessageViewModel>& message() const { return message_; }
  // A non-null row refills the cell.
  void setMessage(std::shared_ptr<MessageViewModel> message);

  ImageView* iconImageView() const { return iconImageView_; }
  Label* nicknameLable() const { return nicknameLable_; }
  NMUILabel* contentLable() const { return contentLable_; }
  Label* dateLable() const { return dateLable_; }
  ImageView* topicImageView() const { return topicImageView_; }
  NMUILabel* topicContent() const { return topicContent_; }

 private:
  std::shared_ptr<MessageViewModel> message_;
  ImageView* iconImageView_ = nullptr;
  Label* nicknameLable_ = nullptr;
  NMUILabel* contentLable_ = nullptr;
  Label* dateLable_ = nullptr;
  ImageView* topicImageView_ = nullptr;
  NMUILabel* topicContent_ = nullptr;
};

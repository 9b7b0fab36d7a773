#pragma once

#include "Platform/UI/TableViewCell.h"

#include <functional>

class Button;

// The row of a post without comments: a picture and an invitation to write the first one. The whole
// row is one button; a tap calls tapActionBlock (the detail screen opens the comment input).
class CommentsNoneTableViewCell : public TableViewCell {
  Q_OBJECT
 public:
  static constexpr auto kIdentifier = "CommentsNoneTableViewCell";

  explicit CommentsNoneTableViewCell(QWidget* parent = nullptr);

  void setTapActionBlock(std::function<void()> block) { tapActionBlock_ = std::move(block); }
  Button* bgButton() const { return bgButton_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  std::function<void()> tapActionBlock_;
  Button* bgButton_ = nullptr;
};

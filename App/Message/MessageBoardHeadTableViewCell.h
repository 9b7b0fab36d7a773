#pragma once

#include "Platform/UI/TableViewCell.h"

#include <functional>

class Button;

// The header of a list of board entries (the star's home page): "留言板" with the write-message
// button, and a line under it while showBottomLine.
class MessageBoardHeadTableViewCell : public TableViewCell {
  Q_OBJECT
 public:
  static constexpr auto kIdentifier = "MessageBoardHeadTableViewCell";
  static constexpr int kHeight = 44;

  explicit MessageBoardHeadTableViewCell(QWidget* parent = nullptr);

  bool showBottomLine() const { return showBottomLine_; }
  void setShowBottomLine(bool show);
  void setTapMessageActionBlock(std::function<void()> block) { tapMessageActionBlock_ = std::move(block); }

  Button* messageButton() const { return messageButton_; }
  QWidget* lineView() const { return lineView_; }

 private:
  bool showBottomLine_ = false;
  std::function<void()> tapMessageActionBlock_;
  Button* messageButton_ = nullptr;
  QWidget* lineView_ = nullptr;
};

#pragma once

#include "Platform/UI/TableViewCell.h"

#include <functional>

class Button;

// The heading of a welfare activity's discussion, with the button to its topic; the line under it
// shows only while post rows follow.
class WelfareCommentHeadTableViewCell : public TableViewCell {
  Q_OBJECT
 public:
  static constexpr auto kIdentifier = "WelfareCommentHeadTableViewCell";
  static constexpr int kHeight = 46;

  explicit WelfareCommentHeadTableViewCell(QWidget* parent = nullptr);

  bool hasData() const { return hasData_; }
  void setHasData(bool hasData);
  std::function<void()> discussActionBlock() const { return discussActionBlock_; }
  void setDiscussActionBlock(std::function<void()> block) { discussActionBlock_ = std::move(block); }

  Button* discussButton() const { return discussButton_; }
  QWidget* lineView() const { return lineView_; }

 private:
  bool hasData_ = false;
  std::function<void()> discussActionBlock_;
  Button* discussButton_ = nullptr;
  QWidget* lineView_ = nullptr;
};

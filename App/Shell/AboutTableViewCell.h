#pragma once

#include "Platform/UI/TableViewCell.h"

class Label;

// The about screen's agreement row: a title on the left and a chevron on the right.
class AboutTableViewCell : public TableViewCell {
  Q_OBJECT
 public:
  static constexpr auto kIdentifier = "AboutTableViewCell";

  explicit AboutTableViewCell(QWidget* parent = nullptr);

  // Spelled as the screen has always spelled it.
  Label* titleLable() const { return titleLable_; }

 private:
  Label* titleLable_ = nullptr;
};

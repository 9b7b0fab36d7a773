#pragma once

#include "App/Account/MineMenuTableViewCell.h"

// A menu row of the Me tab that opens a new group: a 10-point grey band above the row (55 points
// in all). Its separator line is shown; the screen leaves it as it is.
class LineTypeTableViewCell : public MineMenuTableViewCell {
  Q_OBJECT
 public:
  static constexpr auto kIdentifier = "LineTypeTableViewCell";
  static constexpr int kGroupGap = 10;

  explicit LineTypeTableViewCell(QWidget* parent = nullptr);
};

#pragma once

#include "App/Account/MineMenuTableViewCell.h"

// A menu row of the Me tab that follows the row above it directly (45 points); the screen shows
// or hides its separator line row by row.
class NoneLineTypeTableViewCell : public MineMenuTableViewCell {
  Q_OBJECT
 public:
  static constexpr auto kIdentifier = "NoneLineTypeTableViewCell";

  explicit NoneLineTypeTableViewCell(QWidget* parent = nullptr);
};

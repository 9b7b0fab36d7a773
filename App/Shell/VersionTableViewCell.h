#pragma once

#include "Platform/UI/TableViewCell.h"

// The about screen's version row. Its texts are fixed: the cell sets them itself and nobody
// changes them.
class VersionTableViewCell : public TableViewCell {
  Q_OBJECT
 public:
  static constexpr auto kIdentifier = "VersionTableViewCell";
  static constexpr auto kTitle = "版本号";
  static constexpr auto kVersionText = "V1.0.0";

  explicit VersionTableViewCell(QWidget* parent = nullptr);
};

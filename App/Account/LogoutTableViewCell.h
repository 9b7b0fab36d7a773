#pragma once

#include "Platform/UI/TableViewCell.h"

// The Me tab's last row for a logged-in user: "退出登录" under a grey band. A tap asks first.
class LogoutTableViewCell : public TableViewCell {
  Q_OBJECT
 public:
  static constexpr auto kIdentifier = "LogoutTableViewCell";

  explicit LogoutTableViewCell(QWidget* parent = nullptr);
};

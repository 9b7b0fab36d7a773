#pragma once

#include "Platform/UI/TableViewCell.h"

class ImageView;

// The Me tab's first row while nobody is logged in (or the profile is not completed): the
// default avatar and the prompt to log in or register. A tap goes through the login gate.
class LoginTableViewCell : public TableViewCell {
  Q_OBJECT
 public:
  static constexpr auto kIdentifier = "LoginTableViewCell";

  explicit LoginTableViewCell(QWidget* parent = nullptr);

  ImageView* avatarImageView() const { return avatarImageView_; }

 private:
  ImageView* avatarImageView_ = nullptr;
};

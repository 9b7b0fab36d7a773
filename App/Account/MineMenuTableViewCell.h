#pragma once

#include "Platform/UI/TableViewCell.h"

class ImageView;
class Label;

// A menu row of the Me tab: icon, title, a chevron, the unread dot and a separator line at the
// bottom. The two menu kinds (NoneLineTypeTableViewCell, LineTypeTableViewCell) share this
// interface and differ only in their look.
class MineMenuTableViewCell : public TableViewCell {
  Q_OBJECT
 public:
  // How tall the grey band above the row is: 0 for a row that follows another one directly.
  MineMenuTableViewCell(const QString& reuseIdentifier, int topGap, QWidget* parent = nullptr);

  ImageView* iconImage() const { return iconImage_; }
  Label* titleLabel() const { return titleLabel_; }
  QWidget* lineView() const { return lineView_; }
  // The unread dot: hidden exactly while showUnreadMessageSign is false.
  QWidget* messageImageView() const { return messageImageView_; }

  bool showUnreadMessageSign() const { return showUnreadMessageSign_; }
  void setShowUnreadMessageSign(bool show);

  static constexpr int kUnreadDotSize = 8;

 private:
  ImageView* iconImage_ = nullptr;
  Label* titleLabel_ = nullptr;
  QWidget* lineView_ = nullptr;
  QWidget* messageImageView_ = nullptr;
  bool showUnreadMessageSign_ = false;
};

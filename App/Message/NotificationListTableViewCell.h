#pragma once

#include "Platform/UI/TableViewCell.h"

#include <memory>

class ImageView;
class Label;
class NotificationViewModel;

// One notice: its icon, title, the status text (in "#42B8FF") running straight into the notice's
// text, wrapping, and its time.
class NotificationListTableViewCell : public TableViewCell {
  Q_OBJECT
 public:
  static constexpr auto kIdentifier = "NotificationListTableViewCell";
  static constexpr auto kStatusColor = "#42B8FF";

  explicit NotificationListTableViewCell(QWidget* parent = nullptr);

  const std::shared_ptr<NotificationViewModel>& notice() const { return notice_; }
  // A non-null row refills the cell.
  void setNotice(std::shared_ptr<NotificationViewModel> notice);

  ImageView* iconImageView() const { return iconImageView_; }
  Label* titleLable() const { return titleLable_; }
  Label* contentLable() const { return contentLable_; }
  Label* dateLable() const { return dateLable_; }

 private:
  std::shared_ptr<NotificationViewModel> notice_;
  ImageView* iconImageView_ = nullptr;
  Label* titleLable_ = nullptr;
  Label* contentLable_ = nullptr;
  Label* dateLable_ = nullptr;
};

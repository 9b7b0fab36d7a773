#pragma once

#include "Platform/UI/TableViewCell.h"

#include <memory>

class ImageView;
class Label;
class LoginNetRespondBean;

// One winner in the welfare detail's list of winners: avatar, nickname and the day of the draw
// ("yyyy-MM-dd" in the device's time zone).
class WelfareWinnerTableViewCell : public TableViewCell {
  Q_OBJECT
 public:
  static constexpr auto kIdentifier = "WelfareWinnerTableViewCell";
  static constexpr int kHeight = 58;

  explicit WelfareWinnerTableViewCell(QWidget* parent = nullptr);

  const std::shared_ptr<LoginNetRespondBean>& personNetRespondBean() const { return personNetRespondBean_; }
  void setPersonNetRespondBean(std::shared_ptr<LoginNetRespondBean> person);
  // Seconds since 1970.
  qint64 lotteryTime() const { return lotteryTime_; }
  void setLotteryTime(qint64 lotteryTime);

  ImageView* avatarImageView() const { return avatarImageView_; }
  Label* nicknameLabel() const { return nicknameLabel_; }
  Label* timeLabel() const { return timeLabel_; }

 private:
  std::shared_ptr<LoginNetRespondBean> personNetRespondBean_;
  qint64 lotteryTime_ = 0;
  ImageView* avatarImageView_ = nullptr;
  Label* nicknameLabel_ = nullptr;
  Label* timeLabel_ = nullptr;
};

/*
 * Builds one row of picture, name and date in the constructor, then lets two independent setters
 * fill it. The list that dequeues the cell sets the person and the draw time together for every
 * row it shows, so a reused cell takes on its new winner without being rebuilt.
 */
#include "App/Welfare/WelfareWinnerTableViewCell.h"

#include "CoreLib/Models/LoginNetRespondBean.h"
#include "Platform/UI/Font.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Layer.h"
#include "Platform/UI/View.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QUrl>

namespace {
constexpr int kWinnerAvatarSize = 38;
}  // namespace

WelfareWinnerTableViewCell::WelfareWinnerTableViewCell(QWidget* parent)
    : TableViewCell(QString::fromLatin1(kIdentifier), parent) {
  avatarImageView_ = new ImageView;
  avatarImageView_->setFixedSize(kWinnerAvatarSize, kWinnerAvatarSize);
  avatarImageView_->setContentMode(ViewContentModeScaleAspectFill);
  View::setBackgroundColor(avatarImageView_, QColor(0xE5, 0xE5, 0xE5));
  // Half the side, 38 / 2.0 = 19, makes the square a circle; the masking below is what cuts the
  // picture to it.
  View::layer(avatarImageView_)->setCornerRadius(kWinnerAvatarSize / 2.0);
  View::layer(avatarImageView_)->setMasksToBounds(true);
  nicknameLabel_ = new Label;
  nicknameLabel_->setFont(Font::system(15));
  nicknameLabel_->setTextColor(QColor(0x34, 0x34, 0x34));
  timeLabel_ = new Label;
  timeLabel_->setFont(Font::system(13));
  timeLabel_->setTextColor(QColor(0x8D, 0x8D, 0x8D));
  auto* row = new QHBoxLayout(contentView());
  row->setContentsMargins(15, 0, 15, 0);
  row->setSpacing(10);
  row->addWidget(avatarImageView_);
  // The stretch of 1 gives the name all spare width, which keeps the date at the right edge.
  row->addWidget(nicknameLabel_, 1);
  row->addWidget(timeLabel_);
  contentView()->setFixedHeight(kHeight);
}

void WelfareWinnerTableViewCell::setPersonNetRespondBean(std::shared_ptr<LoginNetRespondBean> person) {
  personNetRespondBean_ = std::move(person);
  // A null person is stored too, but the picture and name stay as they were.
  if (!personNetRespondBean_) return;
  avatarImageView_->setImageWithURL(QUrl(personNetRespondBean_->userIcon()));
  nicknameLabel_->setText(personNetRespondBean_->nickname());
}

void WelfareWinnerTableViewCell::setLotteryTime(qint64 lotteryTime) {
  lotteryTime_ = lotteryTime;
  timeLabel_->setText(QDateTime::fromSecsSinceEpoch(lotteryTime).toString(QStringLiteral("yyyy-MM-dd")));
}

/*
 * Builds the row for one notice and refills it whenever a notice is set. The constructor creates
 * four widgets and nests them in layouts: the icon on the left, and beside it a line with title
 * and time above the wrapping text. Setting a notice later changes only their contents, so one
 * cell can show one notice after another.
 */
#include "App/Message/NotificationListTableViewCell.h"

#include "CoreLib/Utils/HexConvert.h"
#include "CoreLib/ViewModels/NotificationViewModel.h"
#include "Platform/UI/AttributedString.h"
#include "Platform/UI/Font.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Layer.h"
#include "Platform/UI/View.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
constexpr int kNoticeIconSize = 40;
}  // namespace

NotificationListTableViewCell::NotificationListTableViewCell(QWidget* parent)
    : TableViewCell(QString::fromLatin1(kIdentifier), parent) {
  iconImageView_ = new ImageView;
  iconImageView_->setFixedSize(kNoticeIconSize, kNoticeIconSize);
  iconImageView_->setContentMode(ViewContentModeScaleAspectFill);
  View::layer(iconImageView_)->setCornerRadius(6);
  // Clipping goes with the radius: an aspect-fill picture can overflow the square and would
  // otherwise draw over the rounded corners.
  View::layer(iconImageView_)->setMasksToBounds(true);
  View::setBackgroundColor(iconImageView_, QColor(0xE5, 0xE5, 0xE5));
  titleLable_ = new Label;
  titleLable_->setFont(Font::system(15, QFont::Medium));
  titleLable_->setTextColor(QColor(0x34, 0x34, 0x34));
  contentLable_ = new Label;
  contentLable_->setNumberOfLines(0);
  contentLable_->setFont(Font::system(14));
  contentLable_->setTextColor(QColor(0x55, 0x55, 0x55));
  dateLable_ = new Label;
  dateLable_->setFont(Font::system(11));
  dateLable_->setTextColor(QColor(0x99, 0x99, 0x99));

  auto* titleLine = new QHBoxLayout;
  titleLine->addWidget(titleLable_, 1);
  titleLine->addWidget(dateLable_);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(4);
  texts->addLayout(titleLine);
  texts->addWidget(contentLable_);
  auto* row = new QHBoxLayout(contentView());
  row->setContentsMargins(15, 12, 15, 12);
  row->setSpacing(10);
  row->addWidget(iconImageView_, 0, Qt::AlignTop);
  row->addLayout(texts, 1);
  setShowsSeparator(true);
}

void NotificationListTableViewCell::setNotice(std::shared_ptr<NotificationViewModel> notice) {
  // A null notice leaves the former contents on screen.
  if (!notice) return;
  notice_ = std::move(notice);
  const NotificationViewModel& row = *notice_;
  titleLable_->setText(row.title());
  AttributedString text(row.status() + row.text());
  // The colour covers just the status's own length from position 0: status "New" before text
  // "hello" colours characters 0 to 2.
  if (!row.status().isEmpty()) {
    AttributedString::Attributes status;
    status.foregroundColor = HexConvert::colorFromHexString(QString::fromLatin1(kStatusColor));
    text.addAttributes(status, 0, int(row.status().size()));
  }
  contentLable_->setAttributedText(text);
  dateLable_->setText(row.publishTime());
  iconImageView_->setImageWithURL(QUrl(row.iconUrl()));
  contentLable_->updateGeometry();
  // New text can change the wrapped height, so cached sizes are dropped and the layout runs now,
  // not at a later event.
  contentView()->layout()->invalidate();
  contentView()->layout()->activate();
}

#include "App/Message/MessageListTableViewCell.h"

#include "App/Detail/CommentsTableViewCell.h"
#include "CoreLib/Models/LoginNetRespondBean.h"
#include "CoreLib/Utils/HexConvert.h"
#include "CoreLib/Utils/isEmpty.h"
#include "CoreLib/ViewModels/MessageViewModel.h"
#include "Platform/UI/AttributedString.h"
#include "Platform/UI/Font.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Layer.h"
#include "Platform/UI/NMUILabel.h"
#include "Platform/UI/View.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
constexpr int kMessageAvatarSize = 36;
constexpr int kMessagePostSize = 60;
}  // namespace

MessageListTableViewCell::MessageListTableViewCell(QWidget* parent)
    : TableViewCell(QString::fromLatin1(kIdentifier), parent) {
  iconImageView_ = new ImageView;
  iconImageView_->setFixedSize(kMessageAvatarSize, kMessageAvatarSize);
  iconImageView_->setContentMode(ViewContentModeScaleAspectFill);
  View::layer(iconImageView_)->setCornerRadius(kMessageAvatarSize / 2.0);
  View::layer(iconImageView_)->setMasksToBounds(true);
  nicknameLable_ = new Label;
  nicknameLable_->setFont(Font::system(14, QFont::Medium));
  nicknameLable_->setTextColor(QColor(0x34, 0x34, 0x34));
  dateLable_ = new Label;
  dateLable_->setFont(Font::system(11));
  dateLable_->setTextColor(QColor(0x99, 0x99, 0x99));
  contentLable_ = new NMUILabel;
  contentLable_->setVerticalAlignment(0);
  contentLable_->setNumberOfLines(0);
  contentLable_->setFont(Font::system(14));
  contentLable_->setTextColor(QColor(0x34, 0x34, 0x34));
  topicImageView_ = new ImageView;
  topicImageView_->setFixedSize(kMessagePostSize, kMessagePostSize);
  topicImageView_->setContentMode(ViewContentModeScaleAspectFill);
  View::layer(topicImageView_)->setMasksToBounds(true);
  topicContent_ = new NMUILabel;
  topicContent_->setVerticalAlignment(0);
  topicContent_->setNumberOfLines(3);
  topicContent_->setFont(Font::system(12));
  topicContent_->setTextColor(QColor(0x77, 0x77, 0x77));
  topicContent_->setFixedSize(kMessagePostSize, kMessagePostSize);
  View::setBackgroundColor(topicContent_, QColor(0xF2, 0xF2, 0xF2));

  auto* texts = new QVBoxLayout;
  texts->setSpacing(4);
  texts->addWidget(nicknameLable_);
  texts->addWidget(contentLable_);
  texts->addWidget(dateLable_);
  auto* post = new QVBoxLayout;
  post->setContentsMargins(0, 0, 0, 0);
  post->addWidget(topicImageView_);
  post->addWidget(topicContent_);
  post->addStretch(1);
  auto* row = new QHBoxLayout(contentView());
  row->setContentsMargins(15, 12, 15, 12);
  row->setSpacing(10);
  row->addWidget(iconImageView_, 0, Qt::AlignTop);
  row->addLayout(texts, 1);
  row->addLayout(post);
  setShowsSeparator(true);
}

void MessageListTableViewCell::setMessage(std::shared_ptr<MessageViewModel> message) {
  if (!message) return;
  message_ = std::move(message);
  const MessageViewModel& row = *message_;
  const auto& publisher = row.publisher();
  nicknameLable_->setText(publisher ? publisher->nickname() : QString());
  AttributedString text(row.status() + row.commentContent());
  if (!row.status().isEmpty()) {
    AttributedString::Attributes status;
    status.foregroundColor = HexConvert::colorFromHexString(QString::fromLatin1(kStatusColor));
    text.addAttributes(status, 0, int(row.status().size()));
  }
  contentLable_->setAttributedText(text);
  dateLable_->setText(row.commentPublishTime());
  const bool withoutPicture = isEmpty::isEmpty(row.postsImageUrl());
  topicImageView_->setHidden(withoutPicture);
  topicContent_->setHidden(!withoutPicture);
  if (withoutPicture)
    topicContent_->setText(row.postsContent());
  else
    topicImageView_->setImageWithURL(QUrl(row.postsImageUrl()));
  iconImageView_->setImageWithURL(
      QUrl(publisher ? publisher->userIcon() : QString()),
      Image::imageNamed(QString::fromLatin1(CommentsTableViewCell::kDefaultAvatarImage)).toImage());
  contentLable_->updateGeometry();
  contentView()->layout()->invalidate();
  contentView()->layout()->activate();
}

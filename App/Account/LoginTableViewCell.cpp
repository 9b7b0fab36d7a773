/*
 * Builds a fixed row from left to right: a round avatar, two centred lines of text and a chevron.
 * All the work happens in the constructor; afterwards only the avatar can be reached through the
 * class's own interface.
 */
#include "App/Account/LoginTableViewCell.h"

#include "Platform/UI/Font.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Layer.h"
#include "Platform/UI/View.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
constexpr int kLoginAvatarSize = 66;
}  // namespace

LoginTableViewCell::LoginTableViewCell(QWidget* parent) : TableViewCell(QString::fromLatin1(kIdentifier), parent) {
  setShowsSeparator(false);
  View::setBackgroundColor(contentView(), Qt::white);

  avatarImageView_ = new ImageView;
  avatarImageView_->setFixedSize(kLoginAvatarSize, kLoginAvatarSize);
  avatarImageView_->setContentMode(ViewContentModeScaleAspectFill);
  avatarImageView_->setImage(Image::imageNamed(QStringLiteral("mine_default_avator.png")));
  // Half of the 66-point side gives a radius of 33, which turns the square into a circle; the mask
  // then clips the picture to it.
  View::layer(avatarImageView_)->setCornerRadius(kLoginAvatarSize / 2.0);
  View::layer(avatarImageView_)->setMasksToBounds(true);

  auto* prompt = new Label(QStringLiteral("登录 / 注册"));
  prompt->setFont(Font::system(17, QFont::Medium));
  prompt->setTextColor(QColor(0x33, 0x33, 0x33));
  auto* hint = new Label(QStringLiteral("登录后可以和澜星们一起互动"));
  hint->setFont(Font::system(13));
  hint->setTextColor(QColor(0x99, 0x99, 0x99));
  auto* texts = new QVBoxLayout;
  texts->setSpacing(6);
  // Equal stretches above and below keep the two lines together at the middle of the row's height.
  texts->addStretch(1);
  texts->addWidget(prompt);
  texts->addWidget(hint);
  texts->addStretch(1);

  auto* chevron = new Label(QStringLiteral("›"));
  chevron->setFont(Font::system(22));
  chevron->setTextColor(QColor(0xC7, 0xC7, 0xCC));

  // The layout is installed on the content view, so widgets made without a parent become its
  // children when added.
  auto* row = new QHBoxLayout(contentView());
  row->setContentsMargins(15, 0, 15, 0);
  row->setSpacing(17);
  row->addWidget(avatarImageView_);
  // Only the texts stretch, which pushes the chevron to the right edge.
  row->addLayout(texts, 1);
  row->addWidget(chevron);
}

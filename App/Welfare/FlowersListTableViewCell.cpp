/*
 * Draws one row of the flower ranking from two independent inputs. setRank decides everything that
 * depends on the place, namely the number, its colour, the mark and the ring, while setGiveFlower
 * fills in the giver's picture, name, badge and flower count. The constructor builds the widgets
 * and ends with a call of setRank, so the cell has a defined look before either input arrives.
 */
#include "App/Welfare/FlowersListTableViewCell.h"

#include "CoreLib/Models/GiveFlower.h"
#include "CoreLib/Models/LoginNetRespondBean.h"
#include "CoreLib/Utils/HexConvert.h"
#include "CoreLib/Utils/NMImageHelper.h"
#include "Platform/UI/Font.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Layer.h"
#include "Platform/UI/View.h"
#include "Platform/UI/XibConfiguration.h"

#include <QBoxLayout>
#include <QUrl>

QColor FlowersListTableViewCell::firstRankColor() { return HexConvert::colorFromHexString(QStringLiteral("#FFDE27")); }
QColor FlowersListTableViewCell::otherRankColor() { return HexConvert::colorFromHexString(QStringLiteral("#97989B")); }

FlowersListTableViewCell::FlowersListTableViewCell(QWidget* parent)
    : TableViewCell(QString::fromLatin1(kIdentifier), parent) {
  setSelectionStyle(TableViewCellSelectionStyleNone);
  rankingLabel_ = new Label;
  rankingLabel_->setFont(Font::system(18, QFont::Bold));
  rankingLabel_->setAlignment(Qt::AlignCenter);
  // A fixed width keeps the avatars in line whether the rank has one digit or more.
  rankingLabel_->setFixedWidth(36);

  // The avatar with the first place's mark over its top left corner.
  auto* avatarBox = new QWidget;
  // The box is 58 points a side and the 50-point avatar sits at (8, 8), which leaves a strip at
  // the top and left for the mark to stick out.
  avatarBox->setFixedSize(kAvatarSize + 8, kAvatarSize + 8);
  avatarImageView_ = new ImageView(avatarBox);
  avatarImageView_->setGeometry(8, 8, kAvatarSize, kAvatarSize);
  avatarImageView_->setContentMode(ViewContentModeScaleAspectFill);
  // Half the avatar's side, 25 points, turns the square into a circle; masking cuts off what the
  // aspect-fill mode leaves outside.
  View::layer(avatarImageView_)->setCornerRadius(kAvatarSize / 2.0);
  View::layer(avatarImageView_)->setMasksToBounds(true);
  // Created after the avatar under the same parent, so Qt stacks it on top.
  rankFirstImageView_ = new ImageView(avatarBox);
  rankFirstImageView_->setImage(Image::imageNamed(QStringLiteral("flowers_rank_first.png")));
  rankFirstImageView_->setContentMode(ViewContentModeScaleAspectFit);
  rankFirstImageView_->setGeometry(0, 0, 24, 20);

  nicknameLabel_ = new Label;
  nicknameLabel_->setFont(Font::system(15));
  nicknameLabel_->setTextColor(HexConvert::colorFromHexString(QStringLiteral("#343434")));
  honoraryTitleImageView_ = new ImageView;
  honoraryTitleImageView_->setFixedSize(48, 18);
  honoraryTitleImageView_->setContentMode(ViewContentModeScaleAspectFit);
  flowersLable_ = new Label;
  flowersLable_->setFont(Font::system(13));
  flowersLable_->setTextColor(HexConvert::colorFromHexString(QStringLiteral("#FF6C8F")));

  auto* nameRow = new QHBoxLayout;
  nameRow->setSpacing(6);
  nameRow->addWidget(nicknameLabel_, 0);
  nameRow->addWidget(honoraryTitleImageView_);
  nameRow->addStretch(1);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(6);
  texts->addStretch(1);
  texts->addLayout(nameRow);
  texts->addWidget(flowersLable_);
  texts->addStretch(1);
  auto* row = new QHBoxLayout(contentView());
  row->setContentsMargins(8, 0, 15, 0);
  row->setSpacing(8);
  row->addWidget(rankingLabel_);
  row->addWidget(avatarBox);
  row->addLayout(texts, 1);
  // Rank 0 gives the plain look: grey number, no mark and no ring. It has to come after the
  // widgets are created, as setRank uses them without null tests.
  setRank(0);
}

void FlowersListTableViewCell::setRank(qint64 rank) {
  rank_ = rank;
  // Each property below is written for both cases, so going from rank 1 to rank 5 also takes away
  // the gold, the mark and the ring.
  const bool first = rank == 1;
  rankingLabel_->setText(QString::number(rank));
  rankingLabel_->setTextColor(first ? firstRankColor() : otherRankColor());
  rankFirstImageView_->setHidden(!first);
  View::layer(avatarImageView_)->setBorderWidth(first ? kFirstBorderWidth : 0);
  // For the other ranks the border width is 0, so the white is not seen.
  XibConfiguration::setBorderUIColor(avatarImageView_, first ? firstRankColor() : QColor(Qt::white));
}

void FlowersListTableViewCell::setGiveFlower(std::shared_ptr<GiveFlower> giveFlower) {
  if (!giveFlower) return;
  giveFlower_ = std::move(giveFlower);
  // Read through the member because the parameter was emptied by the move above.
  const auto& giver = giveFlower_->giverInfo();
  // An entry without giver info still gets a full row: an empty picture address, an empty name and
  // the badge image for level 0.
  avatarImageView_->setImageWithURL(QUrl(giver ? giver->userIcon() : QString()));
  nicknameLabel_->setText(giver ? giver->nickname() : QString());
  honoraryTitleImageView_->setImage(Image::imageNamed(NMImageHelper::honoraryImageFile(giver ? giver->level() : 0)));
  // With 12 flowers this week the label reads "本周送花12朵".
  flowersLable_->setText(QStringLiteral("本周送花%1朵").arg(giveFlower_->flowerNumberThisWeek()));
}

// Stops a pending avatar from appearing beside the next giver.
void FlowersListTableViewCell::prepareForReuse() { avatarImageView_->cancelCurrentImageLoad(); }

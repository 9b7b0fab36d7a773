/*
 * Builds the avatar, name line and source line of a post's publisher once, in nested box layouts,
 * and fills them from a detail model on each bind. The two static helpers work out from the model
 * alone whether the post is the star's and which source text it shows. Binding applies their
 * answers to the badge, the name's colour and the source label. A tap on the avatar goes to the
 * host's block.
 */
#include "App/Detail/DetailPublisherHeaderView.h"

#include "App/Shell/AppLayerConstant.h"
#include "CoreLib/Models/LoginNetRespondBean.h"
#include "CoreLib/Models/Posts.h"
#include "CoreLib/Utils/HexConvert.h"
#include "CoreLib/Utils/NMImageHelper.h"
#include "CoreLib/ViewModels/DetailViewModel.h"
#include "Platform/UI/Font.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Layer.h"
#include "Platform/UI/TapGestureRecognizer.h"
#include "Platform/UI/View.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QUrl>
#include <QVBoxLayout>

DetailPublisherHeaderView::DetailPublisherHeaderView(QWidget* parent) : QWidget(parent) {
  avatarImageView_ = new ImageView;
  avatarImageView_->setFixedSize(kAvatarSize, kAvatarSize);
  avatarImageView_->setContentMode(ViewContentModeScaleAspectFill);
  // The disc shows while the picture loads.
  View::setBackgroundColor(avatarImageView_, QColor(0xD6, 0xEF, 0xFF));
  // Half the side turns the square into a disc; masksToBounds clips both the picture and the
  // background colour to it.
  View::layer(avatarImageView_)->setCornerRadius(kAvatarSize / 2.0);
  View::layer(avatarImageView_)->setMasksToBounds(true);
  View::setUserInteractionEnabled(avatarImageView_, true);
  auto* tap = new TapGestureRecognizer(avatarImageView_);
  // Null once the header is destroyed, so the tap handler never touches a dead view. The block is
  // also checked at the tap and may be set later.
  QPointer<DetailPublisherHeaderView> self(this);
  tap->addTarget([self](GestureRecognizer*) {
    if (self && self->tapAvatarBlock_) self->tapAvatarBlock_();
  });
  tap->attachTo(avatarImageView_);

  nicknameLabel_ = new Label;
  nicknameLabel_->setFont(Font::system(15, QFont::Medium));
  honoraryTitleImageView_ = new ImageView;
  honoraryTitleImageView_->setFixedSize(48, 18);
  honoraryTitleImageView_->setContentMode(ViewContentModeScaleAspectFit);
  auto* nameRow = new QHBoxLayout;
  nameRow->setContentsMargins(0, 0, 0, 0);
  nameRow->setSpacing(6);
  nameRow->addWidget(nicknameLabel_);
  nameRow->addWidget(honoraryTitleImageView_);
  // The stretch takes the spare width, so the badge stays right behind the nickname instead of
  // drifting to the far end. The line below does the same for the date.
  nameRow->addStretch(1);

  const QColor grey(0x99, 0x99, 0x99);
  souceLabel_ = new Label;
  souceLabel_->setFont(Font::system(12));
  souceLabel_->setTextColor(grey);
  dateLabel_ = new Label;
  dateLabel_->setFont(Font::system(12));
  dateLabel_->setTextColor(grey);
  auto* lineRow = new QHBoxLayout;
  lineRow->setContentsMargins(0, 0, 0, 0);
  lineRow->setSpacing(10);
  lineRow->addWidget(souceLabel_);
  lineRow->addWidget(dateLabel_);
  lineRow->addStretch(1);

  auto* texts = new QVBoxLayout;
  texts->setContentsMargins(0, 0, 0, 0);
  texts->setSpacing(4);
  texts->addLayout(nameRow);
  texts->addLayout(lineRow);

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(10);
  row->addWidget(avatarImageView_, 0, Qt::AlignTop);
  // Only the texts stretch; the avatar keeps its fixed size at the top.
  row->addLayout(texts, 1);
}

// False when the post or its publisher is missing, so such a post gets the ordinary colour and the
// badge by level.
bool DetailPublisherHeaderView::isStarPost(const DetailViewModel& model) {
  const auto& posts = model.posts();
  return posts && posts->publisher() && posts->publisher()->userId() == AppLayerConstant::STAR_ID_OF_MXY();
}

// Only news and star posts name a source; for other types the text is empty even if the model has
// one, and binding then hides the label.
QString DetailPublisherHeaderView::souceTextOf(const DetailViewModel& model) {
  const auto& posts = model.posts();
  if (!posts) return QString();
  const PostsTypeEnum type = posts->postsType();
  return type == PostsTypeEnumNews || type == PostsTypeEnumStar ? model.souce() : QString();
}

// A null model leaves the header as it was. Otherwise every text, colour and picture is set again,
// so a header can be bound repeatedly without keeping parts of the last post.
void DetailPublisherHeaderView::bindDetailViewModel(const std::shared_ptr<DetailViewModel>& model) {
  if (!model) return;
  const bool star = isStarPost(*model);
  // May be null: the level then counts as 0, and the avatar address and the nickname are empty.
  const auto& publisher = model->publisher();
  honoraryTitleImageName_ = star ? QString::fromLatin1(kStarBadgeImage)
                                 : NMImageHelper::honoraryImageFile(publisher ? publisher->level() : 0);
  honoraryTitleImageView_->setImage(Image::imageNamed(honoraryTitleImageName_));
  avatarImageView_->setImageWithURL(QUrl(publisher ? publisher->userIcon() : QString()));
  nicknameLabel_->setText(publisher ? publisher->nickname() : QString());
  nicknameLabel_->setTextColor(
      HexConvert::colorFromHexString(QString::fromLatin1(star ? kStarNicknameColor : kNicknameColor)));
  souceLabel_->setText(souceTextOf(*model));
  // No gap before the date where a post shows no source.
  souceLabel_->setVisible(!souceLabel_->text().isEmpty());
  dateLabel_->setText(model->date());
}

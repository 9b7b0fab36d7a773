/*
 * Lays out the 40-point head of a post once and refills it for each row. applyViewModel sets every
 * part it manages on each call, including the fallbacks for a missing post or publisher, so a
 * reused cell keeps nothing from the row before. The avatar, nickname and level come from the view
 * model's publisher, while the star is recognised by the id of the post's own publisher. The
 * report button's visibility is left to the owner, and the pinned band is a separate view that
 * this class only builds.
 */
#include "App/Widgets/DynamicPostHeaderView.h"

#include "App/Shell/AppLayerConstant.h"
#include "CoreLib/Models/LoginNetRespondBean.h"
#include "CoreLib/Models/Posts.h"
#include "CoreLib/Utils/NMImageHelper.h"
#include "CoreLib/ViewModels/DynamicDetailedlyViewModel.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Font.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Layer.h"
#include "Platform/UI/View.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

const QColor DynamicPostHeaderView::kStarNicknameColor(0x42, 0xB8, 0xFF);
const QColor DynamicPostHeaderView::kNicknameColor(0x34, 0x34, 0x34);

namespace {
const QColor kPostHeaderGrey(0x9B, 0x9B, 0x9B);
}  // namespace

DynamicPostHeaderView::DynamicPostHeaderView(QWidget* parent) : QWidget(parent) {
  setFixedHeight(kHeight);
  avatarImageView_ = new ImageView;
  avatarImageView_->setFixedSize(kHeight, kHeight);
  avatarImageView_->setContentMode(ViewContentModeScaleAspectFill);
  // Half of the 40-point side gives a radius of 20, which makes the square a circle; the mask
  // below clips the picture to it.
  View::layer(avatarImageView_)->setCornerRadius(kHeight / 2.0);
  View::layer(avatarImageView_)->setMasksToBounds(true);

  nicknameLable_ = new Label;
  nicknameLable_->setFont(Font::system(15, QFont::Medium));
  nicknameLable_->setTextColor(kNicknameColor);
  honoraryTitleImageView_ = new ImageView;
  honoraryTitleImageView_->setFixedSize(48, 18);
  honoraryTitleImageView_->setContentMode(ViewContentModeScaleAspectFit);
  dateLable_ = new Label;
  dateLable_->setFont(Font::system(12));
  dateLable_->setTextColor(kPostHeaderGrey);
  sourceLable_ = new Label;
  sourceLable_->setFont(Font::system(12));
  sourceLable_->setTextColor(kPostHeaderGrey);
  postSignImageView_ = new ImageView;
  postSignImageView_->setFixedSize(30, 15);
  postSignImageView_->setContentMode(ViewContentModeScaleAspectFit);
  postSignImageView_->setHidden(true);
  reportButton_ = new Button;
  reportButton_->setTitle(QStringLiteral("举报"));
  reportButton_->setTitleFont(Font::system(12));
  reportButton_->setTitleColor(kPostHeaderGrey);
  // As high as the whole header, so the area that takes taps is much larger than the 12-point
  // title.
  reportButton_->setFixedSize(36, kHeight);

  auto* nameRow = new QHBoxLayout;
  nameRow->setContentsMargins(0, 0, 0, 0);
  nameRow->setSpacing(5);
  nameRow->addWidget(nicknameLable_);
  nameRow->addWidget(honoraryTitleImageView_);
  nameRow->addStretch(1);
  auto* timeRow = new QHBoxLayout;
  timeRow->setContentsMargins(0, 0, 0, 0);
  timeRow->setSpacing(10);
  timeRow->addWidget(dateLable_);
  timeRow->addWidget(sourceLable_);
  timeRow->addStretch(1);
  auto* texts = new QVBoxLayout;
  texts->setContentsMargins(0, 0, 0, 0);
  texts->setSpacing(4);
  texts->addLayout(nameRow);
  texts->addLayout(timeRow);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(15, 0, 15, 0);
  row->setSpacing(10);
  row->addWidget(avatarImageView_);
  // The texts take all the spare width, which pushes the mark and the report button to the right
  // edge.
  row->addLayout(texts, 1);
  row->addWidget(postSignImageView_, 0, Qt::AlignTop);
  row->addWidget(reportButton_);
}

// The band is a child of the parent but joins none of its layouts, so it takes up no room there
// and has no useful geometry until the owner sets one. It starts hidden.
QWidget* DynamicPostHeaderView::makePinnedBand(QWidget* parent) {
  auto* band = new QWidget(parent);
  View::setBackgroundColor(band, QColor(0xFF, 0xF6, 0xE0));
  auto* label = new Label(QStringLiteral("置顶"));
  label->setFont(Font::system(13, QFont::Medium));
  label->setTextColor(QColor(0xFF, 0x9A, 0x2E));
  auto* row = new QHBoxLayout(band);
  row->setContentsMargins(15, 0, 15, 0);
  row->addWidget(label);
  row->addStretch(1);
  band->setHidden(true);
  return band;
}

void DynamicPostHeaderView::applyViewModel(const DynamicDetailedlyViewModel& viewModel) {
  const std::shared_ptr<Posts>& posts = viewModel.posts();
  // The star's answer wins over the featured mark.
  if (posts && posts->isMxyVisit()) {
    postSignImageView_->setImage(Image::imageNamed(QStringLiteral("reply_icon.png")));
    postSignImageView_->setHidden(false);
  } else if (posts && posts->isDistillate()) {
    postSignImageView_->setImage(Image::imageNamed(QStringLiteral("essence_icon.png")));
    postSignImageView_->setHidden(false);
  } else {
    postSignImageView_->setHidden(true);
  }

  const std::shared_ptr<LoginNetRespondBean>& publisher = viewModel.publisher();
  const QImage placeholder = Image::imageNamed(QStringLiteral("mine_default_avator.png")).toImage();
  const QString icon = publisher ? publisher->userIcon() : QString();
  if (icon.isEmpty()) {
    // Stops a load begun for an earlier row, whose picture could otherwise arrive late and replace
    // the placeholder.
    avatarImageView_->cancelCurrentImageLoad();
    avatarImageView_->setImage(placeholder);
  } else {
    avatarImageView_->setImageWithURL(QUrl(icon), placeholder);
  }
  // False when the post or its publisher is missing, so such a row gets the ordinary nickname
  // colour and a badge by level.
  const bool isStar = posts && posts->publisher() && posts->publisher()->userId() == AppLayerConstant::STAR_ID_OF_MXY();
  nicknameLable_->setText(publisher ? publisher->nickname() : QString());
  nicknameLable_->setTextColor(isStar ? kStarNicknameColor : kNicknameColor);
  // The star's badge bypasses the level; without a publisher the level counts as 0.
  honoraryTitleImageView_->setImage(
      Image::imageNamed(isStar ? QStringLiteral("honorary_icon_of_star.png")
                               : NMImageHelper::honoraryImageFile(publisher ? publisher->level() : 0)));

  // Only news and the star's posts name a source.
  const PostsTypeEnum postsType = posts ? posts->postsType() : PostsTypeEnumNews;
  const bool showsSource = postsType == PostsTypeEnumNews || postsType == PostsTypeEnumStar;
  // Other kinds of post get an empty text, which also wipes the source of the row before.
  sourceLable_->setText(showsSource ? viewModel.dynamicPostsSource() : QString());
  dateLable_->setText(viewModel.dynamicPostsTime());
}

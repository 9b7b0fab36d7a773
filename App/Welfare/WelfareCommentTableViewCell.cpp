/*
 * Shows one post of a discussion: its publisher, time and source above the text and pictures. The
 * head and the line are built here, while the text and pictures come from the inherited
 * PostTextLayout, which adds its part to the same column. setPosts stores the post and fills
 * everything through applyPosts; whatever alters the spacing ends in applySpaces, which makes the
 * row measure itself again.
 */
#include "App/Welfare/WelfareCommentTableViewCell.h"

#include "CoreLib/Models/LoginNetRespondBean.h"
#include "CoreLib/Models/Posts.h"
#include "CoreLib/Utils/NMImageHelper.h"
#include "CoreLib/Utils/ProjectHelper.h"
#include "Platform/UI/Font.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Layer.h"
#include "Platform/UI/View.h"

#include <QHBoxLayout>
#include <QSpacerItem>
#include <QUrl>
#include <QVBoxLayout>

namespace {
constexpr int kWelfareCommentAvatar = 36;
}  // namespace

WelfareCommentTableViewCell::WelfareCommentTableViewCell(QWidget* parent)
    : TableViewCell(QString::fromLatin1(kIdentifier), parent), PostTextLayout(0) {
  avatarImageView_ = new ImageView;
  avatarImageView_->setFixedSize(kWelfareCommentAvatar, kWelfareCommentAvatar);
  avatarImageView_->setContentMode(ViewContentModeScaleAspectFill);
  View::setBackgroundColor(avatarImageView_, QColor(0xE5, 0xE5, 0xE5));
  // Half the side, 18 of 36, makes the avatar a circle; the mask below cuts the picture to it.
  View::layer(avatarImageView_)->setCornerRadius(kWelfareCommentAvatar / 2.0);
  View::layer(avatarImageView_)->setMasksToBounds(true);
  nicknameLable_ = new Label;
  nicknameLable_->setFont(Font::system(14, QFont::Medium));
  nicknameLable_->setTextColor(QColor(0x34, 0x34, 0x34));
  honoraryTitleImageView_ = new ImageView;
  honoraryTitleImageView_->setContentMode(ViewContentModeScaleAspectFit);
  honoraryTitleImageView_->setFixedSize(32, 14);
  dateLable_ = new Label;
  dateLable_->setFont(Font::system(11));
  dateLable_->setTextColor(QColor(0x8D, 0x8D, 0x8D));
  sourceLable_ = new Label;
  sourceLable_->setFont(Font::system(11));
  sourceLable_->setTextColor(QColor(0x8D, 0x8D, 0x8D));
  auto* nameRow = new QHBoxLayout;
  nameRow->setSpacing(5);
  nameRow->addWidget(nicknameLable_);
  nameRow->addWidget(honoraryTitleImageView_);
  nameRow->addStretch(1);
  auto* timeRow = new QHBoxLayout;
  timeRow->setSpacing(8);
  timeRow->addWidget(dateLable_);
  timeRow->addWidget(sourceLable_);
  timeRow->addStretch(1);
  auto* names = new QVBoxLayout;
  names->setSpacing(3);
  names->addLayout(nameRow);
  names->addLayout(timeRow);
  auto* head = new QHBoxLayout;
  head->setContentsMargins(kSideMargin, 0, kSideMargin, 0);
  head->setSpacing(10);
  head->addWidget(avatarImageView_);
  head->addLayout(names, 1);

  lineView_ = new QWidget;
  lineView_->setFixedHeight(1);
  View::setBackgroundColor(lineView_, QColor(0xEE, 0xEE, 0xEE));

  column_ = new QVBoxLayout(contentView());
  column_->setContentsMargins(0, 12, 0, 0);
  column_->setSpacing(0);
  // Kept as a member because applySpaces resizes it later. The column owns it once addItem has
  // taken it.
  bottomSpacer_ = fixedSpace(collectionToBottomSpace_);
  column_->addLayout(head);
  // The order of these calls is the order on screen: head, text and pictures, bottom space, line.
  addPostTextTo(column_);
  column_->addItem(bottomSpacer_);
  column_->addLayout(insetRow(lineView_));

  // Looks up the post and the block at the tap, not now, so the tap reports the post shown at that
  // moment. It does nothing until both are set.
  picturesView()->setTapBlock([this](ImageView* imageView, int index, const QRectF& rect) {
    if (tapContentImageActionBlock_ && posts_) tapContentImageActionBlock_(imageView, posts_, index, rect);
  });
  applySpaces();
}

// A null post is ignored and the former one stays on show, so applyPosts can rely on posts_ being
// set.
void WelfareCommentTableViewCell::setPosts(std::shared_ptr<Posts> posts) {
  if (!posts) return;
  posts_ = std::move(posts);
  applyPosts();
}

void WelfareCommentTableViewCell::applyPosts() {
  const Posts& post = *posts_;
  const std::shared_ptr<LoginNetRespondBean>& publisher = post.publisher();
  if (publisher) {
    avatarImageView_->setImageWithURL(QUrl(publisher->userIcon()));
    nicknameLable_->setText(publisher->nickname());
    honoraryTitleImageView_->setImage(Image::imageNamed(NMImageHelper::honoraryImageFile(publisher->level())));
  } else {
    // A cell may have shown another post before. Its avatar load is cancelled first, or the
    // picture could still arrive after the image is cleared; the name and the title badge are
    // emptied as well.
    avatarImageView_->cancelCurrentImageLoad();
    avatarImageView_->setImage(QImage());
    nicknameLable_->setText(QString());
    honoraryTitleImageView_->setImage(QImage());
  }
  sourceLable_->setText(post.source());
  dateLable_->setText(ProjectHelper::formatTimeFromCurrentTimeInterval(post.time(), QStringLiteral("MM-dd HH:mm")));
  showPostText(post.content(), post.imageAlbumList());
  // Comes after showPostText, so that the spaces are worked out for the new content.
  applySpaces();
}

// The last row has no line and a bottom space of 16; the others have the line and 26. The new
// value reaches the screen only through applySpaces.
void WelfareCommentTableViewCell::setIsLast(bool isLast) {
  isLast_ = isLast;
  lineView_->setHidden(isLast);
  collectionToBottomSpace_ = isLast ? 16 : 26;
  applySpaces();
}

// Separate from the post: applyPosts changes the badge's image but not its visibility, so this
// choice outlasts a change of post.
void WelfareCommentTableViewCell::setShowHonoraryTitle(bool show) {
  showHonoraryTitle_ = show;
  honoraryTitleImageView_->setHidden(!show);
}

// QSpacerItem::changeSize does not make the layout recalculate, so the column is invalidated
// afterwards. The two updateGeometry calls then tell the layouts around the content view and the
// cell that the size hint may have changed.
void WelfareCommentTableViewCell::applySpaces() {
  applyPostTextSpace();
  bottomSpacer_->changeSize(0, qRound(collectionToBottomSpace_), QSizePolicy::Minimum, QSizePolicy::Fixed);
  column_->invalidate();
  contentView()->updateGeometry();
  updateGeometry();
}

/*
 * Lays out the head row of a comment list and refills it from two view models. The constructor
 * builds the widgets at their final sizes; later only texts, pictures, visibility and the badge's
 * x position change. The three setters can come in any order: the tip state shows or hides the
 * whole strip, the detail model fills it through updateTippers, and the list model gives the
 * total. The cell reads a model when it is set and does not listen to it, so a caller sets it
 * again to show new values.
 */
#include "App/Detail/CommentsHeadTableViewCell.h"

#include "CoreLib/Models/Posts.h"
#include "CoreLib/Models/TipInfo.h"
#include "CoreLib/ViewModels/CommentListViewModel.h"
#include "CoreLib/ViewModels/DetailViewModel.h"
#include "Platform/UI/Font.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Layer.h"
#include "Platform/UI/LayoutConstant.h"
#include "Platform/UI/View.h"

#include <QHBoxLayout>
#include <QUrl>

namespace {
constexpr int kTipperAvatarSize = 30;
// An avatar's 30 plus a gap of 3.
constexpr int kTipperAvatarStep = 33;
constexpr int kTipperFirstLeft = 27;
constexpr int kTipperCountEdge = 5;
constexpr int kTipperCountWidth = 30;
constexpr int kTipperCountHeight = 14;
// Room for the badge at its rightmost: it starts at 225 and is 5 + 30 + 5 = 40 wide, so the strip
// is 265. The 225 equals countLeftForTippers(6) and has to follow a change of the avatar step, the
// first left or kAvatarCount.
constexpr int kTipperStripWidth = 225 + 2 * kTipperCountEdge + kTipperCountWidth;
const QColor kTipperCountColor(0xFF, 0xB4, 0x00);
}  // namespace

// Gives the x just after the last avatar: 1 tipper gives 33 + 27 = 60, 6 give 198 + 27 = 225, and
// 9 also give 225, since the count is capped at the avatars there are. The sixth avatar ends at
// 192 + 30 = 222, so the usual gap of 3 remains.
qreal CommentsHeadTableViewCell::countLeftForTippers(qsizetype tippers) {
  if (tippers <= 0) return kCountLeftWithoutTippers;
  return kTipperAvatarStep * qMin<qsizetype>(tippers, kAvatarCount) + kTipperFirstLeft;
}

CommentsHeadTableViewCell::CommentsHeadTableViewCell(QWidget* parent)
    : TableViewCell(QString::fromLatin1(kIdentifier), parent) {
  auto* title = new Label(QStringLiteral("评论"));
  title->setFont(Font::system(15, QFont::Medium));
  title->setTextColor(QColor(0x34, 0x34, 0x34));
  commentsTotal_ = new Label;
  commentsTotal_->setFont(Font::system(13));
  commentsTotal_->setTextColor(QColor(0x99, 0x99, 0x99));
  commentsTotal_->setText(QStringLiteral("0"));

  // The strip: a coin, the avatars from the left, the count badge after the last avatar.
  awardView_ = new QWidget;
  awardView_->setObjectName(QStringLiteral("awardView"));
  awardView_->setFixedSize(kTipperStripWidth, kHeight);
  auto* coin = new ImageView(awardView_);
  coin->setImage(Image::imageNamed(QStringLiteral("comment_reward_h.png")));
  coin->setContentMode(ViewContentModeScaleAspectFit);
  coin->setGeometry(3, (kHeight - 20) / 2, 20, 20);
  for (int k = 0; k < kAvatarCount; ++k) {
    auto* avatar = new ImageView(awardView_);
    avatar->setContentMode(ViewContentModeScaleAspectFill);
    // The left edges fall at 27, 60, 93, 126, 159 and 192, clear of the coin, which ends at 23.
    avatar->setGeometry(kTipperFirstLeft + k * kTipperAvatarStep, (kHeight - kTipperAvatarSize) / 2,
                        kTipperAvatarSize, kTipperAvatarSize);
    View::layer(avatar)->setCornerRadius(kTipperAvatarSize / 2.0);
    View::layer(avatar)->setMasksToBounds(true);
    awardIconImageViews_.append(avatar);
  }
  const int countTop = (kHeight - kTipperCountHeight) / 2;
  leftEdgeView_ = new QWidget(awardView_);
  rightEdgeView_ = new QWidget(awardView_);
  awardCountLabel_ = new Label(awardView_);
  // The cast gives the list one element type; a Label* beside QWidget* would not compile here.
  for (QWidget* part : {leftEdgeView_, static_cast<QWidget*>(awardCountLabel_), rightEdgeView_})
    View::setBackgroundColor(part, kTipperCountColor);
  awardCountLabel_->setFont(Font::system(10, QFont::Medium));
  awardCountLabel_->setTextColor(Qt::white);
  awardCountLabel_->setAlignment(Qt::AlignHCenter);
  // One constant moves the three badge pieces together, so they always join without a gap.
  // countTop is captured by value because the callback outlives the constructor.
  toLeftAwardCounLayoutConstraint_ =
      new LayoutConstant(this, kCountLeftWithoutTippers, [this, countTop](qreal left) {
        const int x = qRound(left);
        leftEdgeView_->setGeometry(x, countTop, kTipperCountEdge, kTipperCountHeight);
        awardCountLabel_->setGeometry(x + kTipperCountEdge, countTop, kTipperCountWidth, kTipperCountHeight);
        rightEdgeView_->setGeometry(x + kTipperCountEdge + kTipperCountWidth, countTop, kTipperCountEdge,
                                    kTipperCountHeight);
      });
  // The first placement has to come before the masks, whose paths use the end pieces' sizes. Later
  // moves change only x, so the masks go on fitting.
  toLeftAwardCounLayoutConstraint_->apply();
  // The badge's ends curve: its outer corners round 5 wide by 7 high, made from the ends' bounds now.
  const QSizeF radii(5, 7);
  View::layer(leftEdgeView_)->setMask(Layer::roundedRectPath(QRectF(QPointF(), leftEdgeView_->size()),
                                                             RectCornerTopLeft | RectCornerBottomLeft, radii));
  View::layer(rightEdgeView_)
      ->setMask(Layer::roundedRectPath(QRectF(QPointF(), rightEdgeView_->size()),
                                       RectCornerTopRight | RectCornerBottomRight, radii));
  // The badge is hidden apart from the strip, so showing awardView_ does not bring it up; only
  // updateTippers does.
  for (QWidget* part : {leftEdgeView_, static_cast<QWidget*>(awardCountLabel_), rightEdgeView_}) part->setHidden(true);
  awardView_->setHidden(true);

  auto* row = new QHBoxLayout(contentView());
  row->setContentsMargins(15, 0, 10, 0);
  row->setSpacing(6);
  row->addWidget(title);
  row->addWidget(commentsTotal_);
  row->addStretch(1);
  row->addWidget(awardView_);
  contentView()->setFixedHeight(kHeight);
}

void CommentsHeadTableViewCell::setCommentBottomEnum(qint64 commentBottomEnum) {
  commentBottomEnum_ = commentBottomEnum;
  // Only visibility changes here. updateTippers fills the strip even while it is hidden, so it is
  // up to date when a later tip state shows it.
  if (commentBottomEnum == CommentBottomEnumNoReward)
    awardView_->setHidden(true);
  else if (commentBottomEnum == CommentBottomEnumReward || commentBottomEnum == CommentBottomEnumRewarded)
    awardView_->setHidden(false);
}

void CommentsHeadTableViewCell::setDetailViewModel(std::shared_ptr<DetailViewModel> detailViewModel) {
  detailViewModel_ = std::move(detailViewModel);
  updateTippers();
}

void CommentsHeadTableViewCell::setCommentListViewModel(std::shared_ptr<CommentListViewModel> commentListViewModel) {
  commentListViewModel_ = std::move(commentListViewModel);
  if (commentListViewModel_) commentsTotal_->setText(QString::number(commentListViewModel_->total()));
}

void CommentsHeadTableViewCell::updateTippers() {
  // A missing model, post or tip info ends as an empty list, so n is 0 and the badge is hidden.
  const std::shared_ptr<Posts> posts = detailViewModel_ ? detailViewModel_->posts() : nullptr;
  const QStringList tippers =
      posts && posts->tipInfo() ? posts->tipInfo()->latestTipPeople() : QStringList();
  const qsizetype n = tippers.size();
  for (ImageView* avatar : awardIconImageViews_) avatar->setHidden(false);
  toLeftAwardCounLayoutConstraint_->setConstant(countLeftForTippers(n));
  // Views after the n-th keep what they showed.
  for (qsizetype k = 0; k < qMin<qsizetype>(n, kAvatarCount); ++k)
    awardIconImageViews_.at(k)->setImageWithURL(QUrl(tippers.at(k)));
  // Strictly more than six: 6 tippers fill the avatars and show no badge, while 9 fill them with
  // the first six and show "+9", the whole count and not the 3 left over.
  const bool counted = n > kAvatarCount;
  if (counted) awardCountLabel_->setText(QStringLiteral("+%1").arg(n));
  for (QWidget* part : {leftEdgeView_, static_cast<QWidget*>(awardCountLabel_), rightEdgeView_})
    part->setHidden(!counted);
}

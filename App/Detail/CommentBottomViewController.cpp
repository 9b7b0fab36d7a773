/*
 * Builds the bar once, in viewDidLoad, and afterwards changes only its badge and its middle slot.
 * A comment total and a tip state can come in at any time: each setter stores its value first and
 * touches the widgets only once the view is loaded. viewDidLoad ends with the same two update
 * methods, so values set earlier still reach the screen. The buttons are null until then, so a
 * host has to load the view before it attaches actions to them.
 */
#include "App/Detail/CommentBottomViewController.h"

#include "Platform/UI/Button.h"
#include "Platform/UI/Font.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Layer.h"
#include "Platform/UI/View.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
constexpr int kCommentBottomButtonWidth = 50;
constexpr int kCommentBottomFieldHeight = 33;
const QColor kCommentBottomHairline(0xE5, 0xE5, 0xE5);

// An empty name leaves the button without a picture. The tip button relies on this, since
// updateViews picks its picture from the tip state.
Button* commentBottomIconButton(QWidget* parent, const QString& image) {
  auto* button = new Button(parent);
  button->setFixedSize(kCommentBottomButtonWidth, CommentBottomViewController::kBarHeight);
  if (!image.isEmpty()) button->setImage(Image::imageNamed(image));
  return button;
}
}  // namespace

CommentBottomViewController::CommentBottomViewController(QObject* parent) : ViewController(parent) {}

void CommentBottomViewController::viewDidLoad() {
  ViewController::viewDidLoad();
  QWidget* root = view();
  View::setBackgroundColor(root, Qt::white);
  // The extra 1 is the hairline on top: 1 + 49 = 50 leaves the row its full kBarHeight.
  root->setMinimumHeight(kBarHeight + 1);

  writeCommentButton_ = new Button;
  writeCommentButton_->setObjectName(QStringLiteral("writeCommentButton"));
  writeCommentButton_->setTitle(QStringLiteral("写评论..."));
  writeCommentButton_->setTitleColor(QColor(0x99, 0x99, 0x99));
  writeCommentButton_->setTitleFont(Font::system(14));
  writeCommentButton_->setFixedHeight(kCommentBottomFieldHeight);
  View::setBackgroundColor(writeCommentButton_, QColor(0xF2, 0xF2, 0xF2));
  // Half of 33 is 16.5, which makes both ends half circles; the radius has to follow the fixed
  // height.
  View::layer(writeCommentButton_)->setCornerRadius(kCommentBottomFieldHeight / 2.0);
  View::layer(writeCommentButton_)->setBorderWidth(0.5);
  View::layer(writeCommentButton_)->setBorderColor(QColor(0xDD, 0xDD, 0xDD));
  // The prompt reads like the start of a text field.
  writeCommentButton_->setContentHorizontalAlignment(ControlContentHorizontalAlignmentLeft);
  writeCommentButton_->setContentEdgeInsets(QMargins(kWriteCommentLeftInset, 0, 0, 0));

  // The comment view: the comments button with the count badge over its top right corner.
  commentView_ = new QWidget;
  commentView_->setObjectName(QStringLiteral("commentView"));
  commentView_->setFixedSize(kCommentBottomButtonWidth, kBarHeight);
  commentButton_ = commentBottomIconButton(commentView_, QStringLiteral("comment_bottom_comment.png"));
  commentButton_->setObjectName(QStringLiteral("commentButton"));
  commentTotalBGImageView_ = new ImageView(commentView_);
  commentTotalBGImageView_->setImage(Image::imageNamed(QStringLiteral("comment_total_bg.png")));
  commentTotalBGImageView_->setContentMode(ViewContentModeScaleToFill);
  // Inside the 50 by 49 slot this covers x 27 to 49 and y 7 to 23. The label below copies the
  // rectangle, so the number moves along with the picture.
  commentTotalBGImageView_->setGeometry(27, 7, 22, 16);
  commentTotalLabel_ = new Label(commentView_);
  commentTotalLabel_->setFont(Font::system(10, QFont::Medium));
  commentTotalLabel_->setTextColor(Qt::white);
  commentTotalLabel_->setAlignment(Qt::AlignHCenter);
  commentTotalLabel_->setGeometry(commentTotalBGImageView_->geometry());

  // The tip view: the tip button in the same slot.
  rewardView_ = new QWidget;
  rewardView_->setObjectName(QStringLiteral("rewardView"));
  rewardView_->setFixedSize(kCommentBottomButtonWidth, kBarHeight);
  rewardButton_ = commentBottomIconButton(rewardView_, QString());
  rewardButton_->setObjectName(QStringLiteral("rewardButton"));
  // Hidden from the start, so a tip state outside 0 to 2 that was set before loading leaves the
  // comment view showing.
  rewardView_->setHidden(true);

  shareButton_ = commentBottomIconButton(nullptr, QStringLiteral("comment_bottom_share.png"));
  shareButton_->setObjectName(QStringLiteral("shareButton"));

  auto* hairline = new QWidget;
  hairline->setFixedHeight(1);
  View::setBackgroundColor(hairline, kCommentBottomHairline);
  auto* row = new QHBoxLayout;
  row->setContentsMargins(10, 0, 5, 0);
  row->setSpacing(5);
  // Only this button stretches. At a width of 375 it gets 375 - 10 - 5 - 2 * 50 - 2 * 5 = 250. The
  // hidden slot view takes no room, and both slot views are 50 wide, so the button keeps its width
  // when they swap.
  row->addWidget(writeCommentButton_, 1, Qt::AlignVCenter);
  row->addWidget(commentView_);
  row->addWidget(rewardView_);
  row->addWidget(shareButton_);
  auto* column = new QVBoxLayout(root);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(hairline);
  // Adding the row to root's layout also gives the widgets made without a parent to root, which
  // then owns them.
  column->addLayout(row, 1);

  // The first update shows the values of this moment, as every later set does.
  updateCommentTotal();
  updateViews();
}

void CommentBottomViewController::setCommentTotal(qint64 commentTotal) {
  commentTotal_ = commentTotal;
  if (isViewLoaded()) updateCommentTotal();
}

void CommentBottomViewController::setCommentBottomEnum(qint64 commentBottomEnum) {
  commentBottomEnum_ = commentBottomEnum;
  if (isViewLoaded()) updateViews();
}

void CommentBottomViewController::updateCommentTotal() {
  commentTotalLabel_->setText(QString::number(commentTotal_));
  // The badge lies over the button, never under it.
  commentButton_->lower();
  // Picture and label are siblings, so both need hiding; hiding one alone would leave a bare
  // number or an empty badge.
  const bool hidden = commentTotal_ == 0;
  commentTotalBGImageView_->setHidden(hidden);
  commentTotalLabel_->setHidden(hidden);
}

void CommentBottomViewController::updateViews() {
  switch (commentBottomEnum_) {
    case CommentBottomEnumNoReward:
      commentView_->setHidden(false);
      rewardView_->setHidden(true);
      break;
    case CommentBottomEnumReward:
    case CommentBottomEnumRewarded: {
      commentView_->setHidden(true);
      rewardView_->setHidden(false);
      const QPixmap picture = Image::imageNamed(QString::fromLatin1(
          commentBottomEnum_ == CommentBottomEnumReward ? kRewardImage : kRewardedImage));
      // Both states get the picture, so a press does not change it and a switch from 1 to 2 leaves
      // no old picture behind in the highlighted state.
      rewardButton_->setImage(picture, ControlStateNormal);
      rewardButton_->setImage(picture, ControlStateHighlighted);
      break;
    }
    // Neither view is touched, so exactly one of the two stays visible.
    default:
      break;
  }
}

#include "App/Detail/CommentsTableViewCell.h"

#include "App/Shell/AppLayerConstant.h"
#include "CoreLib/Models/Comment.h"
#include "CoreLib/Models/LoginNetRespondBean.h"
#include "CoreLib/Models/Posts.h"
#include "CoreLib/Services/Session/LoginManager.h"
#include "CoreLib/Utils/HexConvert.h"
#include "CoreLib/Utils/NMImageHelper.h"
#include "CoreLib/Utils/isEmpty.h"
#include "CoreLib/ViewModels/CommentViewModel.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Font.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Layer.h"
#include "Platform/UI/LayoutConstant.h"
#include "Platform/UI/LongPressGestureRecognizer.h"
#include "Platform/UI/TapGestureRecognizer.h"
#include "Platform/UI/View.h"

#include <QHBoxLayout>
#include <QLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace {
constexpr int kCommentAvatarSize = 36;

// Ids are compared as texts; an empty id is nobody and matches nobody.
bool isSameCommentUser(const QString& one, const QString& other) { return !one.isEmpty() && one == other; }

QString loggedInUserIdOfComments() {
  const auto user = LoginManager::sharedInstance().latestLoginNetRespondBean();
  return user ? user->userId() : QString();
}

QString authorIdOfCommentedPosts(const std::shared_ptr<Posts>& posts) {
  return posts && posts->publisher() ? posts->publisher()->userId() : QString();
}
}  // namespace

CommentsTableViewCell::CommentsTableViewCell(QWidget* parent)
    : TableViewCell(QString::fromLatin1(kIdentifier), parent) {
  iconImageView_ = new ImageView;
  iconImageView_->setObjectName(QStringLiteral("iconImageView"));
  iconImageView_->setFixedSize(kCommentAvatarSize, kCommentAvatarSize);
  iconImageView_->setContentMode(ViewContentModeScaleAspectFill);
  View::layer(iconImageView_)->setCornerRadius(kCommentAvatarSize / 2.0);
  View::layer(iconImageView_)->setMasksToBounds(true);

  nickNameLabel_ = new Label;
  nickNameLabel_->setFont(Font::system(14, QFont::Medium));
  honoraryTitleImageView_ = new ImageView;
  honoraryTitleImageView_->setFixedSize(40, 15);
  honoraryTitleImageView_->setContentMode(ViewContentModeScaleAspectFit);
  timeLabel_ = new Label;
  timeLabel_->setFont(Font::system(11));
  timeLabel_->setTextColor(QColor(0x99, 0x99, 0x99));
  replyButton_ = new Button;
  replyButton_->setObjectName(QStringLiteral("replyButton"));
  replyButton_->setTitle(QStringLiteral("回复"));
  replyButton_->setTitleFont(Font::system(13));
  replyButton_->setTitleColor(QColor(0x42, 0xB8, 0xFF));
  replyButton_->setFixedSize(44, 24);
  replyButton_->setHidden(true);

  contentLable_ = new Label;
  contentLable_->setObjectName(QStringLiteral("contentLable"));
  contentLable_->setFont(Font::system(15));
  contentLable_->setTextColor(QColor(0x34, 0x34, 0x34));
  contentLable_->setNumberOfLines(0);

  // The room between the text and the reply, with the line across its middle.
  replySpace_ = new QWidget;
  replyLineView_ = new QWidget;
  replyLineView_->setFixedHeight(1);
  View::setBackgroundColor(replyLineView_, QColor(0xE5, 0xE5, 0xE5));
  auto* across = new QVBoxLayout(replySpace_);
  across->setContentsMargins(0, 0, 0, 0);
  across->setSpacing(0);
  across->addStretch(1);
  across->addWidget(replyLineView_);
  across->addStretch(1);
  replyLable_ = new Label;
  replyLable_->setObjectName(QStringLiteral("replyLable"));
  replyLable_->setFont(Font::system(14));
  replyLable_->setTextColor(QColor(0x77, 0x77, 0x77));
  replyLable_->setNumberOfLines(0);
  replyBottom_ = new QWidget;

  replySpaceLayoutConstraint_ = new LayoutConstant(
      this, kReplySpaceWithoutReply, [this](qreal space) { replySpace_->setFixedHeight(qRound(space)); });
  replayToBottomLayoutConstraint_ =
      new LayoutConstant(this, 0, [this](qreal space) { replyBottom_->setFixedHeight(qRound(space)); });

  auto* nameLine = new QHBoxLayout;
  nameLine->setSpacing(6);
  nameLine->addWidget(nickNameLabel_);
  nameLine->addWidget(honoraryTitleImageView_);
  nameLine->addStretch(1);
  nameLine->addWidget(replyButton_);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(0);
  texts->addLayout(nameLine);
  texts->addSpacing(2);
  texts->addWidget(timeLabel_);
  texts->addSpacing(8);
  texts->addWidget(contentLable_);
  texts->addWidget(replySpace_);
  texts->addWidget(replyLable_);
  texts->addWidget(replyBottom_);
  auto* row = new QHBoxLayout(contentView());
  row->setContentsMargins(15, 12, 15, 0);
  row->setSpacing(10);
  row->addWidget(iconImageView_, 0, Qt::AlignTop);
  row->addLayout(texts, 1);
  replySpaceLayoutConstraint_->apply();
  replayToBottomLayoutConstraint_->apply();

  // Set-up: the default avatar; the gestures that lead to deleting, replying and the commenter.
  iconImageView_->setImage(Image::imageNamed(QString::fromLatin1(kDefaultAvatarImage)));
  QPointer<CommentsTableViewCell> self(this);
  View::setUserInteractionEnabled(contentLable_, true);
  contentLongPress_ = new LongPressGestureRecognizer(contentLable_);
  contentLongPress_->setMinimumPressDuration(kLongPressDuration);
  contentLongPress_->addTarget([self](GestureRecognizer* press) {
    if (self && press->state() == GestureRecognizerStateBegan) self->contentLongPressed();
  });
  contentLongPress_->attachTo(contentLable_);
  View::setUserInteractionEnabled(replyLable_, true);
  replyLongPress_ = new LongPressGestureRecognizer(replyLable_);
  replyLongPress_->setMinimumPressDuration(kLongPressDuration);
  replyLongPress_->addTarget([self](GestureRecognizer* press) {
    if (self && press->state() == GestureRecognizerStateBegan) self->replyLongPressed();
  });
  replyLongPress_->attachTo(replyLable_);
  View::setUserInteractionEnabled(iconImageView_, true);
  auto* tap = new TapGestureRecognizer(iconImageView_);
  tap->addTarget([self](GestureRecognizer*) {
    if (self) self->call(self->tapAvatarImageActionBlock_);
  });
  tap->attachTo(iconImageView_);
  replyButton_->addTarget(
      ControlEventTouchUpInside, [self](Control*) {
        if (self) self->call(self->commentReplyActionBlock_);
      },
      this);
}

void CommentsTableViewCell::setCommentViewModel(std::shared_ptr<CommentViewModel> commentViewModel) {
  if (!commentViewModel) return;
  commentViewModel_ = std::move(commentViewModel);
  render();
}

int CommentsTableViewCell::heightForWidth(int width) const { return TableViewCell::heightForWidth(width) + 1; }

void CommentsTableViewCell::prepareForReuse() {
  TableViewCell::prepareForReuse();
  iconImageView_->cancelCurrentImageLoad();
}

void CommentsTableViewCell::render() {
  const CommentViewModel& row = *commentViewModel_;
  const QString userId = loggedInUserIdOfComments();
  const QString authorId = authorIdOfCommentedPosts(posts_);
  const QString landlordReply = row.comment() ? row.comment()->landlordReply() : QString();
  const auto& publisher = row.publisher();

  // Only the post's author replies, to others' comments, once.
  replyButton_->setHidden(!(isSameCommentUser(userId, authorId) && row.publisherId() != authorId &&
                            isEmpty::isEmpty(landlordReply)));

  nickNameLabel_->setText(isSameCommentUser(row.publisherId(), userId) ? QStringLiteral("我")
                          : publisher                                  ? publisher->nickname()
                                                                       : QString());
  const bool byStar = isSameCommentUser(row.publisherId(), AppLayerConstant::STAR_ID_OF_MXY());
  nickNameLabel_->setTextColor(
      HexConvert::colorFromHexString(QString::fromLatin1(byStar ? kStarNicknameColor : kNicknameColor)));
  honoraryTitleImageName_ = byStar ? QString::fromLatin1(kStarBadgeImage)
                                   : NMImageHelper::honoraryImageFile(publisher ? publisher->level() : 0);
  honoraryTitleImageView_->setImage(Image::imageNamed(honoraryTitleImageName_));

  contentLable_->setText(row.content());
  timeLabel_->setText(row.formatterTime());
  iconImageView_->setImageWithURL(QUrl(publisher ? publisher->userIcon() : QString()),
                                  Image::imageNamed(QString::fromLatin1(kDefaultAvatarImage)).toImage());

  replyLineView_->setHidden(false);
  if (isEmpty::isEmpty(landlordReply)) {
    replyLineView_->setHidden(true);
    replyLable_->setText(QString());
    replySpaceLayoutConstraint_->setConstant(kReplySpaceWithoutReply);
    replayToBottomLayoutConstraint_->setConstant(0);
  } else {
    const QString authorName = posts_ && posts_->publisher() ? posts_->publisher()->nickname() : QString();
    replyLable_->setText(QStringLiteral("%1: %2").arg(authorName, landlordReply));
    replySpaceLayoutConstraint_->setConstant(kReplySpaceWithReply);
    replayToBottomLayoutConstraint_->setConstant(kReplyToBottomWithReply);
  }
  // Measured at once: the host sizes the row right after setting it.
  replyLable_->updateGeometry();
  contentView()->layout()->invalidate();
  contentView()->layout()->activate();
}

void CommentsTableViewCell::contentLongPressed() {
  if (commentViewModel_ && isSameCommentUser(loggedInUserIdOfComments(), commentViewModel_->publisherId()))
    call(deleteActionBlock_);
}

void CommentsTableViewCell::replyLongPressed() {
  if (isSameCommentUser(loggedInUserIdOfComments(), authorIdOfCommentedPosts(posts_))) call(deleteReplyActionBlock_);
}

void CommentsTableViewCell::call(const ActionBlock& block) const {
  if (block && commentViewModel_) block(commentViewModel_);
}

/*
 * Lays out one board entry and refills it when the host hands over another. The constructor builds
 * all views once, and four layout constants hold the heights that vary: the gaps around the card,
 * the space above the reply and the space below it. setGuestBook leads to fill(), which derives
 * the texts, images, spacing and button visibility from the entry, the stored user info and the
 * login state. Button taps, row selection and long presses all end in call(), which passes the
 * current entry to the host's block. User info has to be set before the entry, because fill()
 * reads it.
 */
#include "App/Message/MessageBoardTableViewCell.h"

#include "App/Detail/CommentsTableViewCell.h"
#include "CoreLib/Models/GuestBook.h"
#include "CoreLib/Models/LoginNetRespondBean.h"
#include "CoreLib/Services/Session/LoginManager.h"
#include "CoreLib/Utils/NMImageHelper.h"
#include "CoreLib/Utils/ProjectHelper.h"
#include "CoreLib/Utils/isEmpty.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Font.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Layer.h"
#include "Platform/UI/LayoutConstant.h"
#include "Platform/UI/LongPressGestureRecognizer.h"
#include "Platform/UI/View.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace {
constexpr int kBoardAvatarSize = 36;
const QColor kBoardGapColor(0xF2, 0xF2, 0xF2);

// Sets the colour alone; the height comes from the layout constant made for the gap.
QWidget* fixedHeightSpacerOfBoard(const QColor& color = Qt::transparent) {
  auto* spacer = new QWidget;
  View::setBackgroundColor(spacer, color);
  return spacer;
}
}  // namespace

MessageBoardTableViewCell::MessageBoardTableViewCell(QWidget* parent)
    : TableViewCell(QString::fromLatin1(kIdentifier), parent) {
  setSelectionStyle(TableViewCellSelectionStyleNone);
  // A white card; the gaps above and below keep the list's grey.
  View::setBackgroundColor(contentView(), Qt::white);
  avatarImageView_ = new ImageView;
  avatarImageView_->setFixedSize(kBoardAvatarSize, kBoardAvatarSize);
  avatarImageView_->setContentMode(ViewContentModeScaleAspectFill);
  // Half of the 36-point side, 18, makes the square a circle, and the mask clips the picture to
  // it.
  View::layer(avatarImageView_)->setCornerRadius(kBoardAvatarSize / 2.0);
  View::layer(avatarImageView_)->setMasksToBounds(true);
  avatarImageView_->setImage(Image::imageNamed(QString::fromLatin1(CommentsTableViewCell::kDefaultAvatarImage)));

  nicknameLable_ = new Label;
  nicknameLable_->setFont(Font::system(14, QFont::Medium));
  nicknameLable_->setTextColor(QColor(0x34, 0x34, 0x34));
  honoraryTitleImageView_ = new ImageView;
  honoraryTitleImageView_->setFixedSize(40, 15);
  honoraryTitleImageView_->setContentMode(ViewContentModeScaleAspectFit);
  timeLable_ = new Label;
  timeLable_->setFont(Font::system(11));
  timeLable_->setTextColor(QColor(0x99, 0x99, 0x99));
  replyMessageButton_ = new Button;
  replyMessageButton_->setObjectName(QStringLiteral("replyMessageButton"));
  replyMessageButton_->setTitle(QStringLiteral("回复"));
  replyMessageButton_->setTitleFont(Font::system(13));
  replyMessageButton_->setTitleColor(QColor(0x42, 0xB8, 0xFF));
  replyMessageButton_->setFixedSize(44, 24);
  // Stays hidden until fill() has an entry and a login state to judge by.
  replyMessageButton_->setHidden(true);

  messageLable_ = new Label;
  messageLable_->setFont(Font::system(15));
  messageLable_->setTextColor(QColor(0x34, 0x34, 0x34));
  messageLable_->setNumberOfLines(0);

  // A strip of variable height with the line held in its middle by equal stretches. It also serves
  // as the bottom space of an unanswered entry, when the line is hidden.
  replySpace_ = new QWidget;
  replySpaceLineView_ = new QWidget;
  replySpaceLineView_->setFixedHeight(1);
  View::setBackgroundColor(replySpaceLineView_, QColor(0xE5, 0xE5, 0xE5));
  auto* across = new QVBoxLayout(replySpace_);
  across->setContentsMargins(0, 0, 0, 0);
  across->addStretch(1);
  across->addWidget(replySpaceLineView_);
  across->addStretch(1);
  replayIconImageView_ = new ImageView;
  replayIconImageView_->setFixedSize(30, 15);
  replayIconImageView_->setContentMode(ViewContentModeScaleAspectFit);
  replayIconImageView_->setImage(Image::imageNamed(QString::fromLatin1(kReplyIconImage)));
  replayIconImageView_->setHidden(true);
  replyMessageLable_ = new Label;
  replyMessageLable_->setObjectName(QStringLiteral("replyMessageLable"));
  replyMessageLable_->setFont(Font::system(14));
  replyMessageLable_->setTextColor(QColor(0x77, 0x77, 0x77));
  replyMessageLable_->setNumberOfLines(0);
  replyBottom_ = new QWidget;
  topGap_ = fixedHeightSpacerOfBoard(kBoardGapColor);
  bottomLineView_ = fixedHeightSpacerOfBoard(kBoardGapColor);

  // Each constant writes its value into the fixed height of one widget, so spacing is changed
  // through the constant and not on the widget itself.
  topLineLayoutConstraint_ = new LayoutConstant(this, 0, [this](qreal v) { topGap_->setFixedHeight(qRound(v)); });
  bottomLineLayoutConstraint_ =
      new LayoutConstant(this, kLineGap, [this](qreal v) { bottomLineView_->setFixedHeight(qRound(v)); });
  replySpaceLayoutConstraint_ = new LayoutConstant(this, kReplySpaceWithoutReply,
                                                   [this](qreal v) { replySpace_->setFixedHeight(qRound(v)); });
  toBottomLayoutConstraint_ = new LayoutConstant(this, 0, [this](qreal v) { replyBottom_->setFixedHeight(qRound(v)); });

  auto* nameLine = new QHBoxLayout;
  nameLine->setSpacing(6);
  nameLine->addWidget(nicknameLable_);
  nameLine->addWidget(honoraryTitleImageView_);
  nameLine->addStretch(1);
  nameLine->addWidget(replyMessageButton_);
  auto* replyLine = new QHBoxLayout;
  replyLine->setSpacing(6);
  replyLine->addWidget(replayIconImageView_, 0, Qt::AlignTop);
  replyLine->addWidget(replyMessageLable_, 1);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(0);
  texts->addLayout(nameLine);
  texts->addSpacing(2);
  texts->addWidget(timeLable_);
  texts->addSpacing(8);
  texts->addWidget(messageLable_);
  texts->addWidget(replySpace_);
  texts->addLayout(replyLine);
  texts->addWidget(replyBottom_);
  auto* row = new QHBoxLayout;
  row->setContentsMargins(15, 12, 15, 0);
  row->setSpacing(10);
  row->addWidget(avatarImageView_, 0, Qt::AlignTop);
  row->addLayout(texts, 1);
  auto* column = new QVBoxLayout(contentView());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(topGap_);
  column->addLayout(row);
  column->addWidget(bottomLineView_);
  // Brings the starting values to the widgets: no top gap, 10 below the card, 13 under the message
  // and nothing under the reply.
  for (LayoutConstant* constant : {topLineLayoutConstraint_, bottomLineLayoutConstraint_, replySpaceLayoutConstraint_,
                                   toBottomLayoutConstraint_})
    constant->apply();

  // The handlers hold a guarded pointer and read the block and the entry when they fire, so a
  // reused row reports the entry it shows now.
  QPointer<MessageBoardTableViewCell> self(this);
  replyMessageButton_->addTarget(
      ControlEventTouchUpInside, [self](Control*) {
        if (self) self->call(self->tapReplyActionBlock_);
      },
      this);
  View::setUserInteractionEnabled(replyMessageLable_, true);
  replyLongPress_ = new LongPressGestureRecognizer(replyMessageLable_);
  replyLongPress_->setMinimumPressDuration(kLongPressDuration);
  // A recognizer passes through several states in one press; acting on Began alone reports the
  // press once, while the finger is still down.
  replyLongPress_->addTarget([self](GestureRecognizer* press) {
    if (self && press->state() == GestureRecognizerStateBegan) self->call(self->tapLongPressGestureActionBlock_);
  });
  replyLongPress_->attachTo(replyMessageLable_);
}

// With a null entry the old texts stay on screen, but call() then does nothing, so taps are
// ignored until the next entry.
void MessageBoardTableViewCell::setGuestBook(std::shared_ptr<GuestBook> guestBook) {
  guestBook_ = std::move(guestBook);
  if (guestBook_) fill();
}

// Only stored: the nickname before the reply changes at the next setGuestBook with an entry.
void MessageBoardTableViewCell::setUserInfo(std::shared_ptr<LoginNetRespondBean> userInfo) {
  userInfo_ = std::move(userInfo);
}

void MessageBoardTableViewCell::setShowTopLine(bool show) {
  showTopLine_ = show;
  topLineLayoutConstraint_->setConstant(show ? kLineGap : 0);
  relayout();
}

void MessageBoardTableViewCell::setHiddenBottomLine(bool hidden) {
  hiddenBottomLine_ = hidden;
  bottomLineLayoutConstraint_->setConstant(hidden ? 0 : kLineGap);
  relayout();
}

// A null entry counts as hidden, so setSelected needs no check of its own.
bool MessageBoardTableViewCell::isReplyButtonHidden(const std::shared_ptr<GuestBook>& guestBook) {
  if (!LoginManager::sharedInstance().isStarLogin()) return true;
  return !guestBook || !isEmpty::isEmpty(guestBook->landlordReply());
}

// Asks the rule again rather than the button's visibility, so a login that changed since the last
// fill() is taken into account. Deselecting runs no block.
void MessageBoardTableViewCell::setSelected(bool selected, bool animated) {
  TableViewCell::setSelected(selected, animated);
  if (selected && !isReplyButtonHidden(guestBook_)) call(tapReplyActionBlock_);
}

// Needs a non-null guestBook_. Each part is set for both outcomes, with or without a reply or
// writer, so that a reused row keeps nothing of its former entry.
void MessageBoardTableViewCell::fill() {
  const GuestBook& entry = *guestBook_;
  const auto& writer = entry.publisher();
  messageLable_->setText(entry.content());
  const QString reply = entry.landlordReply();
  const bool hasReply = !isEmpty::isEmpty(reply);
  // Nickname "A" and reply "hi" give "A：hi"; without user info the text starts with the colon.
  // Passing both values to one arg() call keeps a "%1" or "%2" typed in either of them from being
  // replaced.
  replyMessageLable_->setText(
      hasReply ? QStringLiteral("%1：%2").arg(userInfo_ ? userInfo_->nickname() : QString(), reply) : reply);
  // Follows the entry's own flag and not hasReply, so the icon can show without a reply text.
  replayIconImageView_->setHidden(!entry.isMxyVisit());
  // An entry without a writer gives an empty address; the default avatar goes along as the
  // placeholder.
  avatarImageView_->setImageWithURL(
      QUrl(writer ? writer->userIcon() : QString()),
      Image::imageNamed(QString::fromLatin1(CommentsTableViewCell::kDefaultAvatarImage)).toImage());
  const auto user = LoginManager::sharedInstance().latestLoginNetRespondBean();
  const QString writerId = writer ? writer->userId() : QString();
  // The check for an empty id keeps an entry without a writer from passing as the user's own.
  const bool mine = user && !writerId.isEmpty() && writerId == user->userId();
  nicknameLable_->setText(mine ? QStringLiteral("我") : writer ? writer->nickname() : QString());
  timeLable_->setText(ProjectHelper::formatTimeFromCurrentTimeInterval(entry.time(), QString::fromLatin1(kTimeFormat)));
  // A missing writer is treated as level 0.
  honoraryTitleImageName_ = NMImageHelper::honoraryImageFile(writer ? writer->level() : 0);
  honoraryTitleImageView_->setImage(Image::imageNamed(honoraryTitleImageName_));
  // Under the message an answered entry has 30 points, the reply and 13 more; an unanswered one
  // has just 13.
  replySpaceLayoutConstraint_->setConstant(hasReply ? kReplySpaceWithReply : kReplySpaceWithoutReply);
  toBottomLayoutConstraint_->setConstant(hasReply ? kReplyToBottomWithReply : 0);
  replySpaceLineView_->setHidden(!hasReply);
  replyMessageButton_->setHidden(isReplyButtonHidden(guestBook_));
  relayout();
}

// The labels' size hints are renewed first, then the layout is recomputed now rather than on a
// later event. Without this a row measured straight away could still have the height of its former
// texts.
void MessageBoardTableViewCell::relayout() {
  // Measured at once: the host sizes the row right after setting it.
  messageLable_->updateGeometry();
  replyMessageLable_->updateGeometry();
  contentView()->layout()->invalidate();
  contentView()->layout()->activate();
}

// Does nothing without a block or an entry, so the callers need not check either.
void MessageBoardTableViewCell::call(const EntryBlock& block) const {
  if (block && guestBook_) block(guestBook_);
}

/*
 * Draws one comment and places its parts by hand instead of with nested layouts. Setting a comment
 * runs render(), which fills the widgets from the comment, the post and the current login, then
 * calls placeParts(). partsForWidth() is the single source of geometry: the content view's layout
 * asks it for the height and placeParts() for the rectangles, so measuring and placing cannot
 * disagree. The reply's widgets are made on first need and then kept for later rows. Gestures
 * compare user ids where that matters and report through call().
 */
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
#include "Platform/UI/DeviceProfile.h"
#include "Platform/UI/Font.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Layer.h"
#include "Platform/UI/LayoutConstant.h"
#include "Platform/UI/LongPressGestureRecognizer.h"
#include "Platform/UI/TapGestureRecognizer.h"
#include "Platform/UI/View.h"

#include <QLayout>
#include <QPointer>

#include <algorithm>
#include <functional>
#include <initializer_list>

namespace {
constexpr int kCommentAvatarSize = 36;

// Ids are compared as texts; an empty id is nobody and matches nobody.
bool isSameCommentUser(const QString& one, const QString& other) { return !one.isEmpty() && one == other; }

// Read from the login manager at each call, never stored in the cell. Without a login it is empty,
// which isSameCommentUser turns into "no match".
QString loggedInUserIdOfComments() {
  const auto user = LoginManager::sharedInstance().latestLoginNetRespondBean();
  return user ? user->userId() : QString();
}

// Empty when the post or its publisher is missing, so nobody then counts as the author.
QString authorIdOfCommentedPosts(const std::shared_ptr<Posts>& posts) {
  return posts && posts->publisher() ? posts->publisher()->userId() : QString();
}

// The content view's layout: it holds no items and asks the cell where its parts go, so the row is
// measured and placed by one plain pass while the content view still answers for its height.
class CommentPartsLayout : public QLayout {
 public:
  // Passing the content view to QLayout installs this layout on it, and the view then owns it. The
  // parts are plain children of the view, not layout items.
  CommentPartsLayout(QWidget* contentView, std::function<int(int)> heightForWidth, std::function<void()> place)
      : QLayout(contentView), heightFor_(std::move(heightForWidth)), place_(std::move(place)) {
    setContentsMargins(0, 0, 0, 0);
    // Keeps the layout from forcing a minimum size on the content view; the row's width is given
    // from outside and only the height is answered.
    setSizeConstraint(QLayout::SetNoConstraint);
  }
  // QLayout hands over ownership of an added item. Nothing is stored here, so the item is deleted
  // at once rather than leaked.
  void addItem(QLayoutItem* item) override { delete item; }
  int count() const override { return 0; }
  QLayoutItem* itemAt(int) const override { return nullptr; }
  QLayoutItem* takeAt(int) override { return nullptr; }
  QSize sizeHint() const override {
    // Before the row has its width, the screen's.
    const int width = parentWidget() && parentWidget()->width() > 0 ? parentWidget()->width()
                                                                    : DeviceProfile::current().screenWidth();
    return {width, heightFor_(width)};
  }
  QSize minimumSize() const override { return {0, 0}; }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override { return heightFor_(width); }
  // The rectangle is only recorded; place_ works from the cell's own width.
  void setGeometry(const QRect& rect) override {
    QLayout::setGeometry(rect);
    place_();
  }

 private:
  std::function<int(int)> heightFor_;
  std::function<void()> place_;
};
}  // namespace

// The result of one measuring pass. A rectangle that is not filled in stays null, which is how
// placeParts() knows that the reply button is not shown.
struct CommentsTableViewCell::Parts {
  QRect avatar, nickname, badge, replyButton, time, content, line, reply;
  int height = 0;
};

CommentsTableViewCell::CommentsTableViewCell(QWidget* parent)
    : TableViewCell(QString::fromLatin1(kIdentifier), parent) {
  iconImageView_ = new ImageView;
  iconImageView_->setObjectName(QStringLiteral("iconImageView"));
  iconImageView_->setFixedSize(kCommentAvatarSize, kCommentAvatarSize);
  iconImageView_->setContentMode(ViewContentModeScaleAspectFill);
  // Half the side makes the square a circle, 18 for 36; masksToBounds is what clips the picture to
  // it.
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

  contentLable_ = new Label;
  contentLable_->setObjectName(QStringLiteral("contentLable"));
  contentLable_->setFont(Font::system(15));
  contentLable_->setTextColor(QColor(0x34, 0x34, 0x34));
  // No line limit: the text wraps and the row grows with it.
  contentLable_->setNumberOfLines(0);

  // The constants only say how much room there is; the parts are placed from them (a row being
  // rendered places them once, at its end).
  const auto placeUnlessRendering = [this](qreal) {
    if (!rendering_) placeParts();
  };
  // Both constants must exist before the layout below is installed, because partsForWidth() reads
  // them without a null check.
  replySpaceLayoutConstraint_ = new LayoutConstant(this, kReplySpaceWithoutReply, placeUnlessRendering);
  replayToBottomLayoutConstraint_ = new LayoutConstant(this, 0, placeUnlessRendering);
  for (QWidget* part : std::initializer_list<QWidget*>{iconImageView_, nickNameLabel_, honoraryTitleImageView_, timeLabel_, contentLable_})
    part->setParent(contentView());
  new CommentPartsLayout(
      contentView(), [this](int width) { return partsForWidth(width).height; }, [this] { placeParts(); });

  // Set-up: the default avatar; the gestures that lead to deleting, replying and the commenter.
  iconImageView_->setImage(Image::imageNamed(QString::fromLatin1(kDefaultAvatarImage)));
  // Turns null when the cell is destroyed, so a gesture handler that still runs after that does
  // nothing.
  QPointer<CommentsTableViewCell> self(this);
  View::setUserInteractionEnabled(contentLable_, true);
  contentLongPress_ = new LongPressGestureRecognizer(contentLable_);
  contentLongPress_->setMinimumPressDuration(kLongPressDuration);
  contentLongPress_->addTarget([self](GestureRecognizer* press) {
    // A press goes through several states; acting on the first one only gives one call per hold,
    // while the finger is still down.
    if (self && press->state() == GestureRecognizerStateBegan) self->contentLongPressed();
  });
  contentLongPress_->attachTo(contentLable_);
  View::setUserInteractionEnabled(iconImageView_, true);
  auto* tap = new TapGestureRecognizer(iconImageView_);
  tap->addTarget([self](GestureRecognizer*) {
    if (self) self->call(self->tapAvatarImageActionBlock_);
  });
  tap->attachTo(iconImageView_);
}

// The line across the middle of the room between the text and the reply, the reply (a long press
// on it leads to deleting it) and the reply button, hidden until a row shows them.
const CommentsTableViewCell::ReplyParts& CommentsTableViewCell::replyParts() {
  // The label stands for the whole group. The button and the line are made before it, so code that
  // finds a label may use those two without checking them.
  if (reply_.label) return reply_;
  QPointer<CommentsTableViewCell> self(this);
  reply_.button = new Button(contentView());
  reply_.button->setObjectName(QStringLiteral("replyButton"));
  reply_.button->setTitle(QStringLiteral("回复"));
  reply_.button->setTitleFont(Font::system(13));
  reply_.button->setTitleColor(QColor(0x42, 0xB8, 0xFF));
  reply_.button->setFixedSize(44, 24);
  reply_.button->setHidden(true);
  reply_.button->addTarget(
      ControlEventTouchUpInside, [self](Control*) {
        if (self) self->call(self->commentReplyActionBlock_);
      },
      this);

  reply_.line = new QWidget(contentView());
  View::setBackgroundColor(reply_.line, QColor(0xE5, 0xE5, 0xE5));
  reply_.line->setHidden(true);

  reply_.label = new Label(contentView());
  reply_.label->setObjectName(QStringLiteral("replyLable"));
  reply_.label->setFont(Font::system(14));
  reply_.label->setTextColor(QColor(0x77, 0x77, 0x77));
  reply_.label->setNumberOfLines(0);
  // A child added to a parent that is already on screen stays hidden until shown. Without a reply
  // the label is empty and gets no height, so it can stay shown.
  reply_.label->show();
  View::setUserInteractionEnabled(reply_.label, true);
  reply_.longPress = new LongPressGestureRecognizer(reply_.label);
  reply_.longPress->setMinimumPressDuration(kLongPressDuration);
  reply_.longPress->addTarget([self](GestureRecognizer* press) {
    if (self && press->state() == GestureRecognizerStateBegan) self->replyLongPressed();
  });
  reply_.longPress->attachTo(reply_.label);
  // Reached outside render() when an accessor asks for the parts; the new widgets then need their
  // places now. During render() the placing at its end covers them.
  if (!rendering_) placeParts();
  return reply_;
}

// Nothing is compared with the comment already set, so setting the same one again redraws the row,
// for instance after its reply has changed.
void CommentsTableViewCell::setCommentViewModel(std::shared_ptr<CommentViewModel> commentViewModel) {
  if (!commentViewModel) return;
  commentViewModel_ = std::move(commentViewModel);
  render();
}

// Avatar on the left (15 in, 12 down); beside it a column 10 further: the name line (nickname,
// badge 6 after it, the reply button at the right end), 2 lower the time, 8 lower the text, then
// the reply's room with the line across its middle, the reply and the room under it.
CommentsTableViewCell::Parts CommentsTableViewCell::partsForWidth(int width) const {
  // For a width of 375 the column starts at 15 + 36 + 10 = 61 and is 375 - 61 - 15 = 299 wide.
  constexpr int kLeft = 15, kTop = 12, kRight = 15, kGap = 10, kNameGap = 6;
  Parts parts;
  const int left = kLeft + kCommentAvatarSize + kGap;
  const int column = qMax(0, width - left - kRight);
  parts.avatar = QRect(kLeft, kTop, kCommentAvatarSize, kCommentAvatarSize);

  // isHidden() tells whether the button itself was hidden. isVisible() would also be false while
  // the row is off screen, and the row would then be measured without its button.
  const bool replyShown = reply_.button && !reply_.button->isHidden();
  const QSize badge = honoraryTitleImageView_->size();
  const QSize button = replyShown ? reply_.button->size() : QSize();
  const QSize name = nickNameLabel_->sizeThatFits(0);
  const int nameLine = std::max({name.height(), badge.height(), replyShown ? button.height() : 0});
  // What the nickname may take once the badge and, if shown, the button have theirs: in a column
  // of 299 that is 299 - 6 - 40 = 253, or 203 with the button. A longer name is cut to this width,
  // so the badge never runs under the button.
  const int nameRoom = column - kNameGap - badge.width() - (replyShown ? kNameGap + button.width() : 0);
  const int nameWidth = qMax(0, qMin(name.width(), nameRoom));
  parts.nickname = QRect(left, kTop, nameWidth, nameLine);
  // The badge follows the nickname's actual width and is centred on the name line; the button is
  // centred the same way but held to the column's right end.
  parts.badge = QRect(QPoint(left + nameWidth + kNameGap, kTop + (nameLine - badge.height()) / 2), badge);
  if (replyShown) parts.replyButton = QRect(QPoint(left + column - button.width(), kTop + (nameLine - button.height()) / 2), button);

  int y = kTop + nameLine + 2;
  parts.time = QRect(left, y, column, timeLabel_->sizeThatFits(column).height());
  // QRect::bottom() is the last row inside the rectangle, top + height - 1, so 1 is added to get
  // the first free one before the gap of 8.
  y = parts.time.bottom() + 1 + 8;
  parts.content = QRect(left, y, column, contentLable_->sizeThatFits(column).height());
  y = parts.content.bottom() + 1;
  // With a reply the room is 30, so the line sits 15 below the text and the reply starts 30 below
  // it. Without one the room is 15 and simply becomes the row's bottom margin.
  const int space = qRound(replySpaceLayoutConstraint_->constant());
  parts.line = QRect(left, y + space / 2, column, 1);
  y += space;
  // An empty label may still report the height of a line, so it is given 0 without being measured.
  // This keeps a reused cell as low as one that never had a reply.
  const bool replyText = reply_.label && !reply_.label->text().isEmpty();
  parts.reply = QRect(left, y, column, replyText ? reply_.label->sizeThatFits(column).height() : 0);
  y += parts.reply.height() + qRound(replayToBottomLayoutConstraint_->constant());
  // A short comment must not cut the avatar, whose lower edge is at 12 + 36 = 48.
  parts.height = qMax(y, kTop + kCommentAvatarSize);
  return parts;
}

void CommentsTableViewCell::placeParts() {
  // Before the cell has a width there is nothing to place; the layout calls again once it gets its
  // geometry.
  if (width() <= 0) return;
  const Parts parts = partsForWidth(width());
  iconImageView_->setGeometry(parts.avatar);
  nickNameLabel_->setGeometry(parts.nickname);
  honoraryTitleImageView_->setGeometry(parts.badge);
  timeLabel_->setGeometry(parts.time);
  contentLable_->setGeometry(parts.content);
  // No label means that the button and the line were not made either.
  if (!reply_.label) return;
  // A hidden button has no rectangle and keeps its old place until it is shown again.
  if (!parts.replyButton.isNull()) reply_.button->setGeometry(parts.replyButton);
  reply_.line->setGeometry(parts.line);
  reply_.label->setGeometry(parts.reply);
}

int CommentsTableViewCell::heightForWidth(int width) const { return TableViewCell::heightForWidth(width) + 1; }

// Stops the picture load begun for the old comment so that it cannot end up in the next row. The
// texts and the reply are left alone, since render() rewrites them all.
void CommentsTableViewCell::prepareForReuse() {
  TableViewCell::prepareForReuse();
  iconImageView_->cancelCurrentImageLoad();
}

// Sets everything that depends on the comment on every run, since a reused cell still carries the
// last row's state. The flag holds back placing while texts and constants change, so the parts are
// placed once. The caller guarantees a comment.
void CommentsTableViewCell::render() {
  rendering_ = true;
  const CommentViewModel& row = *commentViewModel_;
  // Either id may be empty. The reply button needs both to be equal and non-empty, so a visitor
  // without a login never sees it, even on a post without a publisher. With user 7 and author 7,
  // an unanswered comment by 9 shows the button and one by 7 does not.
  const QString userId = loggedInUserIdOfComments();
  const QString authorId = authorIdOfCommentedPosts(posts_);
  const QString landlordReply = row.comment() ? row.comment()->landlordReply() : QString();
  const auto& publisher = row.publisher();

  // Only the post's author replies, to others' comments, once.
  const bool replyButtonShown =
      isSameCommentUser(userId, authorId) && row.publisherId() != authorId && isEmpty::isEmpty(landlordReply);
  const bool hasReply = !isEmpty::isEmpty(landlordReply);
  // Makes sure the button exists when it is to be shown, and the line and label when there is a
  // reply; the reply branch below uses them unchecked.
  if (replyButtonShown || hasReply) replyParts();
  // Must be settled before placeParts(), which leaves room on the name line only for a button that
  // is not hidden.
  if (reply_.button) reply_.button->setHidden(!replyButtonShown);

  nickNameLabel_->setText(isSameCommentUser(row.publisherId(), userId) ? QStringLiteral("我")
                          : publisher                                  ? publisher->nickname()
                                                                       : QString());
  // Decides both the name's colour and the badge; for this one user the star badge replaces the
  // one chosen by level. A comment without a publisher counts as level 0.
  const bool byStar = isSameCommentUser(row.publisherId(), AppLayerConstant::STAR_ID_OF_MXY());
  nickNameLabel_->setTextColor(
      HexConvert::colorFromHexString(QString::fromLatin1(byStar ? kStarNicknameColor : kNicknameColor)));
  honoraryTitleImageName_ = byStar ? QString::fromLatin1(kStarBadgeImage)
                                   : NMImageHelper::honoraryImageFile(publisher ? publisher->level() : 0);
  honoraryTitleImageView_->setImage(Image::imageNamed(honoraryTitleImageName_));

  contentLable_->setText(row.content());
  timeLabel_->setText(row.formatterTime());
  // The default avatar is the placeholder, so a reused cell does not keep showing the previous
  // commenter.
  iconImageView_->setImageWithURL(QUrl(publisher ? publisher->userIcon() : QString()),
                                  Image::imageNamed(QString::fromLatin1(kDefaultAvatarImage)).toImage());

  // Clears what an earlier row may have left. If the reply parts were never made, only the
  // constants need resetting.
  if (!hasReply) {
    if (reply_.label) {
      reply_.line->setHidden(true);
      reply_.label->setText(QString());
    }
    replySpaceLayoutConstraint_->setConstant(kReplySpaceWithoutReply);
    replayToBottomLayoutConstraint_->setConstant(0);
  } else {
    const QString authorName = posts_ && posts_->publisher() ? posts_->publisher()->nickname() : QString();
    reply_.line->setHidden(false);
    // The two-argument arg() fills both places in one pass, so a nickname that contains "%2" is
    // shown as it is. Chained arg() calls would put the reply into the name.
    reply_.label->setText(QStringLiteral("%1: %2").arg(authorName, landlordReply));
    replySpaceLayoutConstraint_->setConstant(kReplySpaceWithReply);
    replayToBottomLayoutConstraint_->setConstant(kReplyToBottomWithReply);
  }
  // From here on a change to either constant places the parts again by itself.
  rendering_ = false;
  placeParts();
}

// The login is checked at the press, not when the row was drawn, so a change of user in between
// counts. Anyone but the commenter gets no reaction.
void CommentsTableViewCell::contentLongPressed() {
  if (commentViewModel_ && isSameCommentUser(loggedInUserIdOfComments(), commentViewModel_->publisherId()))
    call(deleteActionBlock_);
}

// Here the post's author is compared, not the commenter: the reply is the author's text.
void CommentsTableViewCell::replyLongPressed() {
  if (isSameCommentUser(loggedInUserIdOfComments(), authorIdOfCommentedPosts(posts_))) call(deleteReplyActionBlock_);
}

// The one way out to the host for all four blocks; an unset block or a cell without a comment
// makes the gesture do nothing.
void CommentsTableViewCell::call(const ActionBlock& block) const {
  if (block && commentViewModel_) block(commentViewModel_);
}

/*
 * Stacks a post's header, text, pictures, topic line and action bars in one column whose gaps
 * change with the feed. setViewModel stores the row and calls applyViewModel, which fills the
 * parts and picks the measures; applySpaces then carries those into the layout. Taps travel the
 * other way, from a button through fire to the block the host has set, together with the row held
 * at that moment. Which action bar shows is a separate choice, made through
 * setDynamicDetailedlyType and not derived from the row's feed.
 */
#include "App/Widgets/DynamicTableViewCell.h"

#include "App/Widgets/DynamicActionBarsView.h"
#include "App/Widgets/DynamicPostHeaderView.h"
#include "CoreLib/ViewModels/DynamicDetailedlyViewModel.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Font.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/TapGestureRecognizer.h"
#include "Platform/UI/View.h"

#include <QHBoxLayout>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {
const QColor kDynamicTopicColor(0x42, 0xB8, 0xFF);
}  // namespace

DynamicTableViewCell::DynamicTableViewCell(QWidget* parent)
    : TableViewCell(QString::fromLatin1(kIdentifier), parent), PostTextLayout(PostTextLayout::kContentSpace) {
  setSelectionStyle(TableViewCellSelectionStyleNone);
  header_ = new DynamicPostHeaderView;

  topicButton_ = new Button;
  topicButton_->setTitleFont(Font::system(13));
  topicButton_->setTitleColor(kDynamicTopicColor);
  topicButton_->setContentHorizontalAlignment(ControlContentHorizontalAlignmentLeft);
  topicButton_->setHidden(true);

  bars_ = new DynamicActionBarsView;

  column_ = new QVBoxLayout(contentView());
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(0);
  // The layout owns the spacers once they are added; the pointers are kept so that applySpaces can
  // resize them for each row.
  toTopSpacer_ = fixedSpace(toTopSpace_);
  topicSpacer_ = fixedSpace(0);
  topicToBottomSpacer_ = fixedSpace(0);
  // The order of these calls is the order on screen, with addPostTextTo putting the text and
  // pictures between the header and the topic line.
  column_->addItem(toTopSpacer_);
  column_->addWidget(header_);
  addPostTextTo(column_);
  column_->addItem(topicSpacer_);
  column_->addLayout(insetRow(topicButton_));
  column_->addItem(topicToBottomSpacer_);
  column_->addWidget(bars_);

  // The band lies over the top of the cell, above the space that a pinned row keeps free for it.
  topView_ = DynamicPostHeaderView::makePinnedBand(contentView());
  applySpaces();

  auto* avatarTap = new TapGestureRecognizer(this);
  avatarTap->attachTo(header_->avatarImageView());
  avatarTap->addTarget([this](GestureRecognizer*) { fire(tapAvatarImageActionBlock_); });
  // Checks the block and the row itself because this block takes more arguments than fire can
  // pass.
  picturesView()->setTapBlock([this](ImageView* imageView, int index, const QRectF& rect) {
    if (tapContentImageActionBlock_ && viewModel_) tapContentImageActionBlock_(rect, imageView, viewModel_, index);
  });

  // Holds a pointer to the member, not a copy of the block, so a block set or replaced after
  // construction is the one that runs.
  auto wire = [this](Button* button, const ViewModelBlock DynamicTableViewCell::*block) {
    button->addTarget(ControlEventTouchUpInside, [this, block](Control*) { fire(this->*block); }, this);
  };
  // The matching buttons of the two bars share one block, so the host need not know which bar was
  // tapped.
  wire(bars_->commentButton(), &DynamicTableViewCell::tapCommentActionBlock_);
  wire(bars_->rewardCommentButton(), &DynamicTableViewCell::tapCommentActionBlock_);
  wire(bars_->shareButton(), &DynamicTableViewCell::tapShareActionBlock_);
  wire(bars_->rewardShareButton(), &DynamicTableViewCell::tapShareActionBlock_);
  wire(topicButton_, &DynamicTableViewCell::tapTopicActionBlock_);
  wire(header_->reportButton(), &DynamicTableViewCell::tapReportActionBlock_);
  bars_->rewardButton()->addTarget(ControlEventTouchUpInside, [this](Control*) {
    // The refusal is tested before the host hears of the tap: a refused tip ends with the toast,
    // and the reward block does not run.
    if (!viewModel_ || DynamicActionBarsView::refusesReward(*viewModel_)) return;
    fire(tapRewardActionBlock_);
  }, this);
}

DynamicTableViewCell::~DynamicTableViewCell() = default;

ImageView* DynamicTableViewCell::avatarImageView() const { return header_->avatarImageView(); }
Label* DynamicTableViewCell::nicknameLable() const { return header_->nicknameLable(); }
Label* DynamicTableViewCell::dateLable() const { return header_->dateLable(); }
Label* DynamicTableViewCell::sourceLable() const { return header_->sourceLable(); }
Button* DynamicTableViewCell::reportButton() const { return header_->reportButton(); }
ImageView* DynamicTableViewCell::honoraryTitleImageView() const { return header_->honoraryTitleImageView(); }
ImageView* DynamicTableViewCell::postSignImageView() const { return header_->postSignImageView(); }
QWidget* DynamicTableViewCell::commentAndShareView() const { return bars_->commentAndShareView(); }
QWidget* DynamicTableViewCell::rewardView() const { return bars_->rewardView(); }
Button* DynamicTableViewCell::commentButton() const { return bars_->commentButton(); }
Button* DynamicTableViewCell::shareButton() const { return bars_->shareButton(); }
Button* DynamicTableViewCell::rewardCommentButton() const { return bars_->rewardCommentButton(); }
Button* DynamicTableViewCell::rewardShareButton() const { return bars_->rewardShareButton(); }
Button* DynamicTableViewCell::rewardButton() const { return bars_->rewardButton(); }
qreal DynamicTableViewCell::commentButtonWidthLayoutConstraint() const { return bars_->commentButtonWidthLayoutConstraint(); }

void DynamicTableViewCell::setViewModel(std::shared_ptr<DynamicDetailedlyViewModel> viewModel) {
  // A null row is ignored: the cell goes on showing the previous one, and taps still report it.
  if (!viewModel) return;
  viewModel_ = std::move(viewModel);
  applyViewModel();
}

void DynamicTableViewCell::setDynamicDetailedlyType(int type) {
  // Stored even when it is neither 0 nor 1, although the bars then stay as they were.
  dynamicDetailedlyType_ = type;
  bars_->showBarForMode(type);
}

// Needs viewModel_ to be set, since it is dereferenced unchecked; setViewModel makes sure of that.
void DynamicTableViewCell::applyViewModel() {
  const DynamicDetailedlyViewModel& item = *viewModel_;
  const std::shared_ptr<Posts>& posts = item.posts();
  // A pinned band only in a topic's feed.
  const bool pinned = item.dynamicType() == DynamicTypeEnumTopic && posts && posts->isTop();
  // A pinned row keeps 34 + 10 = 44 points free, so the header still starts 10 points below the
  // band.
  toTopSpace_ = pinned ? DynamicPostHeaderView::kPinnedBandHeight + 10 : 10;
  topView_->setHidden(!pinned);

  header_->applyViewModel(item);

  showPostText(item.dynamicPostsContent(), item.imageAlbumList());

  const QString topic = QStringLiteral("#%1#").arg(item.topicName());
  topicButton_->setTitle(topic);
  topicButton_->setTitle(topic, ControlStateHighlighted);
  switch (item.dynamicType()) {
    case DynamicTypeEnumStar:
    case DynamicTypeEnumTopic:
      topicButtonHeight_ = 0;
      topicButtonToBottomSpace_ = 0;
      collectionToBottomSpace_ = 50;
      topicButton_->setHidden(true);
      // Set on every pass, as a reused cell may have hidden the button for a row of the star's
      // feed.
      header_->reportButton()->setHidden(item.dynamicType() == DynamicTypeEnumStar);
      break;
    case DynamicTypeEnumFans:
      topicButtonHeight_ = 13;
      topicButtonToBottomSpace_ = 14;
      collectionToBottomSpace_ = 77;
      topicButton_->setHidden(false);
      header_->reportButton()->setHidden(false);
      break;
    default:
      break;
  }

  bars_->applyViewModel(item);
  // Has to follow the switch and the pinned test, because it reads the measures they set.
  applySpaces();
}

void DynamicTableViewCell::applySpaces() {
  toTopSpacer_->changeSize(0, qRound(toTopSpace_), QSizePolicy::Minimum, QSizePolicy::Fixed);
  applyPostTextSpace();
  // Below the pictures: a gap, the topic line and its space, then the bar at the bottom.
  const qreal aboveTopic = collectionToBottomSpace_ - topicButtonHeight_ - topicButtonToBottomSpace_ - DynamicActionBarsView::kHeight;
  // Both layouts leave the same gap: 77 - 13 - 14 - 40 = 10 in the fans' feed and 50 - 0 - 0 - 40
  // = 10 in the others. The lower bound of 0 keeps a change of these numbers from producing a
  // negative spacer.
  topicSpacer_->changeSize(0, qRound(qMax<qreal>(0, aboveTopic)), QSizePolicy::Minimum, QSizePolicy::Fixed);
  topicToBottomSpacer_->changeSize(0, qRound(topicButtonToBottomSpace_), QSizePolicy::Minimum, QSizePolicy::Fixed);
  topicButton_->setFixedHeight(qRound(topicButtonHeight_));
  // Changing a spacer's size does not tell the layout, so its cached sizes must be dropped here;
  // the two calls after it announce that the cell's own size hint may have changed.
  column_->invalidate();
  contentView()->updateGeometry();
  updateGeometry();
}

void DynamicTableViewCell::resizeEvent(QResizeEvent* event) {
  TableViewCell::resizeEvent(event);
  // The band is in no layout, so its width has to follow the cell here, and raising it keeps it
  // above the column's widgets.
  topView_->setGeometry(0, 0, contentView()->width(), DynamicPostHeaderView::kPinnedBandHeight);
  topView_->raise();
}

// Does nothing when the host has set no block or the cell has no row yet, so the buttons can be
// wired up before either exists.
void DynamicTableViewCell::fire(const ViewModelBlock& block) const {
  if (block && viewModel_) block(viewModel_);
}

/*
 * Builds and drives the feed row for a voice clip. The constructor makes the fixed views, wires
 * the taps and observes the player; setViewModel() then fills the views from a post. The row's
 * assignment and the player's changes end in the same steps: updateHistogram() and updateTime()
 * while this post is buffering, playing or paused, resetHistogram() when it is stopped. These
 * steps read the position from the player instead of storing a clock of their own, so a reused
 * cell picks up a running clip where it is. Taps leave through fire(), which hands the shown post
 * to the host's block.
 */
#include "App/Widgets/DynamicVoiceTableViewCell.h"

#include "App/Media/HistogramsView.h"
#include "App/Media/PlayerController.h"
#include "App/Widgets/DynamicActionBarsView.h"
#include "App/Widgets/DynamicPostHeaderView.h"
#include "CoreLib/Models/Posts.h"
#include "CoreLib/ViewModels/DynamicDetailedlyViewModel.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/DeviceProfile.h"
#include "Platform/UI/Font.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Layer.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/TapGestureRecognizer.h"
#include "Platform/UI/View.h"

#include <QHBoxLayout>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {
const QColor kVoiceStripColor(0x52, 0xBF, 0xFF);
const QColor kVoicePointerColor(0xFF, 0x9A, 0x2E);
const QColor kVoiceTimeColor(0x9B, 0x9B, 0x9B);
const QColor kVoiceTopicColor(0x42, 0xB8, 0xFF);
// These heights and spacings are summed in the assertion below: 10 + 12 + 115 + 6 + 16 + 12 is
// 171, which leaves 80 of the 251 points for the head and the action bars. Changing one means
// changing kContentHeight too.
constexpr int kPlayerButtonSide = 50;
constexpr int kVoiceRowSpacing = 12;
constexpr int kVoiceTopSpace = 10;
constexpr int kTimeLabelHeight = 16;
constexpr int kStripTimeSpacing = 6;
// The row without a topic line or a pinned band: top space, head, strip and time, bars.
static_assert(DynamicVoiceTableViewCell::kContentHeight == kVoiceTopSpace + DynamicPostHeaderView::kHeight + kVoiceRowSpacing +
                                                           DynamicVoiceTableViewCell::kStripHeight + kStripTimeSpacing +
                                                           kTimeLabelHeight + kVoiceRowSpacing + DynamicActionBarsView::kHeight,
              "the voice row's height is the sum of its parts");
}  // namespace

// Only a reference to the player is kept, so a given player has to outlive the cell. No post is
// set yet, and whatever is called from here has to cope with a null viewModel_.
DynamicVoiceTableViewCell::DynamicVoiceTableViewCell(PlayerController* player, QWidget* parent)
    : TableViewCell(QString::fromLatin1(kIdentifier), parent),
      player_(player ? *player : PlayerController::sharedInstance()) {
  setSelectionStyle(TableViewCellSelectionStyleNone);
  header_ = new DynamicPostHeaderView;

  playerButton_ = new Button;
  playerButton_->setFixedSize(kPlayerButtonSide, kPlayerButtonSide);
  showPlayerStatus(PlayerStatusEnumStopped);

  // The strip: the bars scroll inside it under the pointer, which stays on top.
  const int stripWidth = qRound(2 * pointerTravel());
  // On a screen 375 points wide the travel is 125 and the strip 250. The width is taken once, so
  // the strip keeps it when the cell is resized.
  strip_ = new QWidget;
  strip_->setFixedSize(stripWidth, int(kStripHeight));
  View::setBackgroundColor(strip_, kVoiceStripColor);
  scrollView_ = new ScrollView(strip_);
  scrollView_->setGeometry(0, 0, stripWidth, int(kStripHeight));
  scrollView_->setShowsHorizontalScrollIndicator(false);
  scrollView_->setShowsVerticalScrollIndicator(false);
  // The offset follows the player's position; a drag by hand would part the bars from the pointer.
  scrollView_->setScrollEnabled(false);
  // A child of the strip and not of the scroll view, so it does not move with the bars.
  pointer_ = new QWidget(strip_);
  View::setBackgroundColor(pointer_, kVoicePointerColor);
  timeLabel_ = new Label;
  timeLabel_->setFont(Font::system(12));
  timeLabel_->setTextColor(kVoiceTimeColor);
  timeLabel_->setAlignment(Qt::AlignRight);
  timeLabel_->setFixedHeight(kTimeLabelHeight);

  topicButton_ = new Button;
  topicButton_->setTitleFont(Font::system(13));
  topicButton_->setTitleColor(kVoiceTopicColor);
  topicButton_->setContentHorizontalAlignment(ControlContentHorizontalAlignmentLeft);
  topicButton_->setFixedHeight(13);
  topicButton_->setHidden(true);
  bars_ = new DynamicActionBarsView;
  // The fans' and topic feeds leave the bar as the cell comes: the reward bar, so their voice posts
  // can be tipped as their text posts are. The star's feed asks for the comment-and-share bar.
  bars_->showBarForMode(dynamicVoiceDetailedlyType_);

  auto* stripColumn = new QVBoxLayout;
  stripColumn->setContentsMargins(0, 0, 0, 0);
  stripColumn->setSpacing(kStripTimeSpacing);
  stripColumn->addWidget(strip_);
  stripColumn->addWidget(timeLabel_);
  auto* playerRow = new QHBoxLayout;
  playerRow->setContentsMargins(15, 0, 15, 0);
  playerRow->setSpacing(15);
  playerRow->addWidget(playerButton_, 0, Qt::AlignTop);
  playerRow->addLayout(stripColumn);
  playerRow->addStretch(1);
  // The topic line and the space below it come and go together.
  topicRow_ = new QWidget;
  topicRow_->setFixedHeight(kTopicRowHeight);
  auto* topicRow = new QHBoxLayout(topicRow_);
  // The line is 13 high and its row 23: the bottom margin of 10 is the space that vanishes with
  // the line when the row is hidden.
  topicRow->setContentsMargins(15, 0, 15, kTopicRowHeight - 13);
  topicRow->addWidget(topicButton_);
  topicRow_->setHidden(true);

  column_ = new QVBoxLayout(contentView());
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(0);
  // Kept as a member because a pinned post makes it taller: applyViewModel() turns 10 into 45.
  toTopSpacer_ = new QSpacerItem(0, kVoiceTopSpace, QSizePolicy::Minimum, QSizePolicy::Fixed);
  column_->addItem(toTopSpacer_);
  column_->addWidget(header_);
  column_->addSpacing(kVoiceRowSpacing);
  column_->addLayout(playerRow);
  column_->addSpacing(kVoiceRowSpacing);
  // A feed's row leaves more room than the parts need: it stays between the clip and the topic
  // line, so the bar closes the row.
  column_->addStretch(1);
  column_->addWidget(topicRow_);
  column_->addWidget(bars_);
  // The band is no part of the column and lies over the content; resizeEvent() gives it its place
  // and the top spacer makes the room.
  pinnedBand_ = DynamicPostHeaderView::makePinnedBand(contentView());
  // Both calls need the views made above. They give a cell without a post a complete look: the
  // pointer at 13 and the text "00:00/00:00".
  placePointer();
  resetTime();

  auto* avatarTap = new TapGestureRecognizer(this);
  avatarTap->attachTo(header_->avatarImageView());
  avatarTap->addTarget([this](GestureRecognizer*) { fire(tapAvatarImageActionBlock_); });

  // Only this post's playback moves this cell; every other cell keeps its pointer at the start.
  player_.observePx(this, [this](qint64) {
    if (!viewModel_) return;
    const int status = statusOfOwnPost();
    if (status == PlayerStatusEnumBuffering || status == PlayerStatusEnumPlaying || status == PlayerStatusEnumPaused) {
      updateHistogram();
    } else if (status == PlayerStatusEnumStopped) {
      resetHistogram();
    }
  });
  player_.observePlayerStatus(this, [this](PlayerStatusEnum) {
    // Asks for the state of this post and ignores the one passed in, which may be about another
    // post.
    if (viewModel_) showPlayerStatus(statusOfOwnPost());
  });
  // The elapsed text is set right after the seconds it is made of: following the text, the label
  // never shows the time of the tick before.
  player_.observeCurrentTimeString(this, [this](const QString&) {
    if (!viewModel_) return;
    const int status = statusOfOwnPost();
    if (status == PlayerStatusEnumBuffering || status == PlayerStatusEnumPlaying || status == PlayerStatusEnumPaused) {
      updateTime();
    }
  });

  // The pointer to member is resolved at the tap, not here, so a block set or replaced after
  // construction is the one that runs.
  auto wire = [this](Button* button, const ViewModelBlock DynamicVoiceTableViewCell::*block) {
    button->addTarget(ControlEventTouchUpInside, [this, block](Control*) { fire(this->*block); }, this);
  };
  // Both bars have a comment and a share button, and each pair ends in one block, so the host need
  // not know which bar is showing.
  wire(bars_->commentButton(), &DynamicVoiceTableViewCell::tapCommentActionBlock_);
  wire(bars_->rewardCommentButton(), &DynamicVoiceTableViewCell::tapCommentActionBlock_);
  wire(bars_->shareButton(), &DynamicVoiceTableViewCell::tapShareActionBlock_);
  wire(bars_->rewardShareButton(), &DynamicVoiceTableViewCell::tapShareActionBlock_);
  wire(topicButton_, &DynamicVoiceTableViewCell::tapTopicActionBlock_);
  wire(header_->reportButton(), &DynamicVoiceTableViewCell::tapReportActionBlock_);
  wire(playerButton_, &DynamicVoiceTableViewCell::tapPlayOrPauseActionBlock_);
  bars_->rewardButton()->addTarget(ControlEventTouchUpInside, [this](Control*) {
    // The refusal is asked anew on each tap and before the host's block, since the answer depends
    // on the post shown at that moment.
    if (!viewModel_ || DynamicActionBarsView::refusesReward(*viewModel_)) return;
    fire(tapRewardActionBlock_);
  }, this);
}

DynamicVoiceTableViewCell::~DynamicVoiceTableViewCell() = default;

// The header only declares the classes of these parts, so the accessors that call into them are
// defined here.
QWidget* DynamicVoiceTableViewCell::scrollContentView() const { return scrollView_->contentView(); }
Button* DynamicVoiceTableViewCell::reportButton() const { return header_->reportButton(); }
ImageView* DynamicVoiceTableViewCell::postSignImageView() const { return header_->postSignImageView(); }
QWidget* DynamicVoiceTableViewCell::commentAndShareView() const { return bars_->commentAndShareView(); }
QWidget* DynamicVoiceTableViewCell::rewardView() const { return bars_->rewardView(); }
Button* DynamicVoiceTableViewCell::nomarlCommentButton() const { return bars_->commentButton(); }
Button* DynamicVoiceTableViewCell::nomarlShareButton() const { return bars_->shareButton(); }
Button* DynamicVoiceTableViewCell::rewardCommentButton() const { return bars_->rewardCommentButton(); }
Button* DynamicVoiceTableViewCell::rewardShareButton() const { return bars_->rewardShareButton(); }
Button* DynamicVoiceTableViewCell::rewardButton() const { return bars_->rewardButton(); }

void DynamicVoiceTableViewCell::resizeEvent(QResizeEvent* event) {
  TableViewCell::resizeEvent(event);
  // No layout holds the band, so its width is renewed on each resize; raising it keeps it above
  // the column's widgets.
  pinnedBand_->setGeometry(0, 0, contentView()->width(), DynamicPostHeaderView::kPinnedBandHeight);
  pinnedBand_->raise();
}

// Goes by the screen's width, not the cell's, and may end in a half point: a width of 320 gives
// 97.5.
qreal DynamicVoiceTableViewCell::pointerTravel() { return (DeviceProfile::current().screenWidth() - 125) * 0.5; }

QString DynamicVoiceTableViewCell::totalTimeText(qint64 seconds) {
  const qint64 minutes = seconds / 60;
  const qint64 rest = seconds % 60;
  // From 600 seconds on the minutes have two digits by themselves; below that a zero goes in
  // front. 75 gives "01:15", 600 gives "10:00" and 3725 gives "62:05", as hours are not split off.
  const QString minutesText = seconds > 599 ? QString::number(minutes) : QStringLiteral("0%1").arg(minutes);
  const QString secondsText = rest > 9 ? QString::number(rest) : QStringLiteral("0%1").arg(rest);
  return minutesText + QLatin1Char(':') + secondsText;
}

void DynamicVoiceTableViewCell::setViewModel(std::shared_ptr<DynamicDetailedlyViewModel> viewModel) {
  // Leaving before the assignment means viewModel_ never returns to null once set, which
  // applyViewModel() relies on when it dereferences it.
  if (!viewModel) return;
  viewModel_ = std::move(viewModel);
  applyViewModel();
}

void DynamicVoiceTableViewCell::setDynamicVoiceDetailedlyType(int type) {
  dynamicVoiceDetailedlyType_ = type;
  bars_->showBarForMode(type);
}

int DynamicVoiceTableViewCell::statusOfOwnPost() const {
  // Choosing between a pointer and nullptr makes a temporary shared_ptr, which the const reference
  // keeps alive to the end of the function. Without a post the player is asked about an empty id.
  const std::shared_ptr<Posts>& posts = viewModel_ ? viewModel_->posts() : nullptr;
  return player_.checkUpPlayStatusPlayerId(posts ? posts->postsId() : QString());
}

void DynamicVoiceTableViewCell::showPlayerStatus(int status) {
  QString image;
  switch (status) {
    case PlayerStatusEnumStopped:
    case PlayerStatusEnumPaused:
      image = QStringLiteral("play.png");
      break;
    case PlayerStatusEnumBuffering:
      image = QStringLiteral("player_loading.png");
      break;
    case PlayerStatusEnumPlaying:
      image = QStringLiteral("pause.png");
      break;
    default:
      return;
  }
  const QPixmap picture = Image::imageNamed(image);
  playerButton_->setImage(picture);
  // The pressed button gets the same picture, so a touch does not bring back the one of an earlier
  // state.
  playerButton_->setImage(picture, ControlStateHighlighted);
}

// Runs on cells that may still carry another row's look, so the band, the spacer and the topic
// line are set for both outcomes. The player's state is read once, so that picture, pointer and
// time agree.
void DynamicVoiceTableViewCell::applyViewModel() {
  const DynamicDetailedlyViewModel& item = *viewModel_;
  bars_->applyViewModel(item);

  const int status = statusOfOwnPost();
  showPlayerStatus(status);
  if (status == PlayerStatusEnumStopped) {
    resetHistogram();
    resetTime();
  } else if (status == PlayerStatusEnumBuffering || status == PlayerStatusEnumPlaying || status == PlayerStatusEnumPaused) {
    updateHistogram();
    updateTime();
  }

  const std::shared_ptr<Posts>& posts = item.posts();
  // Only a topic feed marks pinned posts; in the other feeds a post with isTop() set looks like
  // the rest.
  const bool pinned = item.dynamicType() == DynamicTypeEnumTopic && posts && posts->isTop();
  contentOffset_ = pinned ? kPinnedContentOffset : 0;
  pinnedBand_->setHidden(!pinned);
  toTopSpacer_->changeSize(0, kVoiceTopSpace + qRound(contentOffset_), QSizePolicy::Minimum, QSizePolicy::Fixed);
  // Resizing a spacer does not tell its layout; without this the column could keep the former
  // row's top space.
  column_->invalidate();

  header_->applyViewModel(item);
  analyticalDataToHistograms();
  // The spectrum was rebuilt at the start: where the player is, the pointer follows again.
  if (status == PlayerStatusEnumBuffering || status == PlayerStatusEnumPlaying || status == PlayerStatusEnumPaused) {
    updateHistogram();
  }

  const QString topic = QStringLiteral("#%1#").arg(item.topicName());
  topicButton_->setTitle(topic);
  topicButton_->setTitle(topic, ControlStateHighlighted);
  // The star's posts get neither topic line nor report button, the fans' get both, a topic's get
  // the report button only. Each known case sets all three views, so nothing stays from a row of
  // another kind.
  switch (item.dynamicType()) {
    case DynamicTypeEnumStar:
      topicButton_->setHidden(true);
      topicRow_->setHidden(true);
      header_->reportButton()->setHidden(true);
      break;
    case DynamicTypeEnumFans:
      topicButton_->setHidden(false);
      topicRow_->setHidden(false);
      header_->reportButton()->setHidden(false);
      break;
    case DynamicTypeEnumTopic:
      topicButton_->setHidden(true);
      topicRow_->setHidden(true);
      header_->reportButton()->setHidden(false);
      break;
    default:
      break;
  }
}

void DynamicVoiceTableViewCell::analyticalDataToHistograms() {
  if (histogramsView_) {
    delete histogramsView_;
    histogramsView_ = nullptr;
  }
  const std::shared_ptr<Posts>& posts = viewModel_ ? viewModel_->posts() : nullptr;
  histograms_ = posts ? posts->audioSpectrumList() : QList<float>();
  // The extra half strip lets the last bar scroll as far as the pointer: at the largest offset the
  // bars end at the middle of the strip. Without levels only this half strip is left.
  scrollContentWidth_ = histograms_.size() * HistogramsView::kBarPitch + pointerTravel();
  histogramsView_ = new HistogramsView(scrollView_->contentView());
  View::layer(histogramsView_)->setCornerRadius(5);
  View::layer(histogramsView_)->setMasksToBounds(true);
  histogramsView_->setGeometry(0, 0, qRound(scrollContentWidth_), int(kStripHeight));
  // A child added to a parent that is already visible stays hidden until it is shown.
  histogramsView_->show();
  scrollView_->setContentSize(QSizeF(scrollContentWidth_, kStripHeight));
  histogramsView_->setHistograms(histograms_);
}

// Works from the player's absolute position and adds nothing up, so a missed tick causes no drift.
void DynamicVoiceTableViewCell::updateHistogram() {
  const qint64 px = player_.px();
  const qreal travel = pointerTravel();
  if (px >= -1 && px <= 1) {
    pointerOffset_ = kPointerStart;
    placePointer();
    scrollView_->setContentOffset(QPointF(0, 0));
    return;
  }
  // Hundredths of a second to points: 50 points a second, whole points.
  const qint64 h = px / 2;
  // With a travel of 125, px 100 is one second: h is 50 and the pointer stands at 63. At px 250, h
  // is 125 and the pointer reaches 138, its furthest place.
  if (h <= travel) {
    pointerOffset_ = h + kPointerStart;
    placePointer();
    return;
  }
  // From here the pointer rests and the bars move. With the same travel, px 400 gives h 200 and a
  // content offset of 200 + 13 - 125 = 88.
  pointerOffset_ = travel + kPointerStart;
  placePointer();
  scrollView_->setContentOffset(QPointF(h + kPointerStart - travel, 0));
}

// Leaves the player's position out, because the player may be busy with another post when this one
// is stopped.
void DynamicVoiceTableViewCell::resetHistogram() {
  pointerOffset_ = kPointerStart;
  placePointer();
  scrollView_->setContentOffset(QPointF(0, 0));
}

void DynamicVoiceTableViewCell::placePointer() {
  // The offset is the pointer's middle: 13 makes the two-point line cover 12 to 14.
  pointer_->setGeometry(qRound(pointerOffset_) - 1, 0, 2, int(kStripHeight));
  pointer_->raise();
}

void DynamicVoiceTableViewCell::updateTime() {
  const qint64 length = viewModel_ && viewModel_->posts() ? viewModel_->posts()->audioLength() : 0;
  const QString elapsed = player_.currentTimeString();
  // While the player has no time text yet, "00:00" stands in, so both halves are always there.
  timeLabel_->setText((elapsed.isEmpty() ? QStringLiteral("00:00") : elapsed) + QLatin1Char('/') + totalTimeText(length));
}

void DynamicVoiceTableViewCell::resetTime() {
  // A missing post counts as a clip of 0 seconds, which lets the constructor call this before any
  // row is assigned.
  const qint64 length = viewModel_ && viewModel_->posts() ? viewModel_->posts()->audioLength() : 0;
  timeLabel_->setText(QStringLiteral("00:00/") + totalTimeText(length));
}

void DynamicVoiceTableViewCell::fire(const ViewModelBlock& block) const {
  // Without a block or a post the tap is dropped, so a block can count on a non-null item.
  if (block && viewModel_) block(viewModel_);
}

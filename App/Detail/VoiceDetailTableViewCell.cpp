/*
 * Shows one voice post as a table row and keeps it in step with a player that it refers to but
 * does not own. The constructor builds the child views and subscribes to the player's status, time
 * and position. setViewModel then fills the row through bindViewModel, and later player events
 * refresh only the time text, the pointer and strip, or the button picture. Pointer and content
 * width live in layout constants whose callbacks place the views. Taps are passed to blocks set
 * from outside; the row itself never starts or stops playback.
 */
#include "App/Detail/VoiceDetailTableViewCell.h"

#include "App/Detail/DetailPublisherHeaderView.h"
#include "App/Media/HistogramsView.h"
#include "App/Media/PlayerController.h"
#include "CoreLib/Models/Posts.h"
#include "CoreLib/ViewModels/DetailViewModel.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/DeviceProfile.h"
#include "Platform/UI/Font.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Layer.h"
#include "Platform/UI/LayoutConstant.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/View.h"

#include <QPointer>

#include <cmath>

namespace {
// Where the parts of the voice row stand, in points.
constexpr int kVoiceSide = 15;
// The vertical sums follow from these values: the strip covers 65 to 178, the time text starts at
// 65 + 113 + 5 + 1 = 184, and the topic room starts at 249 - 27 = 222. Changing one height means
// checking the others against kHeight.
constexpr int kVoiceHeaderTop = 15;
constexpr int kVoicePlayButtonSide = 65;
constexpr int kVoiceStripTop = 65;
constexpr int kVoiceStripHeight = 113;
constexpr int kVoiceStripLeft = kVoiceSide + kVoicePlayButtonSide + kVoiceSide;
// How far the pointer stands out of the strip, above and below; the time text starts under that.
constexpr int kVoicePointerOverhang = 5;
constexpr int kVoiceTimeTop = kVoiceStripTop + kVoiceStripHeight + kVoicePointerOverhang + 1;
constexpr int kVoiceTopicRoom = 27;

// Puts a single zero in front when asked; the caller decides when the value has one digit.
QString voiceLengthPart(qint64 value, bool padded) {
  return padded ? QStringLiteral("0%1").arg(value) : QString::number(value);
}
}  // namespace

// The player is kept as a reference, so one passed in has to outlive the cell. The button and
// layout callbacks go through a QPointer and do nothing once the cell is gone.
VoiceDetailTableViewCell::VoiceDetailTableViewCell(PlayerController* player, QWidget* parent)
    : TableViewCell(QString::fromLatin1(kIdentifier), parent),
      player_(player ? *player : PlayerController::sharedInstance()) {
  setSelectionStyle(TableViewCellSelectionStyleNone);
  setShowsSeparator(false);
  View::setBackgroundColor(contentView(), Qt::white);
  QPointer<VoiceDetailTableViewCell> self(this);

  headerView_ = new DetailPublisherHeaderView(contentView());
  headerView_->setTapAvatarBlock([self] {
    if (self && self->tapAvatarImageActionBlock_) self->tapAvatarImageActionBlock_(self->viewModel_);
  });

  playerButton_ = new Button(contentView());
  playerButton_->addTarget(ControlEventTouchUpInside, [self](Control*) {
    if (self && self->tapPlayActionBlock_) self->tapPlayActionBlock_(self->viewModel_);
  }, this);
  setPlayerButtonImage(kPlayImage);

  scrollView_ = new ScrollView(contentView());
  scrollView_->setScrollEnabled(false);
  scrollView_->setShowsHorizontalScrollIndicator(false);
  View::setBackgroundColor(scrollView_, QColor(0x7F, 0xCB, 0xFF));
  View::layer(scrollView_)->setCornerRadius(5);
  View::layer(scrollView_)->setMasksToBounds(true);

  progressPointer_ = new QWidget(contentView());
  View::setBackgroundColor(progressPointer_, QColor(0xFF, 0x7E, 0x5F));
  progressPointer_->setAttribute(Qt::WA_TransparentForMouseEvents);

  timeLabel_ = new Label(contentView());
  timeLabel_->setFont(Font::system(12));
  timeLabel_->setTextColor(QColor(0x99, 0x99, 0x99));

  topicButton_ = new Button(contentView());
  topicButton_->setTitleFont(Font::system(13));
  topicButton_->setTitleColor(QColor(0x44, 0xB8, 0xFF));
  topicButton_->setContentHorizontalAlignment(ControlContentHorizontalAlignmentLeft);
  topicButton_->addTarget(ControlEventTouchUpInside, [self](Control*) {
    if (self && self->tapTopicActionBlock_ && self->viewModel_)
      self->tapTopicActionBlock_(self->viewModel_->topicID(), self->viewModel_->topicName());
  }, this);

  // The bars get the same width as the scroll content, rounded up to whole points so that a
  // fractional width does not cut the last one.
  widthOfScrollContent_ = new LayoutConstant(this, 0, [self](qreal width) {
    if (!self) return;
    self->scrollView_->setContentSize(QSizeF(width, kVoiceStripHeight));
    if (self->histogramsView_) self->histogramsView_->setGeometry(0, 0, int(std::ceil(width)), kVoiceStripHeight);
  });
  toLeftOfPointer_ = new LayoutConstant(this, kPointerRest, [self](qreal) {
    if (self) self->placeViews();
  });
  toBottomOfPointer_ = new LayoutConstant(this, kPointerBottomWithoutTopic, [self](qreal) {
    if (self) self->placeViews();
  });

  // Only a stop changes the picture here. The pause picture is set in bindViewModel alone, so a
  // start shows on the button when the model is bound again.
  player_.observePlayerStatus(this, [this](PlayerStatusEnum) {
    if (!viewModel_) return;
    if (playStatusOfPost() == PlayerStatusEnumStopped) setPlayerButtonImage(kPlayImage);
  });
  // In the Initial status the label is left as it is; a stop puts the elapsed part back to zero.
  player_.observeCurrentTime(this, [this](double) {
    if (!viewModel_) return;
    const int status = playStatusOfPost();
    if (status == PlayerStatusEnumStopped) {
      resetTime();
    } else if (status != PlayerStatusEnumInitial) {
      updateTime();
    }
  });
  player_.observePx(this, [this](qint64) {
    if (!viewModel_) return;
    const int status = playStatusOfPost();
    if (status == PlayerStatusEnumStopped) {
      resetHistogram();
    } else if (status != PlayerStatusEnumInitial) {
      updateHistogram();
    }
  });
  // The constant records whether the topic room is taken (0) or free (27). placeViews does not
  // read it, so the pointer keeps its length either way.
  showTopic_.observe(this, [this](const bool& shows) {
    toBottomOfPointer_->setConstant(shows ? 0 : kPointerBottomWithoutTopic);
    topicButton_->setVisible(shows);
    placeViews();
  });
}

QSize VoiceDetailTableViewCell::sizeHint() const { return QSize(DeviceProfile::current().screenWidth(), kHeight); }

HistogramsView* VoiceDetailTableViewCell::histogramsView() const { return histogramsView_.data(); }

// The 125 points taken off are the play button (65) and four side gaps of 15. A screen 375 wide
// gives (375 - 125) / 2 = 125.
qreal VoiceDetailTableViewCell::halfWidthMargin() {
  return (DeviceProfile::current().screenWidth() - 65 - 15 - 15 - 15 - 15) * 0.5;
}

// Minutes get their zero up to 599 seconds, which is the last value below ten minutes: 75 gives
// "01:15", 599 gives "09:59" and 600 gives "10:00".
QString VoiceDetailTableViewCell::lengthText(qint64 seconds) {
  return QStringLiteral("%1:%2").arg(voiceLengthPart(seconds / 60, seconds <= 599),
                                     voiceLengthPart(seconds % 60, seconds % 60 <= 9));
}

// Since null is turned away here, a model once set is only ever replaced by another one, and
// bindViewModel may use viewModel_ without a check.
void VoiceDetailTableViewCell::setViewModel(std::shared_ptr<DetailViewModel> viewModel) {
  if (!viewModel) return;
  viewModel_ = std::move(viewModel);
  bindViewModel();
}

// Asks the player about this post's id, so each caller gets the status of this post; without a
// model the id is a null string.
int VoiceDetailTableViewCell::playStatusOfPost() const {
  return int(player_.checkUpPlayStatusPlayerId(viewModel_ ? viewModel_->postsId() : QString()));
}

// Both control states get the same picture, so pressing the button does not swap it.
void VoiceDetailTableViewCell::setPlayerButtonImage(const char* name) {
  playerButtonImageName_ = QString::fromLatin1(name);
  const QPixmap picture = Image::imageNamed(playerButtonImageName_);
  playerButton_->setImage(picture, ControlStateNormal);
  playerButton_->setImage(picture, ControlStateHighlighted);
}

// The bars are rebuilt before the status is looked at, so the pointer and strip position is
// applied to the new content and not to the previous post's.
void VoiceDetailTableViewCell::bindViewModel() {
  headerView_->bindDetailViewModel(viewModel_);
  analyticalDataToHistograms();
  const QString topicTitle = QStringLiteral("#%1#").arg(viewModel_->topicName());
  topicButton_->setTitle(topicTitle, ControlStateNormal);
  topicButton_->setTitle(topicTitle, ControlStateHighlighted);
  switch (playStatusOfPost()) {
    case PlayerStatusEnumBuffering:
    case PlayerStatusEnumPlaying:
      updateHistogram();
      setPlayerButtonImage(kPauseImage);
      updateTime();
      break;
    case PlayerStatusEnumPaused:
      updateHistogram();
      setPlayerButtonImage(kPlayImage);
      updateTime();
      break;
    case PlayerStatusEnumStopped:
      resetHistogram();
      setPlayerButtonImage(kPlayImage);
      resetTime();
      break;
    default:
      break;
  }
}

// Deleting the old view clears the QPointer, so there is one bars view at most. A missing model or
// post gives an empty list, and the content is then only the margin wide.
void VoiceDetailTableViewCell::analyticalDataToHistograms() {
  if (histogramsView_) delete histogramsView_.data();
  const auto& posts = viewModel_ ? viewModel_->posts() : nullptr;
  histograms_ = posts ? posts->audioSpectrumList() : QList<float>();
  histogramsView_ = new HistogramsView(scrollView_->contentView());
  histogramsView_->setHistograms(histograms_);
  histogramsView_->setAttribute(Qt::WA_TransparentForMouseEvents);
  // Qt does not show a child that is added to an already visible parent until it is told to.
  histogramsView_->show();
  // Set last, because the callback of this constant sizes histogramsView_, which must already be
  // the new view.
  widthOfScrollContent_->setConstant(histograms_.size() * HistogramsView::kBarPitch + halfWidthMargin());
}

// The strip advances one point for two units of px. With a margin of 125, px 100 gives half 50:
// the pointer stands at 63 and the strip is not scrolled. With px 400, half is 200: the pointer is
// held at 125 + 13 = 138 and the strip is scrolled by 200 + 13 - 125 = 88.
void VoiceDetailTableViewCell::updateHistogram() {
  const qint64 px = player_.px();
  const qint64 half = px / 2;
  const qreal margin = halfWidthMargin();
  // All three values halve to 0 in integer division; this branch also takes the strip back to its
  // start.
  if (px == -1 || px == 0 || px == 1) {
    toLeftOfPointer_->setConstant(kPointerRest);
    scrollView_->setContentOffset(QPointF(0, 0), false);
  } else if (half <= margin) {
    toLeftOfPointer_->setConstant(qreal(half) + kPointerRest);
  } else {
    toLeftOfPointer_->setConstant(margin + kPointerRest);
    scrollView_->setContentOffset(QPointF(qreal(half) + kPointerRest - margin, 0), false);
  }
}

// Does not read the player's position, so it also works when px still holds an old value.
void VoiceDetailTableViewCell::resetHistogram() {
  toLeftOfPointer_->setConstant(kPointerRest);
  scrollView_->setContentOffset(QPointF(0, 0), false);
}

// The elapsed part comes from the player and the total from the post, as in "00:12/01:15". Without
// a post the total is "00:00".
void VoiceDetailTableViewCell::updateTime() {
  const qint64 length = viewModel_ && viewModel_->posts() ? viewModel_->posts()->audioLength() : 0;
  const QString elapsed = player_.currentTimeString().isNull() ? QStringLiteral("00:00") : player_.currentTimeString();
  timeLabel_->setText(QStringLiteral("%1/%2").arg(elapsed, lengthText(length)));
}

void VoiceDetailTableViewCell::resetTime() {
  const qint64 length = viewModel_ && viewModel_->posts() ? viewModel_->posts()->audioLength() : 0;
  timeLabel_->setText(QStringLiteral("00:00/%1").arg(lengthText(length)));
}

// Runs on each resize and whenever a layout constant or the topic flag reports a change. It uses
// the child views and toLeftOfPointer_ unchecked, so it must not run before the constructor has
// made them.
void VoiceDetailTableViewCell::placeViews() {
  const int width = contentView()->width();
  headerView_->setGeometry(kVoiceSide, kVoiceHeaderTop, width - 2 * kVoiceSide, DetailPublisherHeaderView::kAvatarSize);
  playerButton_->setGeometry(kVoiceSide, kVoiceStripTop + (kVoiceStripHeight - kVoicePlayButtonSide) / 2,
                             kVoicePlayButtonSide, kVoicePlayButtonSide);
  const int stripWidth = width - kVoiceStripLeft - kVoiceSide;
  scrollView_->setGeometry(kVoiceStripLeft, kVoiceStripTop, stripWidth, kVoiceStripHeight);
  // The pointer stands out of the strip by the same few points above and below it: any longer, it
  // would cross the time text under the strip (whichever its bottom constant, which only says whether
  // the topic room below is taken).
  const int pointerTop = kVoiceStripTop - kVoicePointerOverhang;
  const int pointerBottom = kVoiceStripTop + kVoiceStripHeight + kVoicePointerOverhang;
  // The constant names the pointer's middle and the line is 2 wide, hence the - 1: at rest it
  // covers 95 + 13 - 1 = 107 to 109.
  progressPointer_->setGeometry(kVoiceStripLeft + qRound(toLeftOfPointer_->constant()) - 1, pointerTop, 2,
                                qMax(0, pointerBottom - pointerTop));
  progressPointer_->raise();
  timeLabel_->setGeometry(kVoiceStripLeft, kVoiceTimeTop, stripWidth, 18);
  topicButton_->setGeometry(kVoiceSide, kHeight - kVoiceTopicRoom, width - 2 * kVoiceSide, kVoiceTopicRoom - 4);
}

void VoiceDetailTableViewCell::resizeEvent(QResizeEvent* event) {
  TableViewCell::resizeEvent(event);
  placeViews();
}

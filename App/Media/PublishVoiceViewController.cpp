/*
 * Runs a hold-to-record screen from the press of one button to a submitted voice post. A press
 * makes a recorder and starts two ticks, one feeding the level display and checking the time
 * limit, the other updating the clock; the release handlers then either accept the clip or delete
 * it, and stop both ticks. The button's disabled state is the record of acceptance: the event
 * filter turns it into a signal, which is combined with the presence of a topic name to switch the
 * publish button. Parts must exist before observers are attached, since those touch them at once.
 */
#include "App/Media/PublishVoiceViewController.h"

#include "App/Community/TopicTitleListViewController.h"
#include "App/Media/RecordingSoundSpectrogramViewController.h"
#include "App/Widgets/FormNavigationBar.h"
#include "App/Widgets/SimpleToast.h"
#include "CoreLib/DomainBeans/Welfare/SubmitPostsNetRequestBean.h"
#include "CoreLib/Models/Topic.h"
#include "CoreLib/Models/TopicTypeEnum.h"
#include "CoreLib/Services/Storage/LocalCacheDataPathConstant.h"
#include "CoreLib/Utils/HexConvert.h"
#include "CoreLib/Utils/isEmpty.h"
#include "Platform/Media/AudioRecorder.h"
#include "Platform/Media/AudioSession.h"
#include "Platform/Media/Mp3Converter.h"
#include "Platform/Media/PowerMeter.h"
#include "Platform/Runtime/Log.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Font.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Layer.h"
#include "Platform/UI/NavigationBar.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/Storyboard.h"
#include "Platform/UI/View.h"

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFontMetrics>

namespace {
const QString kVoiceBlue = QStringLiteral("#44B8FF");
const QString kPickedTopicBlue = QStringLiteral("#42B8FF");

// Where the parts stand below the bar, in points; the widths follow the screen.
constexpr int kTopicRowTop = 24;
constexpr int kTopicRowHeight = 30;
constexpr int kTopicEdgeWidth = 5;
constexpr int kTopicTitlePadding = 10;
constexpr int kTopicCornerRadius = 5;
constexpr int kTimeLabelTop = 80;
constexpr int kTimeLabelHeight = 40;
// Leaves 16 points under the time label, which ends at 80 + 40 = 120 below the bar.
constexpr int kSpectrogramTop = 136;
constexpr int kRecordButtonSide = 110;
// Counted from the bottom of the view, not from the bar: in a view 667 high the button covers 487
// to 597.
constexpr int kRecordButtonBottomMargin = 70;

QColor hex(const QString& text) { return HexConvert::colorFromHexString(text); }
}  // namespace

PublishVoiceViewController::PublishVoiceViewController(QObject* parent) : PostComposerViewController(parent) {}

PublishVoiceViewController::~PublishVoiceViewController() {
  // The recording belongs to this screen only; the MP3 stays until the next conversion.
  timerForAudioRecorder_.cancel();
  // Both ticks are cancelled before the recorder goes, because their handlers capture this screen
  // and read the recorder. The recording file is removed last, once the recorder has been stopped
  // and released.
  timerForAudioRecorderCurrentTime_.cancel();
  if (recordering_) recordering_->stop();
  recordering_.reset();
  QFile::remove(recoadingFilePath());
}

QString PublishVoiceViewController::recoadingFilePath() {
  return QStringLiteral("%1/play.caf").arg(LocalCacheDataPathConstant::documentsPath());
}

QString PublishVoiceViewController::mp3FilePath() {
  return QDir(LocalCacheDataPathConstant::documentsPath()).filePath(QStringLiteral("record.mp3"));
}

// ---- building the screen ----

void PublishVoiceViewController::viewDidLoad() {
  ViewController::viewDidLoad();
  recorderMaxEnd_ = false;
  View::setBackgroundColor(view(), hex(kVoiceBlue));
  buildNavigationBar();
  // Has to come before the two observers below: their first delivery already runs
  // applyTopicTitleEnum() and applyTopicName(), which use the topic button and its edge views
  // without a null check.
  buildContent();

  hud_ = new ProgressHUD(view());

  // Both deliver the current value at once, so the opener's values apply before the screen shows.
  topicTitleEnum_.observe(this, [this](const quint64& value) { applyTopicTitleEnum(value); });
  topicName_.observe(this, [this](const QString& name) { applyTopicName(name); });

  auto* display = dynamic_cast<RecordingSoundSpectrogramViewController*>(
      Storyboard::storyboardWithName(QStringLiteral("Main"))
          .instantiateViewControllerWithIdentifier(QStringLiteral("RecordingSoundSpectrogramActivity")));
  // The cast gives null both when the storyboard yields nothing and when it yields another class.
  // The display is then made directly, so the press handler can use it without checking.
  if (!display) display = new RecordingSoundSpectrogramViewController;
  recordingSoundSpectrogramViewController_ = display;
  addChildViewController(display);
  display->view()->setParent(soundSpectrogramView_);
  View::pinToSuperviewEdges(display->view());
  // Qt hides a widget when its parent is changed, so the display must be shown again explicitly.
  display->view()->show();
  display->didMoveToParentViewController(this);

  recoadButton_->addTarget(ControlEventTouchDown, [this](Control*) { recordButtonTouchDown(); }, this);
  recoadButton_->addTarget(ControlEventTouchUpInside, [this](Control*) { recordButtonTouchUpInside(); }, this);
  // A touch the system takes away ends like a finger dragged off: otherwise the recorder and
  // both ticks would run on until the 60-second limit accepted the clip.
  recoadButton_->addTarget(ControlEventTouchDragExit | ControlEventTouchCancel,
                           [this](Control*) { recordButtonTouchDragExit(); }, this);

  // Comes last because it reads recoadButton_ and switches rightBarButton_. A topic name given by
  // the opener is in the view model by now and counts from the first observation.
  bindPublishButton();
}

void PublishVoiceViewController::buildNavigationBar() {
  // The screen is presented over the app's bar, so it brings a bar of its own.
  const FormNavigationBar bar = FormNavigationBar::make(this, QStringLiteral("录制语音"), QStringLiteral("发布"));
  navigationBar_ = bar.bar;
  navigationItem_ = bar.item;
  closeButton_ = bar.closeButton;
  closeButton_->addTarget(ControlEventTouchUpInside, [this](Control*) { goBackAction(); }, this);
  rightBarButton_ = bar.rightButton;
  rightBarButton_->addTarget(ControlEventTouchUpInside, [this](Control*) { publish(); }, this);
}

void PublishVoiceViewController::buildContent() {
  topicLeftEdgeView_ = new QWidget(view());
  topicRightEdgeView_ = new QWidget(view());
  topicButton_ = new Button(view());
  // placeTopicRow() measures the title with this same font and size; change both together or the
  // button no longer fits its text.
  topicButton_->setTitleFont(Font::system(15));
  // The opener's or the picked topic's name replaces it.
  for (unsigned state : {ControlStateNormal, ControlStateHighlighted, ControlStateDisabled})
    topicButton_->setTitle(kNoTopicTitle, state);
  topicButton_->addTarget(ControlEventTouchUpInside, [this](Control*) { openTopicPicker(); }, this);

  timeLabel_ = new Label(QStringLiteral("00:00"), view());
  timeLabel_->setTextColor(Qt::white);
  timeLabel_->setFont(Font::system(30));
  timeLabel_->setAlignment(Qt::AlignHCenter);

  soundSpectrogramView_ = new QWidget(view());

  recoadButton_ = new Button(view());
  recoadButton_->setImage(Image::imageNamed(QStringLiteral("record_button_n.png")), ControlStateNormal);
  recoadButton_->setImage(Image::imageNamed(QStringLiteral("record_button_h.png")), ControlStateHighlighted);
  // Lets eventFilter() see the button's EnabledChange, which is how an accepted clip reaches the
  // publish button.
  recoadButton_->installEventFilter(this);
}

void PublishVoiceViewController::viewWillLayoutSubviews() {
  ViewController::viewWillLayoutSubviews();
  // The HUD shares its parent with the bar, the label and the buttons, so it is raised at each
  // layout pass to stay above them.
  if (hud_) hud_->raise();
}

void PublishVoiceViewController::viewDidLayoutSubviews() {
  ViewController::viewDidLayoutSubviews();
  const int width = view()->width();
  const int barHeight = NavigationBar::fullHeight();
  navigationBar_->setGeometry(0, 0, width, barHeight);
  placeTopicRow();
  timeLabel_->setGeometry(0, barHeight + kTimeLabelTop, width, kTimeLabelHeight);
  soundSpectrogramView_->setGeometry(0, barHeight + kSpectrogramTop, width,
                                     RecordingSoundSpectrogramViewController::kPreferredHeight);
  recoadButton_->setGeometry((width - kRecordButtonSide) / 2,
                             view()->height() - kRecordButtonBottomMargin - kRecordButtonSide, kRecordButtonSide,
                             kRecordButtonSide);
  if (hud_) hud_->setGeometry(view()->rect());
}

// The topic row: a button between two narrow edge views whose outer corners are rounded, centred
// and as wide as the title needs. The masks follow the views' sizes, so they are made again here.
void PublishVoiceViewController::placeTopicRow() {
  const QFontMetrics metrics(Font::system(15));
  // A title 100 wide gives a button of 120 and a row of 130. In a view 375 wide the row starts at
  // 122 (245 / 2, rounded down), the button at 127 and the right edge view at 247.
  const int buttonWidth = metrics.horizontalAdvance(topicButton_->currentTitle()) + 2 * kTopicTitlePadding;
  const int rowWidth = buttonWidth + 2 * kTopicEdgeWidth;
  const int left = (view()->width() - rowWidth) / 2;
  const int top = NavigationBar::fullHeight() + kTopicRowTop;
  topicLeftEdgeView_->setGeometry(left, top, kTopicEdgeWidth, kTopicRowHeight);
  topicButton_->setGeometry(left + kTopicEdgeWidth, top, buttonWidth, kTopicRowHeight);
  topicRightEdgeView_->setGeometry(left + kTopicEdgeWidth + buttonWidth, top, kTopicEdgeWidth, kTopicRowHeight);
  const QSizeF radii(kTopicCornerRadius, kTopicCornerRadius);
  const unsigned leftCorners = RectCornerTopLeft | RectCornerBottomLeft;
  const unsigned rightCorners = RectCornerTopRight | RectCornerBottomRight;
  // The radius equals the width of the edge view, so the curve takes up its full 5 points; of the
  // 30 points of height, 20 stay straight between the two corners.
  View::layer(topicLeftEdgeView_)
      ->setMask(Layer::roundedRectPath(QRectF(topicLeftEdgeView_->rect()), leftCorners, radii));
  View::layer(topicRightEdgeView_)
      ->setMask(Layer::roundedRectPath(QRectF(topicRightEdgeView_->rect()), rightCorners, radii));
}

// ---- topic row and publish button ----

void PublishVoiceViewController::applyTopicTitleEnum(quint64 topicTitleEnum) {
  QWidget* row[] = {topicButton_, topicLeftEdgeView_, topicRightEdgeView_};
  switch (topicTitleEnum) {
    case TopicTitleEnumHidden:
      for (QWidget* part : row) part->hide();
      break;
    case TopicTitleEnumFixed:
      for (QWidget* part : row) {
        part->show();
        // The same blue as the screen behind it, so a fixed topic reads as plain text without a
        // visible box.
        View::setBackgroundColor(part, hex(kVoiceBlue));
      }
      topicButton_->setEnabled(false);
      setTopicTitleColor(Qt::white);
      break;
    case TopicTitleEnumSelectable:
      for (QWidget* part : row) {
        part->show();
        View::setBackgroundColor(part, Qt::white);
      }
      topicButton_->setEnabled(true);
      setTopicTitleColor(hex(kVoiceBlue));
      break;
    default:
      // An unknown value leaves the row as it was.
      break;
  }
}

void PublishVoiceViewController::applyTopicName(const QString& topicName) {
  // An empty name is ignored: the button keeps its present title, and a name already in the view
  // model is not cleared.
  if (isEmpty::isEmpty(topicName)) return;
  viewModel_.setTopicName(topicName);
  const QString title = QStringLiteral("#%1#").arg(topicName);
  for (unsigned state : {ControlStateNormal, ControlStateHighlighted, ControlStateDisabled})
    topicButton_->setTitle(title, state);
  // The row is as wide as its title, so a new name needs new positions and masks, not just new
  // text.
  if (isViewLoaded()) placeTopicRow();
}

void PublishVoiceViewController::setTopicTitleColor(const QColor& color) {
  topicButton_->setTitleColor(color, ControlStateNormal);
  topicButton_->setTitleColor(color, ControlStateHighlighted);
}

void PublishVoiceViewController::bindPublishButton() {
  // The record button is disabled exactly once a recording has been accepted.
  validRecordingVoiceSignal_.set(!recoadButton_->isEnabled());
  viewModel_.topicNameObservable().observe(
      this, [this](const QString& name) { validInputTopicNameSignal_.set(!isEmpty::isEmpty(name)); });
  validRecordingVoiceSignal_.observe(this, [this](const bool&) { updatePostSignal(); });
  validInputTopicNameSignal_.observe(this, [this](const bool&) { updatePostSignal(); });
  // Observing delivers the current value at once, so the publish button starts out disabled while
  // the clip is still to be recorded.
  postSignal_.observe(this, [this](const bool& enabled) {
    if (rightBarButton_) rightBarButton_->setEnabled(enabled);
  });
}

void PublishVoiceViewController::updatePostSignal() {
  const bool enabled = validRecordingVoiceSignal_.get() && validInputTopicNameSignal_.get();
  // Both inputs call this, so it passes on real changes alone: picking a second topic after the
  // clip was accepted leaves the signal true and the button untouched.
  if (enabled != postSignal_.get()) postSignal_.set(enabled);
}

bool PublishVoiceViewController::eventFilter(QObject* watched, QEvent* event) {
  // Qt sends EnabledChange after the state has changed, so isEnabled() already gives the new
  // value. The event is not swallowed; it goes on to the base class below.
  if (watched == recoadButton_ && event->type() == QEvent::EnabledChange)
    validRecordingVoiceSignal_.set(!recoadButton_->isEnabled());
  return ViewController::eventFilter(watched, event);
}

void PublishVoiceViewController::openTopicPicker() {
  QPointer<PublishVoiceViewController> weakSelf(this);
  TopicTitleListViewController::presentFromViewController(this, TopicTypeEnumVoice, [weakSelf](const std::shared_ptr<Topic>& topic) {
    // The picker may report after this screen has gone, or report no topic. Either way nothing is
    // touched and an earlier choice stands.
    if (!weakSelf || !topic) return;
    weakSelf->setTopicId(topic->topicId());
    weakSelf->setTopicName(topic->name());
    weakSelf->setTopicTitleColor(hex(kPickedTopicBlue));
  });
}

// ---- publishing and closing ----

void PublishVoiceViewController::publish() {
  // A failed conversion leaves no MP3 behind: the submitter then refuses the post for its missing
  // audio file and says so, and nothing is sent.
  audio_PCMtoMP3(recoadingFilePath(), mp3FilePath());

  auto bean = std::make_shared<SubmitPostsNetRequestBean>(topicId_, topicName(), TopicTypeEnumVoice);
  bean->setAudioFile(mp3FilePath());
  // Whole seconds, cut off rather than rounded: a clip of 12.7 seconds is posted as 12.
  bean->setAudioLength(viewModel_.audioLength());
  if (recordingSoundSpectrogramViewController_)
    bean->setAudioSpectrum(recordingSoundSpectrogramViewController_->histograms());

  submitPost(bean);
}

void PublishVoiceViewController::goBackAction() {
  // A recording file or a topic name on a selectable row counts as work that could be lost. The
  // name of a fixed topic does not, because the user did not choose it.
  const bool started = QFile::exists(recoadingFilePath()) ||
                       (topicTitleEnum() == TopicTitleEnumSelectable && !isEmpty::isEmpty(topicName()));
  closeAskingFirst(started, QStringLiteral("帖子尚未发布,确定要放弃吗?"));
}

// ---- recording ----

void PublishVoiceViewController::audio() {
  AudioSession& session = AudioSession::sharedInstance();
  session.setCategory(AudioSessionCategoryPlayAndRecord);
  session.setActive(true);
  // The recording file goes into this folder; mkpath creates missing parents and also succeeds
  // when the folder is already there.
  QDir().mkpath(LocalCacheDataPathConstant::documentsPath());
  QString error;
  // Takes the place of the previous press's recorder. On failure the pointer is null, which the
  // press handler reads as an unusable microphone and recorderCurrentTime() as zero seconds.
  recordering_ = AudioRecorder::create(recoadingFilePath(), AudioRecorderSettings(), &error);
  if (!recordering_) {
    Log::line(QStringLiteral("voice recorder: %1").arg(error));
    return;
  }
  // The level tick reads the meter, so metering is switched on before recording starts.
  recordering_->setMeteringEnabled(true);
  recordering_->prepareToRecord();
}

void PublishVoiceViewController::recordButtonTouchDown() {
  RecordingSoundSpectrogramViewController* display = recordingSoundSpectrogramViewController_;
  // Announcing the empty list may itself draw a bar of height zero, since a missing level counts
  // as 0.0. The drawn strip is therefore wiped after this call, not before it.
  display->setHistograms({});
  display->removeSpectrogram();
  audio();
  // The microphone cannot be used when no recorder is made or its input does not start; a recording
  // file that cannot be created is another fault, not to be blamed on the microphone.
  bool microphoneUsable = recordering_ != nullptr;
  if (recordering_ && recordering_->prepareToRecord() && !recordering_->record()) {
    Log::line(QStringLiteral("voice recorder: %1").arg(recordering_->lastError()));
    microphoneUsable = false;
  }
  if (!microphoneUsable) SimpleToast::showWithText(kMicrophoneUnusableText, kMicrophoneUnusableToastSeconds);
  // The ticks start even when there is no recorder: the time then stays at 0, each level is the
  // meter floor, and the release takes the discarding branch because 0 is not more than 1 second.
  timerForAudioRecorder_.setEventHandler([this] { detectionViceForAudioRecorder(); });
  timerForAudioRecorder_.start(kLevelTickMs, kLevelTickMs);
  timerForAudioRecorderCurrentTime_.setEventHandler([this] { detectionViceForAudioRecorderCurrentTime(); });
  timerForAudioRecorderCurrentTime_.start(kTimeTickMs, kTimeTickMs);
}

double PublishVoiceViewController::recorderCurrentTime() const {
  return recordering_ ? recordering_->currentTime() : 0.0;
}

void PublishVoiceViewController::detectionViceForAudioRecorder() {
  float power = AudioRecorder::kMeterFloorDb;
  if (recordering_) {
    recordering_->updateMeters();
    power = recordering_->averagePowerForChannel(0);
  }
  RecordingSoundSpectrogramViewController* display = recordingSoundSpectrogramViewController_;
  // Appending to the list is what makes the display draw the bar. A full clip gives about 600
  // levels: 60 seconds at one per 0.1 second.
  display->insertObject(PowerMeter::linearLevel(power), display->countOfHistograms());

  // Read before the recorder is stopped below, so the stored length does not depend on what a
  // stopped recorder reports. The limit is tested once per tick: 59.95 goes on, and the next tick
  // at about 60.05 ends the clip with a length of 60.
  const double seconds = recorderCurrentTime();
  if (seconds < kRecorderMaxSeconds) return;
  // The limit ends the clip while the finger is still down; the release that follows accepts it again.
  acceptRecording();
  stopRecording();
  // Sends the coming release down the accepting branch whatever time the stopped recorder reports;
  // without it, a reading of 1 or less would delete the finished clip.
  recorderMaxEnd_ = true;
  viewModel_.setAudioLength(qint64(seconds));
  // The clock tick is already cancelled and may have left 00:59 on the label.
  timeLabel_->setText(QStringLiteral("01:00"));
}

void PublishVoiceViewController::detectionViceForAudioRecorderCurrentTime() {
  if (recordering_) recordering_->updateMeters();
  const double seconds = recorderCurrentTime();
  viewModel_.setAudioLength(qint64(seconds));
  timeLabel_->setText(timeText(seconds));
}

QString PublishVoiceViewController::timeText(double seconds) {
  const qint64 whole = qint64(seconds);
  // 60.05 gives a whole of 60 and a rest of 0, hence 01:00; 9.9 gives 00:09. Minutes are either 00
  // or 01, which is enough because recording ends at about 60 seconds.
  const qint64 rest = whole % 60;
  const QString secondsText = rest <= 9 ? QStringLiteral("0%1").arg(rest) : QString::number(rest);
  const QString minutesText = whole >= 60 ? QStringLiteral("01") : QStringLiteral("00");
  return QStringLiteral("%1:%2").arg(minutesText, secondsText);
}

void PublishVoiceViewController::recordButtonTouchUpInside() {
  const double seconds = recorderCurrentTime();
  // Strictly more than the minimum: exactly 1.0 is thrown away, 1.01 is kept.
  if (seconds > kShortestAcceptedSeconds || recorderMaxEnd_) {
    acceptRecording();
  } else {
    if (recordering_) recordering_->deleteRecording();
    // Clears the drawn bars but not the list of levels, which stays until the next press empties
    // it.
    recordingSoundSpectrogramViewController_->removeSpectrogram();
  }
  stopRecording();
}

// The display, the time and the length keep what they showed; the next press clears them.
void PublishVoiceViewController::recordButtonTouchDragExit() {
  // The button stays enabled, so the next press can start afresh with a new recorder on the same
  // path.
  if (recordering_) recordering_->deleteRecording();
  stopRecording();
}

void PublishVoiceViewController::acceptRecording() {
  const QPixmap finished = Image::imageNamed(QStringLiteral("recording_end.png"));
  recoadButton_->setImage(finished, ControlStateNormal);
  recoadButton_->setImage(finished, ControlStateHighlighted);
  // Qt answers with EnabledChange, eventFilter() sets the recording signal, and with a topic name
  // present the publish button turns on. Calling this twice is harmless, since disabling a
  // disabled widget sends no such event.
  recoadButton_->setEnabled(false);
}

void PublishVoiceViewController::stopRecording() {
  // The recorder is stopped but kept, so a release that comes after the limit can still ask it for
  // its time.
  if (recordering_) recordering_->stop();
  timerForAudioRecorder_.cancel();
  timerForAudioRecorderCurrentTime_.cancel();
}

bool PublishVoiceViewController::isRecordingTimersRunning() const {
  return timerForAudioRecorder_.isRunning() || timerForAudioRecorderCurrentTime_.isRunning();
}

bool PublishVoiceViewController::audio_PCMtoMP3(const QString& recordingPath, const QString& mp3Path) {
  QString error;
  // publish() does not look at the result, so the log line is where the converter's own message
  // ends up.
  if (Mp3Converter::convert(recordingPath, mp3Path, &error)) return true;
  Log::line(QStringLiteral("MP3 conversion failed: %1").arg(error));
  return false;
}

#pragma once

#include "App/Media/PublishVoiceViewModel.h"
#include "App/Media/RecordingSoundSpectrogramViewController.h"
#include "App/Widgets/PostComposerViewController.h"
#include "Platform/Runtime/DispatchTimer.h"
#include "Platform/Runtime/Observable.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationBar.h"

#include <QPointer>

#include <functional>
#include <memory>

class AudioRecorder;
class NavigationItem;

// The modal screen on which a user records a voice clip by holding the record button and
// publishes it as a voice post (topic type 3) into a topic through the post submitter.
//
// Holding the button records into recoadingFilePath(): a level every 0.1 s goes to the live level
// display and the elapsed time every 0.01 s to the time label. Letting go after more than one
// second, or holding until the 60-second limit, accepts the clip: the button turns into a finished
// mark and stays disabled, which (with a topic name) enables publishing. Letting go sooner,
// dragging the finger off the button, or losing the touch throws the clip away. A press without a
// usable microphone says so in a toast and records nothing: the time stays at 00:00, the release
// throws the empty clip away, and the topic and the publish button stay as they were. Publishing
// converts the clip to mp3FilePath() first. The screen records one clip; the recording file is
// deleted when the screen goes.
class PublishVoiceViewController : public PostComposerViewController {
  Q_OBJECT
 public:
  // The longest clip, in seconds.
  static constexpr double kRecorderMaxSeconds = 60;
  // A release at or before this many seconds throws the clip away.
  static constexpr double kShortestAcceptedSeconds = 1;
  static constexpr qint64 kLevelTickMs = 100;
  static constexpr qint64 kTimeTickMs = 10;
  // The toast of a press that has no recorder, or whose recorder's input does not start.
  static inline const QString kMicrophoneUnusableText = QStringLiteral("无法使用麦克风：没有可用的录音设备");
  static constexpr double kMicrophoneUnusableToastSeconds = 3;

  explicit PublishVoiceViewController(QObject* parent = nullptr);
  ~PublishVoiceViewController() override;

  // ---- files ----
  // "<Documents>/play.caf", written anew on every press.
  static QString recoadingFilePath();
  // "<Documents>/record.mp3", written by each publish.
  static QString mp3FilePath();

  // ---- recording ----
  // Prepares the audio session and a new recorder for the recording file.
  void audio();
  // The 0.1-second tick: appends the level and stops the recording at the 60-second limit.
  void detectionViceForAudioRecorder();
  // The 0.01-second tick: the elapsed time into the label and the view model.
  void detectionViceForAudioRecorderCurrentTime();
  // Converts the recording to MP3; false (and no MP3 file) when it failed.
  bool audio_PCMtoMP3(const QString& recordingPath, const QString& mp3Path);
  // "mm:ss" of the whole seconds of `seconds`: 7.99 is "00:07", 60 is "01:00".
  static QString timeText(double seconds);

  // ---- the screen's parts (built when the view loads) ----
  PublishVoiceViewModel& viewModel() { return viewModel_; }
  NavigationBar* navigationBar() const { return navigationBar_; }
  NavigationItem* screenNavigationItem() const { return navigationItem_; }
  Button* rightBarButton() const { return rightBarButton_; }
  Button* closeButton() const { return closeButton_; }
  Button* topicButton() const { return topicButton_; }
  QWidget* topicLeftEdgeView() const { return topicLeftEdgeView_; }
  QWidget* topicRightEdgeView() const { return topicRightEdgeView_; }
  Label* timeLabel() const { return timeLabel_; }
  QWidget* soundSpectrogramView() const { return soundSpectrogramView_; }
  Button* recoadButton() const { return recoadButton_; }
  RecordingSoundSpectrogramViewController* recordingSoundSpectrogramViewController() const {
    return recordingSoundSpectrogramViewController_;
  }
  // The recorder of the current press, if any.
  AudioRecorder* recordering() const { return recordering_.get(); }
  bool recorderMaxEnd() const { return recorderMaxEnd_; }
  bool isRecordingTimersRunning() const;

  // The close button and Esc: closes at once unless something was recorded or a topic picked,
  // else asks first ("取消" stays, "退出" closes).
  void goBackAction() override;

 protected:
  void viewDidLoad() override;
  void viewWillLayoutSubviews() override;
  void viewDidLayoutSubviews() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildNavigationBar();
  void buildContent();
  void applyTopicTitleEnum(quint64 topicTitleEnum);
  void applyTopicName(const QString& topicName);
  void setTopicTitleColor(const QColor& color);
  void bindPublishButton();
  void updatePostSignal();
  void placeTopicRow();

  void openTopicPicker();
  void publish();

  // The record button's events.
  void recordButtonTouchDown();
  void recordButtonTouchUpInside();
  void recordButtonTouchDragExit();
  void acceptRecording();
  void stopRecording();
  double recorderCurrentTime() const;

  PublishVoiceViewModel viewModel_;
  // Publishing is on exactly while a recording has been accepted (the record button is disabled)
  // and the view model has a topic name.
  Observable<bool> validRecordingVoiceSignal_{false};
  Observable<bool> validInputTopicNameSignal_{false};
  Observable<bool> postSignal_{false};

  QPointer<NavigationBar> navigationBar_;
  NavigationItem* navigationItem_ = nullptr;
  QPointer<Button> rightBarButton_;
  QPointer<Button> closeButton_;
  QPointer<Button> topicButton_;
  QPointer<QWidget> topicLeftEdgeView_;
  QPointer<QWidget> topicRightEdgeView_;
  QPointer<Label> timeLabel_;
  QPointer<QWidget> soundSpectrogramView_;
  QPointer<Button> recoadButton_;
  QPointer<RecordingSoundSpectrogramViewController> recordingSoundSpectrogramViewController_;

  std::unique_ptr<AudioRecorder> recordering_;
  DispatchTimer timerForAudioRecorder_;
  DispatchTimer timerForAudioRecorderCurrentTime_;
  bool recorderMaxEnd_ = false;
};

#pragma once

#include "support/ScreenFixture/ScreenFixture.h"

#include "App/Media/PublishVoiceViewController.h"
#include "Platform/Media/AudioRecorder.h"
#include "Platform/Media/SyntheticAudioRecorder.h"

#include <QPointer>
#include <QStringList>

#include <memory>

class ActionSheet;

// Where the screen records. Read when a test runs: the test main points the app's folders at a fresh
// place first.
inline QString recording() { return PublishVoiceViewController::recoadingFilePath(); }

// The voice recorder screen presented over a plain root screen, as an opener presents it, with
// recorders made on a synthetic source: a square wave of amplitude 3277 on both channels, whose
// level reads 0.1 (-20 dB). Time moves only with advance(); the record button is held with the
// mouse as a finger holds it.
class PublishVoiceFixture {
 public:
  static constexpr qint16 kAmplitude = 3277;
  static constexpr double kToneLevel = 0.1;

  PublishVoiceFixture();
  ~PublishVoiceFixture();

  // Presents a new screen with the opener's values and lets the presentation finish.
  PublishVoiceViewController* present(quint64 topicTitleEnum, const QString& topicId, const QString& topicName);

  ScreenFixture& screen() { return screen_; }
  void advance(qint64 ms) { screen_.advance(ms); }
  PublishVoiceViewController* voice() const { return voice_; }
  bool isPresented() const;

  // The record button, held by the mouse.
  void pressRecord();
  void releaseRecord();
  // Moves the held finger well off the button, or back onto its middle.
  void dragOffRecord();
  void dragBackOnRecord();
  // Lets go where dragOffRecord left the finger.
  void releaseRecordOff();
  // Holds the record button for `ms` of virtual time and lets go on it.
  void recordFor(qint64 ms);

  void tapCentre(QWidget* widget);
  // The texts of the toasts on screen now.
  QStringList toasts() const;
  // The action sheet shown on the screen's view, if any.
  ActionSheet* sheet() const;
  SyntheticAudioRecorder* lastRecorder() const { return lastRecorder_; }

 private:
  ScreenFixture screen_;
  SyntheticAudioRecorder* lastRecorder_ = nullptr;
  ScopedAudioRecorderFactory recorders_;
  ViewController* root_ = nullptr;
  QPointer<PublishVoiceViewController> voice_;
};

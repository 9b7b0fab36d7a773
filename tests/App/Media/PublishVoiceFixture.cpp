/*
 * Plays the user of the voice recorder screen: it sets up a window with a plain root screen,
 * presents the recorder from the storyboard and works its button with a held mouse. Button methods
 * act on the screen that present() made, so present() has to succeed first. Toasts and sheets are
 * looked up in the window at the moment of asking.
 */
#include "PublishVoiceFixture.h"

#include "App/Shell/MainStoryboard.h"
#include "Platform/UI/ActionSheet.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Storyboard.h"
#include "support/VisibleTexts/VisibleTexts.h"

#include <QFile>

namespace {
// The sign flips after 20 frames: frames 0 to 19 give 3277, 20 to 39 give -3277. The size never
// changes, so the level is 3277 / 32768, about 0.1, wherever it is measured.
qint16 squareWave(qint64 frame, int) {
  return (frame / 20) % 2 == 0 ? PublishVoiceFixture::kAmplitude : qint16(-PublishVoiceFixture::kAmplitude);
}
}  // namespace

PublishVoiceFixture::PublishVoiceFixture()
    : recorders_(SyntheticAudioRecorder::factory(&squareWave, &lastRecorder_)) {
  MainStoryboard::registerScreens();
  // A recording left by an earlier test could otherwise pass for one made in this test.
  QFile::remove(PublishVoiceViewController::recoadingFilePath());
  root_ = new ViewController;
  screen_.window().setRootViewController(root_);
  screen_.advance(0);
}

PublishVoiceFixture::~PublishVoiceFixture() {
  screen_.window().setRootViewController(nullptr);
  // Runs what removing the root left queued, while the fixture's members still exist.
  screen_.clock().runPending();
}

PublishVoiceViewController* PublishVoiceFixture::present(quint64 topicTitleEnum, const QString& topicId,
                                                         const QString& topicName) {
  auto* made = Storyboard::storyboardWithName(QStringLiteral("Main"))
                   .instantiateViewControllerWithIdentifier(QStringLiteral("PublishVoiceActivity"));
  voice_ = dynamic_cast<PublishVoiceViewController*>(made);
  if (!voice_) return nullptr;
  voice_->setTopicTitleEnum(topicTitleEnum);
  voice_->setTopicId(topicId);
  voice_->setTopicName(topicName);
  root_->presentViewController(voice_, true);
  screen_.advance(qint64(ViewController::kTransitionDuration * 1000) + 50);
  return voice_;
}

// Without the check on voice_, null would equal null before anything is presented.
bool PublishVoiceFixture::isPresented() const { return voice_ && root_->presentedViewController() == voice_; }

void PublishVoiceFixture::pressRecord() {
  Button* button = voice_->recoadButton();
  screen_.press(button, button->rect().center());
}

void PublishVoiceFixture::releaseRecord() {
  Button* button = voice_->recoadButton();
  screen_.release(button, button->rect().center());
}

namespace {
// Well beyond the reach of a held control, above the button.
QPoint offTheButton(Button* button) {
  // For a button 100 high this is 50 + kTouchSlop + 30 above its middle, so kTouchSlop + 30 beyond
  // its top edge.
  return button->rect().center() - QPoint(0, button->height() / 2 + Control::kTouchSlop + 30);
}
}  // namespace

void PublishVoiceFixture::dragOffRecord() {
  Button* button = voice_->recoadButton();
  screen_.move(button, offTheButton(button));
}

void PublishVoiceFixture::releaseRecordOff() {
  Button* button = voice_->recoadButton();
  screen_.release(button, offTheButton(button));
}

void PublishVoiceFixture::dragBackOnRecord() {
  Button* button = voice_->recoadButton();
  screen_.move(button, button->rect().center());
}

void PublishVoiceFixture::recordFor(qint64 ms) {
  pressRecord();
  advance(ms);
  releaseRecord();
}

void PublishVoiceFixture::tapCentre(QWidget* widget) { screen_.tap(widget, widget->rect().center()); }

QStringList PublishVoiceFixture::toasts() const {
  return shownToasts(&const_cast<ScreenFixture&>(screen_).window());
}

ActionSheet* PublishVoiceFixture::sheet() const {
  // A sheet can be a child of the window without being shown, so finding one is not enough.
  for (ActionSheet* sheet : const_cast<ScreenFixture&>(screen_).window().findChildren<ActionSheet*>()) {
    if (sheet->isVisibleSheet()) return sheet;
  }
  return nullptr;
}

/*
 * Turns Qt's focus changes into the phone's keyboard notifications. Each change is reduced to
 * whether the focused widget takes typing, and move() runs when that answer differs from visible_.
 * It posts the will notifications directly and leaves the did notification to a timer, whose id
 * stays in pendingDid_ (0 when none waits).
 */
#include "Platform/UI/KeyboardObserver.h"

#include "Platform/Runtime/NotificationCenter.h"
#include "Platform/UI/DeviceProfile.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

KeyboardObserver::KeyboardObserver(QObject* parent) : QObject(parent) {
  // The focus is read when the change is reported, not taken from the signal: a field that refuses
  // to begin editing gives the focus back while it is being handed over.
  connect(qApp, &QApplication::focusChanged, this, [this] { focusChanged(); });
  // An input that already has the focus counts as a keyboard already up; nothing is posted for it.
  visible_ = isTextInput(QApplication::focusWidget());
}

KeyboardObserver::~KeyboardObserver() {
  if (pendingDid_) Scheduler::cancelAnywhere(pendingDid_);
}

void KeyboardObserver::install() {
  static QPointer<KeyboardObserver> installed;
  if (!installed) installed = new KeyboardObserver(qApp);
}

QRect KeyboardObserver::shownFrame() {
  const DeviceProfile profile = DeviceProfile::current();
  // With a screen height of 800 and a keyboard height of 300 the top is 500; hiddenFrame() has the
  // same size at 800.
  return {0, profile.screenHeight() - profile.keyboardHeight(), profile.screenWidth(), profile.keyboardHeight()};
}

QRect KeyboardObserver::hiddenFrame() {
  const DeviceProfile profile = DeviceProfile::current();
  return {0, profile.screenHeight(), profile.screenWidth(), profile.keyboardHeight()};
}

bool KeyboardObserver::isTextInput(const QWidget* widget) {
  if (!widget || !widget->isEnabled()) return false;
  if (auto* line = qobject_cast<const QLineEdit*>(widget)) return !line->isReadOnly();
  if (auto* text = qobject_cast<const QTextEdit*>(widget)) return !text->isReadOnly();
  if (auto* plain = qobject_cast<const QPlainTextEdit*>(widget)) return !plain->isReadOnly();
  return false;
}

void KeyboardObserver::focusChanged() {
  const bool wanted = isTextInput(QApplication::focusWidget());
  if (wanted != visible_) move(wanted);
}

void KeyboardObserver::move(bool show) {
  // Set before posting, so a focus change made by an observer is compared with the new state.
  visible_ = show;
  // Without this, a hide soon after a show would be followed by the late did-show.
  if (pendingDid_) {
    Scheduler::cancelAnywhere(pendingDid_);
    pendingDid_ = 0;
  }
  const QRect begin = show ? hiddenFrame() : shownFrame();
  const QRect end = show ? shownFrame() : hiddenFrame();
  const QVariantMap info{{UIKeyboardFrameBeginUserInfoKey, begin},
                         {UIKeyboardFrameEndUserInfoKey, end},
                         {UIKeyboardAnimationDurationUserInfoKey, kAnimationDuration}};
  NotificationCenter& center = NotificationCenter::defaultCenter();
  // Observers run inside these posts and may delete this object; the guarded pointer then reads
  // null.
  QPointer<KeyboardObserver> self(this);
  center.postNotification(UIKeyboardWillChangeFrameNotification, nullptr, info);
  center.postNotification(show ? UIKeyboardWillShowNotification : UIKeyboardWillHideNotification, nullptr, info);
  // An observer may have moved the focus again, and with it the keyboard, while it was told.
  if (!self || visible_ != show) return;
  pendingDid_ = Scheduler::current().schedule(qint64(kAnimationDuration * 1000), [self, show, info] {
    if (!self) return;
    // Cleared before posting, so an observer that moves the focus now does not cancel a timer that
    // has already fired.
    self->pendingDid_ = 0;
    NotificationCenter::defaultCenter().postNotification(show ? UIKeyboardDidShowNotification
                                                              : UIKeyboardDidHideNotification,
                                                         nullptr, info);
  });
}

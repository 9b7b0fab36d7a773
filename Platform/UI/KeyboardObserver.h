#pragma once

#include "Platform/Runtime/Scheduler.h"

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>

class QWidget;

inline const QString UIKeyboardWillChangeFrameNotification = QStringLiteral("UIKeyboardWillChangeFrameNotification");
inline const QString UIKeyboardWillShowNotification = QStringLiteral("UIKeyboardWillShowNotification");
inline const QString UIKeyboardDidShowNotification = QStringLiteral("UIKeyboardDidShowNotification");
inline const QString UIKeyboardWillHideNotification = QStringLiteral("UIKeyboardWillHideNotification");
inline const QString UIKeyboardDidHideNotification = QStringLiteral("UIKeyboardDidHideNotification");
// userInfo keys: the keyboard's frame before and after the move (QRect, screen points) and how long
// the move takes (double, seconds).
inline const QString UIKeyboardFrameBeginUserInfoKey = QStringLiteral("UIKeyboardFrameBeginUserInfoKey");
inline const QString UIKeyboardFrameEndUserInfoKey = QStringLiteral("UIKeyboardFrameEndUserInfoKey");
inline const QString UIKeyboardAnimationDurationUserInfoKey = QStringLiteral("UIKeyboardAnimationDurationUserInfoKey");

// Plays the phone's on-screen keyboard: when a text input takes the focus the keyboard slides up
// from below the screen, when no text input holds it any more the keyboard slides away. Each move
// posts, through the default notification centre with no sender, will-change-frame and will-show
// (or will-hide) at once and did-show (or did-hide) when the move's duration has passed on the
// scheduler. Moving the focus from one text input to another moves nothing. The keyboard's height is
// the device profile's (0 on the desktop).
class KeyboardObserver : public QObject {
  Q_OBJECT
 public:
  static constexpr double kAnimationDuration = 0.25;

  explicit KeyboardObserver(QObject* parent = nullptr);
  ~KeyboardObserver() override;

  // The application's observer, made once by start-up.
  static void install();

  bool isKeyboardVisible() const { return visible_; }
  // Where the keyboard sits when shown and when hidden (just below the screen), in screen points.
  static QRect shownFrame();
  static QRect hiddenFrame();

  // Whether `widget` takes typing (and so calls for the keyboard).
  static bool isTextInput(const QWidget* widget);

 private:
  void focusChanged();
  void move(bool show);

  bool visible_ = false;
  Scheduler::TimerId pendingDid_ = 0;
};

#pragma once

#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QPointF>
#include <QRect>

struct Notification;
class QWidget;
class ScrollView;

// Keeps the text input being typed into above the keyboard, for every screen. When the keyboard
// shows, changes its frame, or the focus moves to another text input while it is up, and the focused
// input would be covered, the nearest `ScrollView` around the input gets a bottom content inset of
// the height the keyboard covers and scrolls (animated) until the input, with whatever its screen
// keeps visible with it (`setKeptVisibleWith`) and `kKeyboardGap` points below, sits above the
// keyboard. An input with no scroll view around it is left where it is: nothing moves. When the
// keyboard hides, or the manager is switched off, the inset and the offset the scroll view had
// before are put back. It follows the keyboard notifications that `KeyboardObserver` posts.
class KeyboardManager : public QObject {
  Q_OBJECT
 public:
  // Room kept between the bottom of what stays visible and the keyboard's top.
  static constexpr int kKeyboardGap = 10;

  explicit KeyboardManager(QObject* parent = nullptr);
  ~KeyboardManager() override;

  // The application's manager, made on first use and kept by the application.
  static KeyboardManager& sharedManager();
  // Start-up makes the shared manager before any screen shows, beside `KeyboardObserver::install()`.
  static void install();

  // On by default. A screen that handles the keyboard itself switches it off while it shows, and
  // switching off gives back what the manager had moved.
  bool enable() const { return enabled_; }
  void setEnable(bool enabled);
  // The keyboard's toolbar (previous, next, done) switch, on by default. The desktop has no such
  // toolbar: screens switch it off and back beside `enable`, and nothing else reads it.
  bool enableAutoToolbar() const { return enableAutoToolbar_; }
  void setEnableAutoToolbar(bool enabled) { enableAutoToolbar_ = enabled; }

  // Closes the keyboard: takes the focus off the text input that holds it in any of the app's
  // windows. Answers whether one held it.
  bool resignFirstResponder();

  // While a text input that is `input` or lies inside it has the keyboard, all of `input` and
  // `companion` (a login button under the fields, say) are kept above the keyboard with it; too
  // tall a block shows its top. A null companion ends it.
  static void setKeptVisibleWith(QWidget* input, QWidget* companion);

 private:
  void keyboardWillChangeFrame(const Notification& note);
  void focusChanged();
  // Lifts the focused text input above the keyboard when it would be covered.
  void avoidKeyboard();
  // Gives back the inset and the offset of the scroll view the manager moved.
  void restore();

  bool enabled_ = true;
  bool enableAutoToolbar_ = true;
  bool keyboardShown_ = false;
  // The keyboard's frame while it is up, in screen points.
  QRect keyboardFrame_;
  // The scroll view moved for the keyboard, and what it had before.
  QPointer<ScrollView> adjusted_;
  QMargins originalInset_;
  QPointF originalOffset_;
};

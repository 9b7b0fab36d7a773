#pragma once

#include <QPointer>
#include <QWidget>

class ViewController;
class Window;

// The base of the popups the kit lays over the whole window (action sheets, alerts). A popup is
// shown for a screen and belongs to it:
// - Esc answers the popup on top before any screen goes back (Window::goBackFromTopScreen): it does
//   what a tap on the popup's cancel button does; a popup without one waits for its own buttons;
// - when its screen starts to leave (popped, dismissed, covered by another) or is deleted, a popup
//   still waiting goes at once, heard as a cancel (screenWentAway), so no answer outlives what it
//   was asked about.
class PopupOverlay : public QWidget {
  Q_OBJECT
 public:
  // The screen the popup was shown for, while it lives; none for a popup shown outside a window.
  ViewController* screen() const { return screen_.data(); }
  // Shown, and not yet on its way out.
  bool isWaitingForAnswer() const { return shown_ && !dismissing_; }

  // -1 without a cancel button.
  virtual int cancelButtonIndex() const = 0;
  // What a tap on button `index` does; `index` -1 closes with no button.
  virtual void dismissWithClickedButtonIndex(int index, bool animated) = 0;
  // Esc: a tap on the cancel button, where there is one.
  void cancelByEscape();

 protected:
  explicit PopupOverlay(QWidget* parent = nullptr) : QWidget(parent) {}

  // Lays the popup over the whole of `window` for `screen` (may be none) and marks it shown.
  void showOverWindow(Window* window, ViewController* screen);
  // The screen went away while the popup waited: closed without animation as its cancel button
  // closes it (with no button when it has none).
  virtual void screenWentAway();

  bool shown_ = false;
  // Set as the popup's answer starts, before anyone hears it: what that answer does (leaving the
  // screen) must not answer the popup a second time.
  bool dismissing_ = false;

 private:
  void bindToScreen(ViewController* screen);

  QPointer<ViewController> screen_;
};

#pragma once

#include "Platform/UI/Control.h"
#include "Platform/UI/GestureRecognizer.h"

#include <QColor>
#include <QFont>
#include <QSize>

#include <functional>
#include <memory>

class Button;
class DispatchTimer;
class Label;

// A number stepper: a minus button, the count label and a plus button in one bordered, rounded
// box. The value is a float that code may set to anything; only the buttons keep to the limits,
// and a step that starts below the maximum (above the minimum) is taken whole, so it may overshoot
// a limit that is not a whole number of steps away. The buttons act on touch-down; holding one for
// 0.8 s starts a repeat that takes a step every 50 ms until the finger lifts or the press is
// cancelled.
//
// The stepper never writes the label's text: the owner's valueChangedCallback does, and setup()
// calls it once so the label shows the first count.
class PKYStepper : public Control {
  Q_OBJECT
 public:
  // Called with the stepper and its value.
  using Callback = std::function<void(PKYStepper*, float)>;

  // How long a button must be held before the repeat starts, and the repeat's period.
  static constexpr double kLongPressDuration = 0.8;
  static constexpr qint64 kRepeatIntervalMs = 50;
  // Border, label text and button titles until the owner sets its own.
  static QColor defaultTintColor() { return QColor(79, 161, 210); }
  // The label asks for this face at 14 px; where the system lacks it the label keeps its font.
  static constexpr const char* kLabelFontName = "Avernir-Roman";
  // What the plus button's long press writes to the console at each of its state changes.
  static constexpr const char* kLongPressLogLine = ">>>>长按事件开始";

  explicit PKYStepper(QWidget* parent = nullptr);
  ~PKYStepper() override;

  // Stores `value` as it comes (no clamping), hides a button sitting at its limit when so
  // configured, then calls valueChangedCallback.
  float value() const { return value_; }
  void setValue(float value);
  float stepInterval() const { return stepInterval_; }
  void setStepInterval(float step) { stepInterval_ = step; }
  // Setting a limit only stores it; the value is left as it is.
  float minimum() const { return minimum_; }
  void setMinimum(float minimum) { minimum_ = minimum; }
  float maximum() const { return maximum_; }
  void setMaximum(float maximum) { maximum_ = maximum; }
  bool hidesDecrementWhenMinimum() const { return hidesDecrementWhenMinimum_; }
  void setHidesDecrementWhenMinimum(bool hides) { hidesDecrementWhenMinimum_ = hides; }
  bool hidesIncrementWhenMaximum() const { return hidesIncrementWhenMaximum_; }
  void setHidesIncrementWhenMaximum(bool hides) { hidesIncrementWhenMaximum_ = hides; }
  // Width of each button, points.
  double buttonWidth() const { return buttonWidth_; }
  void setButtonWidth(double width);

  Label* countLabel() const { return countLabel_; }
  Button* incrementButton() const { return incrementButton_; }
  Button* decrementButton() const { return decrementButton_; }

  // Kept for the owner; the stepper itself never reads it.
  QColor labelColor() const { return labelColor_; }
  void setLabelColor(const QColor& color) { labelColor_ = color; }

  Callback valueChangedCallback() const { return valueChangedCallback_; }
  void setValueChangedCallback(Callback callback) { valueChangedCallback_ = std::move(callback); }
  // Called after a plus (minus) step that changed the value, after valueChangedCallback.
  Callback incrementCallback() const { return incrementCallback_; }
  void setIncrementCallback(Callback callback) { incrementCallback_ = std::move(callback); }
  Callback decrementCallback() const { return decrementCallback_; }
  void setDecrementCallback(Callback callback) { decrementCallback_ = std::move(callback); }

  // Shows the first count: calls valueChangedCallback once with the current value, if there is one.
  void setup();

  // One step up while the value is below the maximum (down while above the minimum); at or beyond
  // the limit nothing happens and no callback is called.
  void incrementButtonTapped();
  void decrementButtonTapped();

  // The value equals the limit exactly.
  bool isMinimum() const { return value_ == minimum_; }
  bool isMaximum() const { return value_ == maximum_; }

  // Border of the box and of the count label.
  void setBorderColor(const QColor& color);
  // Border of the box only.
  void setBorderWidth(qreal width);
  void setCornerRadius(qreal radius);
  void setLabelTextColor(const QColor& color);
  void setLabelFont(const QFont& font);
  void setButtonTextColor(const QColor& color, unsigned state);
  void setButtonFont(const QFont& font);

  // For the zero size: the count label's own size widened by both buttons; any other size is
  // answered as it is.
  QSize sizeThatFits(const QSize& size) const;
  // Places the label between the buttons and shows or hides the buttons at their limits.
  void layoutSubviews();

  // The repeat of the last long press (null before the first one); it keeps running only while a
  // button is held.
  DispatchTimer* timer() const { return timer_.get(); }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  using Step = void (PKYStepper::*)();
  Button* makeButton(const QString& title, Step step);
  void longPressChanged(GestureRecognizerState state, Step step);
  void startRepeat(Step step);

  float value_ = 0;
  float stepInterval_ = 1;
  float minimum_ = 0;
  float maximum_ = 100;
  bool hidesDecrementWhenMinimum_ = false;
  bool hidesIncrementWhenMaximum_ = false;
  double buttonWidth_ = 44;
  Label* countLabel_ = nullptr;
  Button* incrementButton_ = nullptr;
  Button* decrementButton_ = nullptr;
  QColor labelColor_;
  Callback valueChangedCallback_;
  Callback incrementCallback_;
  Callback decrementCallback_;
  std::unique_ptr<DispatchTimer> timer_;
};

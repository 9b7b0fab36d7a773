#pragma once

#include <functional>

class GestureRecognizer;
class QWidget;

// A long-press listener for any view. It only ever attached its recognizer: the handler does
// nothing, and the block it is given is not kept, so a long press changes nothing.
class SimpleViewClickListenerTools {
 public:
  using LongClickRepeatBlock = std::function<void()>;

  static constexpr double kMinimumPressDuration = 0.5;

  // Adds a long-press recognizer (0.5 s) to `view` whose action is handleLongPressGesture. A null
  // view gets nothing.
  static void setLongClickRepeatListener(QWidget* view, const LongClickRepeatBlock& onLongClickRepeatBlock);
  // The recognizer's action: nothing.
  static void handleLongPressGesture(GestureRecognizer* recognizer);

  SimpleViewClickListenerTools() = delete;
};

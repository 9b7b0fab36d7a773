#pragma once

class QKeyEvent;
class QWidget;
class ScrollView;

// The scrolling keys that no widget took (the window hears them last) move one list of the window:
// the one the focused view sits in (a web page leaves the keys it has no use for), else the one under
// the pointer, as the wheel would, else the largest list in sight. While a text input has the focus
// the keys are for typing, also those it leaves alone (Up and Down in a line): nothing scrolls then.
// One list at a time, and only one that scrolls up and down by hand (ScrollView::scrollsByKeys); the
// movements themselves are ScrollView::scrollByKey's.
namespace KeyScrolling {

// Moves the list of `window` that `event` is for; answers whether one moved.
bool scrollListOf(QWidget* window, const QKeyEvent& event);

// The list the keys would move now, or null.
ScrollView* listForKeys(QWidget* window);

}  // namespace KeyScrolling

#pragma once

#include <functional>

class QWidget;

// Work that waits for a window's first frame: what start-up can leave until the person already
// sees the first screen.
namespace FirstFrame {

// Runs `work` once on the main queue right after the first paint pass that draws any widget of
// `window` (the frame is flushed by then). Nothing runs if the window goes before it is drawn.
void afterDrawn(QWidget* window, std::function<void()> work);

}  // namespace FirstFrame

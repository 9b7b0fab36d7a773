#pragma once

#include <QtGlobal>

#include <functional>

class QWidget;

// Work that waits for a window's first frame: what start-up can leave until the person already
// sees the first screen.
namespace FirstFrame {

// How long the window must go without painting after its first frame before the work runs, and
// the latest the work runs after the first frame however the window keeps painting.
constexpr qint64 kSettleMs = 50;
constexpr qint64 kLatestMs = 1000;

// Runs `work` once on the main thread after the first paint pass that draws any widget of `window`,
// when the window has gone kSettleMs without painting (the frames that follow the first at once,
// such as the rest of the first screen or an opening animation, come first), and kLatestMs after
// that first pass at the latest. Nothing runs if the window goes before then. The waits are on the
// scheduler (virtual in tests).
void afterDrawn(QWidget* window, std::function<void()> work);

}  // namespace FirstFrame

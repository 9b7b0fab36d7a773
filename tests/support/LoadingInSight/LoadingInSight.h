#pragma once

#include "support/TestEnvironment.h"

#include <QString>

#include <functional>

class SampleServer;
class ScreenFixture;
class Window;

// What a person would see still loading in the window: an overlay's spinner on a screen in sight, a
// spinning indicator, a HUD that is not a toast, a refresh header or a load-more footer at work, the
// status strip's network activity (a transfer running, also for a screen out of sight).
// Empty when nothing loads; else what loads, and where.
QString loadingInSight(Window& window);

// Moves the screen's clock past the latest of the late answers `server` holds, as a person waits that
// long, and lets them go.
void releaseLateAnswers(ScreenFixture& screen, SampleServer& server);

// Runs the client until nothing loads in sight after at least `minMs` of its clock, which follows the
// wall clock while something loads; while nothing does, the clock is moved on purpose towards
// `minMs`, a turn's most at a time, so that what the client starts meanwhile (a delayed request) is
// seen loading. The jumps past late answers, let go as above, do not count. `eachTurn` runs after
// every turn of the loop. Empty when it settled; what still loads after `wallTimeoutMs`.
QString settleUntilNothingLoads(ScreenFixture& screen, SampleServer& server, qint64 minMs = 600,
                                int wallTimeoutMs = TestEnvironment::kHungAfterMs,
                                const std::function<void()>& eachTurn = {});

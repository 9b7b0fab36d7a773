#pragma once

// What the browser needs before the application object exists. Mains call it first thing.
namespace WebEngineSetup {

// Shares OpenGL contexts between windows (the browser's compositor needs it) and, when the process
// runs as root (containers, CI), starts Chromium without its sandbox, which refuses to run as root.
void prepareBeforeApplication();

}  // namespace WebEngineSetup

#pragma once

// What the browser needs before the application object exists. Mains call it first thing.
namespace WebEngineSetup {

// Shares OpenGL contexts between windows (the browser's compositor needs it) and, when the process
// runs as root (containers, CI), starts Chromium without its sandbox, which refuses to run as root.
void prepareBeforeApplication();

// Makes the windows created from now on ready for a web view: on a platform with OpenGL, every
// top-level window draws through OpenGL from its creation (QT_WIDGETS_RHI with the OpenGL back end),
// as the web view's compositor needs. Otherwise Qt destroys and recreates a shown window's native
// window when the first web view joins it: a flicker, and a new native window that desktop tools
// lose. A platform without OpenGL (offscreen) keeps plain raster windows. Call it after the
// application object exists and before the first window; settings the caller made stand.
void prepareWindowsForWebViews();

}  // namespace WebEngineSetup

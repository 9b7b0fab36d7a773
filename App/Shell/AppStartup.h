#pragma once

#include <QString>

// The one-time start-up initialiser that the application delegate runs at launch with the star's
// account id (folders, encrypted store, caches, engines, login session, background services).
//
// Hand-over: until the core's start-up initialiser exists, the body in AppStartup.cpp is a
// placeholder that only logs. Whoever builds AppInit replaces that body with a call to
// AppInit::initAppWithStarId(starId); nothing else in the shell changes.
namespace AppStartup {

void initAppWithStarId(const QString& starId);

}  // namespace AppStartup

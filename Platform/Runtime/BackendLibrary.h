#pragma once

#include <QString>
#include <QtGlobal>

// The browser and the media back end are shared libraries of the app's own (lib<name>.so), loaded
// the first time a web page or a sound needs them, so that starting the client never loads Chromium
// or gstreamer. They are looked for in the "lib" folder beside the executable's folder (the build
// puts them in <build>/lib, next to <build>/App, <build>/tests, ...), then where the system's loader
// looks (a library the executable already links is found there, loaded). A library stays loaded for
// the process.
namespace BackendLibrary {

// The function `symbol` of lib<name>.so; nullptr, with why in `errorOUT`, when the library or the
// function is missing.
QFunctionPointer resolve(const QString& name, const char* symbol, QString* errorOUT = nullptr);

// As resolve, for a library the app cannot work without: a missing one ends the process with the
// reason, as a missing library the executable links would stop it at start.
QFunctionPointer require(const QString& name, const char* symbol);

}  // namespace BackendLibrary

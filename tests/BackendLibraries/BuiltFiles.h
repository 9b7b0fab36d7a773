#pragma once

#include <QString>

// Where this build folder put the executables and libraries the tests here inspect.
namespace BuiltFiles {
// BuiltFiles.cpp, the one file their definitions reach.
extern const char kClientExecutable[];
extern const char kBackendLibraryLoader[];
extern const char kWebEngineLibrary[];
extern const char kMultimediaLibrary[];

inline QString clientExecutable() { return QString::fromUtf8(kClientExecutable); }
// Links the screen layer as the client does, and none of the backend libraries.
inline QString backendLibraryLoader() { return QString::fromUtf8(kBackendLibraryLoader); }
inline QString webEngineLibrary() { return QString::fromUtf8(kWebEngineLibrary); }
inline QString multimediaLibrary() { return QString::fromUtf8(kMultimediaLibrary); }
}  // namespace BuiltFiles

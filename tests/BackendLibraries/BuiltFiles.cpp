#include "BuiltFiles.h"

// The paths come as definitions on this file alone (tests/CMakeLists.txt): they name the build
// folder, and in the flags of the tests' batch they would keep the compiler cache from serving that
// batch to any other build folder or clone.
namespace BuiltFiles {
QString clientExecutable() { return QStringLiteral(CLIENT_EXECUTABLE); }
QString backendLibraryLoader() { return QStringLiteral(BACKEND_LIBRARY_LOADER); }
QString webEngineLibrary() { return QStringLiteral(BACKEND_LIBRARY_WEB_ENGINE); }
QString multimediaLibrary() { return QStringLiteral(BACKEND_LIBRARY_MULTIMEDIA); }
}  // namespace BuiltFiles

#pragma once

#include <QString>

// Where this build folder put the executables and libraries the tests here inspect.
namespace BuiltFiles {
QString clientExecutable();
// Links the screen layer as the client does, and none of the backend libraries.
QString backendLibraryLoader();
QString webEngineLibrary();
QString multimediaLibrary();
}  // namespace BuiltFiles

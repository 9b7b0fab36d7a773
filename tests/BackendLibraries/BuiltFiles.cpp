// The paths come as definitions on this file alone (tests/CMakeLists.txt): they name the build
// folder, and in the flags of the tests' batch they would keep the compiler cache from serving that
// batch to any other build folder or clone. It includes nothing (BuiltFiles.h declares these too),
// so a clone that must compile it again pays nothing for it.
namespace BuiltFiles {
extern const char kClientExecutable[] = CLIENT_EXECUTABLE;
extern const char kBackendLibraryLoader[] = BACKEND_LIBRARY_LOADER;
extern const char kWebEngineLibrary[] = BACKEND_LIBRARY_WEB_ENGINE;
extern const char kMultimediaLibrary[] = BACKEND_LIBRARY_MULTIMEDIA;
}  // namespace BuiltFiles

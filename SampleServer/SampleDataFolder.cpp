// The data folder bundled with this clone's sources. Its path is defined on this file alone
// (SampleServer/CMakeLists.txt), and the file includes nothing: a clone in another folder compiles
// it again, as the compiler cache cannot serve a file whose flags name that folder, and it costs
// nothing to compile.
extern const char kSampleServerDataFolder[];
const char kSampleServerDataFolder[] = SAMPLE_SERVER_DATA_DIR;

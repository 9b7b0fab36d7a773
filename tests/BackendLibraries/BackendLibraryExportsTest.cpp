#include "BuiltFiles.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>

// BackendLibraryLoader links the screen layer as the client does, and none of the backend libraries.
TEST(BackendLibraryExports, TheClientsExecutableExportsWhatTheBrowserAndMediaLibrariesUse) {
  QProcess loader;
  loader.start(BuiltFiles::backendLibraryLoader(), {BuiltFiles::webEngineLibrary(), BuiltFiles::multimediaLibrary()});
  ASSERT_TRUE(loader.waitForFinished(-1)) << qPrintable(loader.errorString());
  EXPECT_EQ(loader.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(loader.exitCode(), 0) << loader.readAllStandardError().toStdString();
}

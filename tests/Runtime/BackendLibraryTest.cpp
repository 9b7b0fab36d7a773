/*
 * Checks that resolve() turns a library name and a function name into a callable address, and that
 * a failure gives null plus an error naming what was missing.
 */
#include "Platform/Runtime/BackendLibrary.h"

#include <gtest/gtest.h>

#include <QtGlobal>

// Qt Core stands in for one of the app's libraries: it is found where the system's loader looks.
TEST(BackendLibrary, FindsAFunctionOfALibraryTheSystemsLoaderFinds) {
  QString error;
  auto version = reinterpret_cast<const char* (*)()>(BackendLibrary::resolve(QStringLiteral("Qt6Core"), "qVersion", &error));
  ASSERT_NE(version, nullptr) << qPrintable(error);
  EXPECT_STREQ(version(), qVersion());
  EXPECT_TRUE(error.isEmpty());
}

TEST(BackendLibrary, SaysWhichLibraryOrFunctionIsMissing) {
  struct Case {
    const char* library;
    const char* symbol;
    const char* named;
  };
  // The missing library is expected under its file name, with lib and .so added around the name
  // passed in; the missing function under its plain name.
  for (const Case& c : {Case{"NoSuchBackendLibrary", "anything", "libNoSuchBackendLibrary.so"},
                        Case{"Qt6Core", "noSuchFunctionInQtCore", "noSuchFunctionInQtCore"}}) {
    QString error;
    EXPECT_EQ(BackendLibrary::resolve(QString::fromLatin1(c.library), c.symbol, &error), nullptr) << c.library;
    EXPECT_TRUE(error.contains(QString::fromLatin1(c.named))) << qPrintable(error);
  }
}

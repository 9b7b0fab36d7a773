#include "BuiltFiles.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QString>

// The cipher's library (OpenSSL), the databases' (SQLite) and the MP3 encoder's (LAME) are loaded by
// their first call, after the first frame: the client's executable does not ask the system's loader
// for them at start.
TEST(ClientExecutable, NeedsNoneOfTheLibrariesItLoadsOnFirstUseToStart) {
  QProcess readelf;
  readelf.start(QStringLiteral("readelf"), {QStringLiteral("--dynamic"), BuiltFiles::clientExecutable()});
  ASSERT_TRUE(readelf.waitForFinished(-1)) << qPrintable(readelf.errorString());
  ASSERT_EQ(readelf.exitCode(), 0) << readelf.readAllStandardError().toStdString();
  const QString dynamic = QString::fromUtf8(readelf.readAllStandardOutput());
  ASSERT_TRUE(dynamic.contains(QStringLiteral("Shared library: [libQt6Core.so"))) << qPrintable(dynamic);
  for (const char* library : {"libcrypto", "libsqlite3", "libmp3lame"})
    EXPECT_FALSE(dynamic.contains(QStringLiteral("Shared library: [%1").arg(QLatin1String(library)))) << library;
}

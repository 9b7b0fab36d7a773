/*
 * Checks that tests run inside a Qt application, with the environment already pointing below the
 * test root.
 */
#include <gtest/gtest.h>
#include <QCoreApplication>

TEST(TestHarness, RunsInsideAQtApplicationWithPinnedFolders) {
  ASSERT_NE(QCoreApplication::instance(), nullptr);
  EXPECT_TRUE(qEnvironmentVariable("XDG_DATA_HOME").startsWith(qEnvironmentVariable("TEST_ROOT_FOLDER")));
  EXPECT_EQ(qEnvironmentVariable("TZ"), "Asia/Shanghai");
}

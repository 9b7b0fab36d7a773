#include "CoreLib/HttpEngine/FixedLengthFileDevice.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

class FixedLengthFileDeviceTest : public ::testing::Test {
 protected:
  QString fileOf(qint64 length) {
    const QString path = folder_.filePath("upload.jpg");
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(length, 'j'));
    return path;
  }

  QTemporaryDir folder_;
};

TEST_F(FixedLengthFileDeviceTest, AWholeFileReadsToItsLength) {
  FixedLengthFileDevice device(fileOf(1000));
  ASSERT_TRUE(device.openFile());
  EXPECT_EQ(device.size(), 1000);
  EXPECT_EQ(device.readAll(), QByteArray(1000, 'j'));
  EXPECT_FALSE(device.wasCutShort());
}

// The form was laid out for the length the file had when opened: a read that meets an earlier end
// fails at once, and hands out none of the bytes it found.
TEST_F(FixedLengthFileDeviceTest, AFileCutWhileOpenFailsTheFirstReadThatMeetsTheCut) {
  const QString path = fileOf(1000);
  FixedLengthFileDevice device(path);
  ASSERT_TRUE(device.openFile());
  char piece[512];
  EXPECT_EQ(device.read(piece, sizeof piece), 512);
  ASSERT_TRUE(QFile::resize(path, 600));
  EXPECT_EQ(device.size(), 1000);
  EXPECT_EQ(device.read(piece, sizeof piece), -1);
  EXPECT_TRUE(device.wasCutShort());
}

TEST_F(FixedLengthFileDeviceTest, WhatIsNotAReadableFileDoesNotOpen) {
  for (const QString& path : {QString(), folder_.path(), folder_.filePath("missing.jpg")}) {
    SCOPED_TRACE(path.toStdString());
    FixedLengthFileDevice device(path);
    EXPECT_FALSE(device.openFile());
  }
}

}  // namespace

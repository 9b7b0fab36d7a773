#include "Platform/Media/Multimedia/AudioCaptureRecorder.h"
#include "Platform/Media/AudioRecorder.h"
#include "support/NullSourceSoundServer/NullSourceSoundServer.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QMediaDevices>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

// Records from a real sound server: a private PulseAudio daemon with a null source, started once for
// this test process only. Machines without PulseAudio, or where it does not start, skip the test and say
// why. This executable holds nothing else, because the sound server's address must be set before
// Qt Multimedia first looks for devices.
namespace {

TEST(AudioCaptureRecorder, RecordsFromTheSoundServerIntoTheRecordingFile) {
  const QString whyNot = NullSourceSoundServer::startOncePerProcess();
  if (!whyNot.isEmpty()) GTEST_SKIP() << "no sound server to record from: " << whyNot.toStdString();
  QAudioDevice nullSource;
  for (const QAudioDevice& device : QMediaDevices::audioInputs())
    if (device.id() == NullSourceSoundServer::kSourceName) nullSource = device;
  if (nullSource.isNull()) GTEST_SKIP() << "the sound server lists no null source";

  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("play.caf"));
  AudioCaptureRecorder recorder(path, AudioRecorderSettings(), nullSource);
  recorder.setMeteringEnabled(true);
  ASSERT_TRUE(recorder.prepareToRecord()) << recorder.lastError().toStdString();
  ASSERT_TRUE(recorder.record()) << recorder.lastError().toStdString();
  // The device delivers in real time: wait for a quarter of a second of frames, not for a clock.
  ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.currentTime() >= 0.25; }, 10000))
      << "no samples arrived: " << recorder.lastError().toStdString();
  recorder.updateMeters();
  EXPECT_FLOAT_EQ(recorder.averagePowerForChannel(0), AudioRecorder::kMeterFloorDb) << "a null source is silent";
  const qint64 frames = recorder.framesRecorded();
  recorder.stop();
  EXPECT_EQ(recorder.currentTime(), 0);

  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  EXPECT_GE(bytes.size(), 4096 + frames * 4) << "every frame counted was written";
  EXPECT_EQ(bytes.size() % 4, 0);
  EXPECT_EQ(qFromBigEndian<qint64>(bytes.constData() + 4084), 4 + bytes.size() - 4096);
  EXPECT_EQ(bytes.mid(4096), QByteArray(bytes.size() - 4096, '\0'));
}

}  // namespace

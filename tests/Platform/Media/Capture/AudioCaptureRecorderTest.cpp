#include "Platform/Media/Multimedia/AudioCaptureRecorder.h"
#include "Platform/Media/AudioRecorder.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QMediaDevices>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

// Records from a real sound server: a private PulseAudio daemon with a null source (silence),
// started for this test process only. Machines without PulseAudio, or where it does not start,
// skip the test and say why. This executable holds nothing else, because the sound server's
// address must be set before Qt Multimedia first looks for devices.
namespace {

class NullSourceServer {
 public:
  // Empty when the server runs, otherwise why it does not.
  QString start() {
    const QString program = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
    if (program.isEmpty()) return QStringLiteral("pulseaudio is not installed (scripts/install-deps.sh installs it)");
    if (!dir_.isValid()) return QStringLiteral("no temporary folder for the sound server");
    const QString socket = dir_.filePath(QStringLiteral("native"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), dir_.path());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir_.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir_.path());
    process_.setProcessEnvironment(env);
    process_.setProcessChannelMode(QProcess::MergedChannels);
    process_.start(program, {QStringLiteral("--daemonize=no"), QStringLiteral("-n"), QStringLiteral("--exit-idle-time=-1"),
                             QStringLiteral("--use-pid-file=no"), QStringLiteral("--disable-shm=yes"),
                             QStringLiteral("--load=module-null-source source_name=test_null"),
                             QStringLiteral("--load=module-native-protocol-unix auth-anonymous=1 socket=") + socket});
    if (!process_.waitForStarted(5000)) return QStringLiteral("pulseaudio does not start: ") + process_.errorString();
    // The daemon is ready once its socket exists; it may also give up (no permission, no modules).
    if (!QTest::qWaitFor([&] { return QFile::exists(socket) || process_.state() == QProcess::NotRunning; }, 10000) ||
        !QFile::exists(socket))
      return QStringLiteral("pulseaudio does not open its socket: ") + QString::fromLocal8Bit(process_.readAll());
    qputenv("PULSE_SERVER", ("unix:" + socket).toLocal8Bit());
    return QString();
  }
  ~NullSourceServer() {
    if (process_.state() == QProcess::NotRunning) return;
    process_.terminate();
    if (!process_.waitForFinished(5000)) process_.kill();
    process_.waitForFinished(5000);
  }

 private:
  QTemporaryDir dir_;
  QProcess process_;
};

TEST(AudioCaptureRecorder, RecordsFromTheSoundServerIntoTheRecordingFile) {
  NullSourceServer server;
  const QString whyNot = server.start();
  if (!whyNot.isEmpty()) GTEST_SKIP() << "no sound server to record from: " << whyNot.toStdString();
  QAudioDevice nullSource;
  for (const QAudioDevice& device : QMediaDevices::audioInputs())
    if (device.id() == "test_null") nullSource = device;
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

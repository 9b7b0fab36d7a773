/*
 * Runs pulseaudio as a child process whose home, config and runtime folders all lie in a temporary
 * directory. Starting waits first for the process, then for its socket file, and only then
 * publishes that socket to the rest of this process through PULSE_SERVER. Failures come back as
 * text, so an empty string means success.
 */
#include "NullSourceSoundServer.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTest>

QString NullSourceSoundServer::start() {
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
  // Staying in the foreground keeps the daemon the direct child that the destructor can terminate.
  // With -n the default startup script is skipped, so just the two modules named here load, and
  // the negative idle time stops it exiting while no client is connected.
  process_.start(program, {QStringLiteral("--daemonize=no"), QStringLiteral("-n"), QStringLiteral("--exit-idle-time=-1"),
                           QStringLiteral("--use-pid-file=no"), QStringLiteral("--disable-shm=yes"),
                           QStringLiteral("--load=module-null-source source_name=") + QLatin1String(kSourceName),
                           QStringLiteral("--load=module-native-protocol-unix auth-anonymous=1 socket=") + socket});
  if (!process_.waitForStarted(5000)) return QStringLiteral("pulseaudio does not start: ") + process_.errorString();
  // The daemon is ready once its socket exists; it may also give up (no permission, no modules).
  if (!QTest::qWaitFor([&] { return QFile::exists(socket) || process_.state() == QProcess::NotRunning; }, 10000) ||
      !QFile::exists(socket))
    return QStringLiteral("pulseaudio does not open its socket: ") + QString::fromLocal8Bit(process_.readAll());
  // Set last, so a failed start leaves the environment as it was.
  qputenv("PULSE_SERVER", ("unix:" + socket).toLocal8Bit());
  return QString();
}

namespace {

NullSourceSoundServer* soundServerOfTheProcess = nullptr;
QString soundServerOfTheProcessWhyNot;

}  // namespace

QString NullSourceSoundServer::startOncePerProcess() {
  // Tests the pointer, not the outcome: after a failed start, later calls return the same reason
  // without trying again.
  if (!soundServerOfTheProcess) {
    soundServerOfTheProcess = new NullSourceSoundServer;
    soundServerOfTheProcessWhyNot = soundServerOfTheProcess->start();
    // Ends the daemon while the application is still there to wait for it.
    qAddPostRoutine([] {
      delete soundServerOfTheProcess;
      soundServerOfTheProcess = nullptr;
    });
  }
  return soundServerOfTheProcessWhyNot;
}

NullSourceSoundServer::~NullSourceSoundServer() {
  if (process_.state() == QProcess::NotRunning) return;
  // Asks first and kills after 5 seconds; the last wait collects a killed process.
  process_.terminate();
  if (!process_.waitForFinished(5000)) process_.kill();
  process_.waitForFinished(5000);
}

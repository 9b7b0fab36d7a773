#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A private PulseAudio daemon with a null source (silence) named "test_null", its only input, for
// this process alone: what records from it records from a real sound server. start() points the
// process at it (PULSE_SERVER), so it must run before Qt Multimedia first looks for devices. The
// daemon ends with the object.
class NullSourceSoundServer {
 public:
  static constexpr const char* kSourceName = "test_null";

  NullSourceSoundServer() = default;
  ~NullSourceSoundServer();
  NullSourceSoundServer(const NullSourceSoundServer&) = delete;
  NullSourceSoundServer& operator=(const NullSourceSoundServer&) = delete;

  // Empty when the server runs, otherwise why it does not (no pulseaudio, no socket).
  QString start();
  // The one server of this process, started on the first call and ended with the application: Qt
  // Multimedia keeps its connection to the first server it found for the life of the process, so
  // a second server would never be heard (a test run twice in one process records from this one).
  // What start() answered.
  static QString startOncePerProcess();
  // The daemon's process id (0 when it does not run).
  qint64 pid() const { return process_.processId(); }

 private:
  QTemporaryDir dir_;
  QProcess process_;
};

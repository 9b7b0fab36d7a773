#pragma once

#include "CoreLib/Services/Background/WaitingQueueSender.h"
#include "Platform/Runtime/Singleton.h"

// Tells the server how long users keep the app open. Every heartbeat tick with a user logged in and
// the app in the foreground is one point, one minute of use; at 30 points the user's id is queued as
// a report and counting starts again. The count survives restarts (user defaults); the queued reports
// live in memory and are sent one per minute at most, oldest first (WaitingQueueSender).
class UserOnlineTimeReportManageSingleton : public Singleton<UserOnlineTimeReportManageSingleton> {
 public:
  static constexpr qint64 kPointsPerReport = 30;

  // Counts one point; nothing without a logged-in user or while the app is in the background.
  void point();
  // The count goes back to 0, in memory and in the user defaults.
  void reset();

  // Starts the 60-second timer (creation does); does nothing while it runs.
  void start();
  // Stops the timer and cancels the running report request.
  void stop();
  // One tick: sends the oldest waiting report.
  void timerFireMethod();

  qint64 pointCounter() const { return pointCounter_; }
  // Reports the server has not accepted yet (user ids), newest first.
  QStringList waitingQueue() const { return sender_.waitingQueue(); }
  NetRequestHandle netRequestHandleForUserOnlineTimeReport() const { return sender_.netRequestHandle(); }

 private:
  friend class Singleton<UserOnlineTimeReportManageSingleton>;
  UserOnlineTimeReportManageSingleton();

  qint64 pointCounter_ = 0;
  WaitingQueueSender sender_;
};

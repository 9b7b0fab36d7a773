#pragma once

#include <QSet>
#include <QString>

#include "CoreLib/Services/Background/WaitingQueueSender.h"
#include "Platform/Runtime/Singleton.h"

// Reports of objectionable posts. A report is accepted at once and remembered for the rest of the
// run, so a post is reported once per run; the reports go to the server in the background, one per
// minute at most, oldest first (WaitingQueueSender).
class SubmitReportManage : public Singleton<SubmitReportManage> {
 public:
  // Starts the 60-second timer; does nothing while it runs.
  void start();
  // Stops the timer and cancels the running report request.
  void stop();

  // Whether the post was reported during this run; an empty id logs "入参 postsId 为空." and answers false.
  bool contains(const QString& postsId) const;
  // Queues a report of the post unless it was reported already; an empty id logs and does nothing.
  void reportPostsById(const QString& postsId);

  // One tick: sends the oldest waiting report.
  void timerFireMethod();

  // Every post id reported during this run.
  QSet<QString> cacheSet() const { return cacheSet_; }
  // Reports the server has not accepted yet, newest first.
  QStringList waitingQueue() const { return sender_.waitingQueue(); }
  NetRequestHandle netRequestHandleForReport() const { return sender_.netRequestHandle(); }

 private:
  friend class Singleton<SubmitReportManage>;
  SubmitReportManage();

  QSet<QString> cacheSet_;
  WaitingQueueSender sender_;
};

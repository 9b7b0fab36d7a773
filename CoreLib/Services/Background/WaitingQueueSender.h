#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/INetRequestHandle.h"

class DeclaredObject;

// The background senders' one pattern (reports, online time): ids wait in a list guarded by a serial
// queue, the newest at the front. Every 60 seconds, on the main queue, the oldest one is sent, one
// request at a time. It leaves the list when the server accepts it, and also when the server refuses
// it with an answer, so a refused item cannot block the newer ones for ever; after a failure without
// an answer it stays and is sent again at a later tick.
class WaitingQueueSender {
 public:
  static constexpr qint64 kIntervalMs = 60 * 1000;

  using RequestBeanFactory = std::function<std::shared_ptr<DeclaredObject>(const QString& item)>;

  // `label` names the guard queue; `makeRequestBean` turns an id into the request that reports it.
  WaitingQueueSender(const QString& label, RequestBeanFactory makeRequestBean);
  // Stops the timer and cancels the running request.
  ~WaitingQueueSender();
  WaitingQueueSender(const WaitingQueueSender&) = delete;
  WaitingQueueSender& operator=(const WaitingQueueSender&) = delete;

  // Starts the 60-second timer, the first tick 60 seconds from now; does nothing while it runs.
  void start();
  // Stops the timer and cancels the running request (its item stays in the list).
  void stop();
  bool isRunning() const;

  // Puts an id at the front of the list; an empty id is refused.
  void insertItem(const QString& item);
  // The waiting ids, newest first.
  QStringList waitingQueue() const;

  // One tick: sends the oldest waiting id unless a request is still running.
  void timerFireMethod();

  // The last request sent; null before the first.
  NetRequestHandle netRequestHandle() const;

 private:
  struct State;
  std::shared_ptr<State> state_;
};

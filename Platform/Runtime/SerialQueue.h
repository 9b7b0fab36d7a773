#pragma once

#include <QString>

#include <functional>
#include <memory>

// Work that runs one item at a time, in the order sent, on a thread of the queue's own. Destroying
// the queue waits for the work already sent.
class SerialQueue {
 public:
  explicit SerialQueue(QString label);
  ~SerialQueue();
  SerialQueue(const SerialQueue&) = delete;
  SerialQueue& operator=(const SerialQueue&) = delete;

  QString label() const;

  void async(std::function<void()> work);
  // Runs `work` on the calling thread once everything sent before it has run, with nothing else of
  // this queue running meanwhile. Called from the queue's own work, it runs `work` at once.
  void sync(const std::function<void()>& work);

  // Whether the calling code runs as work of this queue.
  bool isCurrent() const;

 private:
  struct State;
  std::shared_ptr<State> state_;
};

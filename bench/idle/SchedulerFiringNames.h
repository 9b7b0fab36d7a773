#pragma once

// The idle benchmark's client names its timers through this. Every delay and timer of the app goes
// through the current scheduler (Platform/Runtime/Scheduler.h), which runs them all on one Qt
// object, so Qt's timer events say nothing of whose they are. This scheduler, put in place before
// the client starts, hands each piece of work to the product's scheduler wrapped and named after
// who scheduled it: the first two functions on the stack outside the timer machinery. Work
// scheduled while another runs (a repeating timer arming its next firing, an animation its next
// step) carries the name of the work it came from. A caller may be missing from the stack (a call
// in tail position leaves no frame): where only Qt's frames are left, the name says which event Qt
// was delivering, and every name says where the work reached: the receivers of the events its
// firings sent, each with two of its parents, the most frequent first. While
// counting, every firing is counted under its name with the main thread's CPU time it took and the
// shortest delay asked for.
//
// Report lines: "named_schedules N", the work named since the scheduler was put in place (the
// client's start-up schedules some: none says the client's timers went past it, and their count is
// not measured), then "firing COUNT CPU_US SHORTEST_DELAY_MS NAME | reached RECEIVER, RECEIVER".

#include "Platform/Runtime/QtScheduler.h"
#include "Platform/Runtime/Scheduler.h"
#include "bench/idle/ExecutableSymbols.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QEvent>
#include <QList>
#include <QMetaEnum>

#include <algorithm>
#include <atomic>
#include <ctime>
#include <execinfo.h>
#include <map>
#include <vector>

namespace FiringNames {

class NamingScheduler final : public Scheduler {
 public:
  NamingScheduler() : inner_(QtScheduler::sharedInstance()) {}

  // Makes this the current scheduler, for the rest of the process.
  static NamingScheduler& install() {
    static NamingScheduler* scheduler = new NamingScheduler;
    Scheduler::setCurrent(scheduler);
    QInternal::registerCallback(QInternal::EventNotifyCallback, &NamingScheduler::onEvent);
    return *scheduler;
  }

  qint64 nowMs() const override { return inner_.nowMs(); }
  QDateTime now() const override { return inner_.now(); }
  TimerId schedule(qint64 delayMs, std::function<void()> work) override {
    ++named_;
    QByteArray name = nameHere();
    return inner_.schedule(delayMs, [this, name = std::move(name), delayMs, work = std::move(work)] {
      run(name, delayMs, work);
    });
  }
  void cancel(TimerId id) override { inner_.cancel(id); }

  void startCounting() { counting_ = true; }
  void stopCounting() { counting_ = false; }

  QByteArray report() const {
    QByteArray lines = "named_schedules " + QByteArray::number(named_.load()) + '\n';
    for (const auto& [name, firings] : firings_) {
      std::vector<std::pair<qint64, QByteArray>> reached;
      for (const auto& [receiver, count] : firings.reached) reached.emplace_back(count, receiver);
      std::sort(reached.begin(), reached.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
      QByteArray where;
      for (size_t i = 0; i < reached.size() && i < kReceiversNamed; ++i) where += (i ? ", " : " | reached ") + reached[i].second;
      lines += "firing " + QByteArray::number(firings.count) + ' ' + QByteArray::number(firings.cpuNs / 1000) + ' ' +
               QByteArray::number(firings.shortestDelayMs) + ' ' + name + where + '\n';
    }
    return lines;
  }

  // Not inlined: the stack walk of work scheduled from inside a firing stops at this frame.
  __attribute__((noinline)) void run(const QByteArray& name, qint64 delayMs, const std::function<void()>& work) {
    const QByteArray* outer = running_;
    running_ = &name;
    const qint64 startNs = threadCpuNs();
    std::map<QByteArray, qint64> outerReached;
    outerReached.swap(reached_);
    work();
    if (counting_) {
      Firings& firings = firings_[name];
      for (const auto& [receiver, count] : reached_) firings.reached[receiver] += count;
      ++firings.count;
      firings.cpuNs += threadCpuNs() - startNs;
      firings.shortestDelayMs = firings.count == 1 ? delayMs : qMin(firings.shortestDelayMs, delayMs);
    }
    running_ = outer;
    reached_.swap(outerReached);
  }

 private:
  static constexpr int kStackDepth = 24;
  static constexpr qsizetype kLongestName = 400;
  static constexpr size_t kReceiversNamed = 2;

  struct Firings {
    qint64 count = 0;
    qint64 cpuNs = 0;
    qint64 shortestDelayMs = 0;
    std::map<QByteArray, qint64> reached;
  };

  // Notes the event each thread is delivering and, while counting, each event the running work
  // sends, by its receiver and two of the receiver's parents.
  static bool onEvent(void** data) {
    const QObject* receiver = static_cast<QObject*>(data[0]);
    delivering_ = {receiver->metaObject()->className(), static_cast<QEvent*>(data[1])->type()};
    if (!running_ || !counting_) return false;  // only the main thread runs work, and only there is this set
    QByteArray where = receiver->metaObject()->className();
    const QObject* up = receiver->parent();
    for (int i = 0; i < 2 && up; ++i, up = up->parent()) where += QByteArray(" in ") + up->metaObject()->className();
    ++reached_[where];
    return false;
  }

  static qint64 threadCpuNs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
  }

  static bool isMachinery(const QByteArray& name) {
    for (const char* prefix : {"FiringNames::", "Scheduler::", "QtScheduler", "DispatchTimer", "std::"})
      if (name.startsWith(prefix)) return true;
    return name.isEmpty();
  }

  QByteArray nameHere() {
    void* frames[kStackDepth];
    const int depth = backtrace(frames, kStackDepth);
    QList<QByteArray> callers;
    bool ownCaller = false;
    for (int i = 1; i < depth && callers.size() < 2; ++i) {
      // A return address may lie just past its call's function.
      const void* address = static_cast<char*>(frames[i]) - 1;
      const QByteArray name = symbols_.nameOf(address);
      if (name.startsWith("FiringNames::NamingScheduler::run")) break;
      if (isMachinery(name)) continue;
      callers.append(name);
      ownCaller = ownCaller || symbols_.inExecutable(address);
    }
    QByteArray here = callers.isEmpty() ? QByteArray("?") : callers.join(" < ");
    // Only Qt's frames left (the client's calls were in tail position): the event Qt was
    // delivering names the handler that set the timer.
    if (!ownCaller && delivering_.first) {
      const char* type = QMetaEnum::fromType<QEvent::Type>().valueToKey(delivering_.second);
      here += QByteArray(" during ") + (type ? type : "an event") + " to " + delivering_.first;
    }
    if (!running_) return here;
    // Scheduled by running work: named after it, unless it is that work arming itself again.
    if (callers.isEmpty() || running_->contains(callers.first())) return *running_;
    return (callers.first() + " <= " + *running_).left(kLongestName);
  }

  Scheduler& inner_;
  ExecutableSymbols symbols_;
  std::map<QByteArray, Firings> firings_;
  std::atomic<qint64> named_{0};  // work scheduled through this, from any thread
  static inline thread_local const QByteArray* running_ = nullptr;
  // The receiver and type of the last event this thread began to deliver.
  static inline thread_local std::pair<const char*, int> delivering_{nullptr, 0};
  static inline std::atomic<bool> counting_{false};
  static inline std::map<QByteArray, qint64> reached_;  // by the work running now
};

}  // namespace FiringNames

#pragma once

// The idle benchmark's children report through this: once the child has settled, begin() notes
// the process's CPU time and context switches (getrusage of the whole process: every thread, those
// that ended in the window too) and starts counting every event Qt delivers, on any thread, by type
// and receiver class; it says "settled" on the control descriptor. The benchmark leaves the child
// alone, then writes "end" there: the probe notes the same figures again and writes the report.
// Qt Core and Widgets only, so that the bare window links nothing else.
//
// The report, one line each: "window_ns N", "cpu_us N", "wakeups N", "threads_before N",
// "threads_after N", then "event COUNT TYPE THREAD RECEIVER" for every kind of event delivered in
// the window (THREAD is main or worker; a widget or QTimer receiver names, after "in", the class of
// its nearest parent that is more than a plain QWidget).

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QMetaEnum>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <cstdio>
#include <ctime>
#include <functional>
#include <map>
#include <mutex>
#include <tuple>
#include <sys/resource.h>
#include <unistd.h>

namespace IdleProbe {

// The descriptor the benchmark gives each child for "settled" and "end" (a socket pair's end).
constexpr int kControlFd = 3;

inline qint64 monotonicNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// What the whole process has used so far.
struct Usage {
  qint64 atNs = 0;
  qint64 cpuUs = 0;
  qint64 wakeUps = 0;  // voluntary and involuntary context switches, of every thread
  int threads = 0;

  static Usage now() {
    Usage usage;
    usage.atNs = monotonicNs();
    rusage self{};
    getrusage(RUSAGE_SELF, &self);
    usage.cpuUs = (qint64(self.ru_utime.tv_sec) + self.ru_stime.tv_sec) * 1000000 + self.ru_utime.tv_usec +
                  self.ru_stime.tv_usec;
    usage.wakeUps = self.ru_nvcsw + self.ru_nivcsw;
    usage.threads = int(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
    return usage;
  }
};

// Every event delivered while counting, by type, thread and receiver class. Qt calls the hook for
// each event it delivers, on every thread, before any filter sees it.
class EventCounts {
 public:
  static EventCounts& shared() {
    static EventCounts counts;
    return counts;
  }

  void start() {
    mainThread_ = QCoreApplication::instance()->thread();
    QInternal::registerCallback(QInternal::EventNotifyCallback, &EventCounts::onEvent);
    counting_ = true;
  }
  void stop() {
    counting_ = false;
    QInternal::unregisterCallback(QInternal::EventNotifyCallback, &EventCounts::onEvent);
  }

  QByteArray report() {
    std::lock_guard lock(mutex_);
    QByteArray lines;
    const QMetaEnum types = QMetaEnum::fromType<QEvent::Type>();
    for (const auto& [key, count] : counts_) {
      const auto& [receiver, type, onMain, parent] = key;
      const char* typeName = types.valueToKey(type);
      lines += "event " + QByteArray::number(count) + ' ' + (typeName ? QByteArray(typeName) : QByteArray::number(type)) +
               (onMain ? " main " : " worker ") + receiver + (parent ? QByteArray(" in ") + parent : QByteArray()) + '\n';
    }
    return lines;
  }

 private:
  using Key = std::tuple<const char*, int, bool, const char*>;

  static bool onEvent(void** data) {
    EventCounts& self = shared();
    if (!self.counting_) return false;
    auto* receiver = static_cast<QObject*>(data[0]);
    auto* event = static_cast<QEvent*>(data[1]);
    // A timer names what owns it, a widget the nearest of its parents that is more than a plain
    // QWidget: the class of a QTimer, a QWidget or an ImageView alone says little.
    const char* parent = nullptr;
    if (receiver->isWidgetType() || qobject_cast<QTimer*>(receiver)) {
      for (const QObject* up = receiver->parent(); up && !parent; up = up->parent())
        if (qstrcmp(up->metaObject()->className(), "QWidget") != 0) parent = up->metaObject()->className();
    }
    const Key key{receiver->metaObject()->className(), int(event->type()), QThread::currentThread() == self.mainThread_,
                  parent};
    std::lock_guard lock(self.mutex_);
    ++self.counts_[key];
    return false;  // delivered as always
  }

  std::atomic<bool> counting_{false};
  QThread* mainThread_ = nullptr;
  std::mutex mutex_;
  std::map<Key, qint64> counts_;
};

// The child's side of the window. Made on the main thread once the application object exists.
class Window : public QObject {
 public:
  explicit Window(QString reportPath) : reportPath_(std::move(reportPath)) {}

  // Called at the window's two ends, right after and right before the figures are noted: a child
  // counts more of its own there (the client names its timers), and adds lines to the report.
  void setHooks(std::function<void()> onBegin, std::function<QByteArray()> onEnd) {
    onBegin_ = std::move(onBegin);
    onEnd_ = std::move(onEnd);
  }

  // The child has settled: the window opens now.
  void begin() {
    if (onBegin_) onBegin_();
    EventCounts::shared().start();
    before_ = Usage::now();
    tell("settled\n");
    auto* end = new QSocketNotifier(kControlFd, QSocketNotifier::Read, this);
    connect(end, &QSocketNotifier::activated, this, [this] { finish(); });
  }

  // The child could not settle: says why and leaves.
  [[noreturn]] static void fail(const QByteArray& why) {
    tell("failed " + why + '\n');
    std::fflush(nullptr);
    _exit(4);
  }

 private:
  static void tell(const QByteArray& line) {
    if (write(kControlFd, line.constData(), size_t(line.size())) != line.size()) _exit(5);
  }

  // Notes the figures first, so the report's own work is not in them, then writes it and leaves
  // without tearing anything down.
  [[noreturn]] void finish() {
    const Usage after = Usage::now();
    EventCounts::shared().stop();
    QByteArray report;
    report += "window_ns " + QByteArray::number(after.atNs - before_.atNs) + '\n';
    report += "cpu_us " + QByteArray::number(after.cpuUs - before_.cpuUs) + '\n';
    report += "wakeups " + QByteArray::number(after.wakeUps - before_.wakeUps) + '\n';
    report += "threads_before " + QByteArray::number(before_.threads) + '\n';
    report += "threads_after " + QByteArray::number(after.threads) + '\n';
    report += EventCounts::shared().report();
    if (onEnd_) report += onEnd_();
    QFile file(reportPath_);
    if (file.open(QIODevice::WriteOnly)) {
      file.write(report);
      file.close();
    }
    std::fflush(nullptr);
    _exit(0);
  }

  QString reportPath_;
  Usage before_;
  std::function<void()> onBegin_;
  std::function<QByteArray()> onEnd_;
};

}  // namespace IdleProbe

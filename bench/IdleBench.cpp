// An idle client costs almost nothing. The client, settled on a screen and then left alone for
// kIdleSeconds, against a bare Qt Widgets window (bench/idle/IdleBareWindow: the cold-start
// benchmark's one window of the phone's size with one label, nothing else linked) left alone as
// long. Every child is a whole process started the same way in the same run: offscreen at device
// scale 2, the same environment (a fresh home of its own where the welcome guide counts as seen and
// nothing is cached, the local hour moved off the launch greeting's hours), the client talking to
// the sample server this process serves on a free local port. Each child is left alone kWindows
// times, the windows of all children in a random order (bench/support/InterleavedRepetitions.h), so
// a busy spell of the shared machine falls on any of them alike.
//
// The client is bench/idle/IdleClient: the client's ApplicationMain, linked as the client is, with
// a probe. It settles on one of five states: the home tab as it opens, each of the other three tabs
// (a tap on it), and a post's detail opened from the star's feed; settled means the launch image
// gone, the screen's loading done and no transfer running for 2 s. Then the window opens: each
// child notes its CPU time and context switches (getrusage of the whole process, every thread, the
// threads that end in the window included) as it says "settled", and again when this benchmark,
// kIdleSeconds later on its monotonic clock, says "end". The CPU time is also read from
// /proc/<pid>/stat here at the same two moments, as a check on the child's own figure.
//
// Figures, per state: the CPU time as a percentage of one core, the wake-ups (context switches) per
// second, and both less the bare window's, medians of the windows. Target: at most 1 % of one core
// over the bare window, plus what the timers the client runs once a minute (the heartbeat, the
// report and online-time senders) took in the window; no timer firing more often than that. The
// report names every timer that fired in the window (the client's scheduler names each after the
// code that set it), and counts every event Qt delivered by type and receiver class, so a fault can
// be named. Each state's two targets are verdicts (bench/support/Verdicts.h); a state with a window
// that did not settle, or whose report lacks a figure or counted no event, is a miss.
//   IDLE_SECONDS=N  leaves each child alone N seconds instead of 30 (a quicker look).

#include "CoreLib/Services/Storage/FirstMarkManage.h"
#include "Platform/Runtime/UserDefaults.h"
#include "Platform/UI/DeviceProfile.h"
#include "SampleServer/SampleServer.h"
#include "bench/idle/IdleWindowProbe.h"
#include "bench/support/InterleavedRepetitions.h"
#include "bench/support/Median.h"
#include "bench/support/QuietLaunchTimeZone.h"
#include "bench/support/RatioReporter.h"
#include "bench/support/Verdicts.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <iterator>
#include <map>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

int idleSeconds = 30;
// Windows of each child; each state is judged on their median.
constexpr int kWindows = 3;
constexpr char kBareWindow[] = "bare window";
constexpr const char* kClientStates[] = {"home", "community", "welfare", "mine", "detail"};
// A child that has not settled this long after its spawn is broken, not slow.
constexpr int kSettleGiveUpSeconds = 90;
// The client's timers that the system asks for: once a minute.
constexpr qint64 kMinuteMs = 60 * 1000;
// The target: CPU over the bare window's, in percent of one core, besides the minute timers'.
constexpr double kTargetPercent = 1.0;
// Between a timer's name and what its work reached, in the client's report.
constexpr char kReachedMarker[] = " | reached ";
// Events listed per state, the most frequent first.
constexpr int kEventsListed = 12;

QString childFolder;
QTemporaryDir* home = nullptr;
QString serverBaseUrl;
constexpr const char* kHomeVariables[] = {"XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME"};
// The user defaults every child starts with (the welcome guide and the greeting seen), written once
// in this process's own home; its path inside the config folder.
QString defaultsFile;
QString defaultsInConfig;

std::vector<const char*> movesByDesign(const QByteArray& state);

// One child's window.
struct Idle {
  QByteArray state;
  QByteArray failure;  // empty when the window was measured
  QByteArray uncounted;  // why its timers were not counted, empty when they were
  double seconds = 0;
  double cpuPercent = 0;
  double procCpuPercent = 0;  // the same, from /proc/<pid>/stat as this process read it
  double wakeUpsPerSecond = 0;
  double minuteTimersPercent = 0;
  int threadsBefore = 0, threadsAfter = 0;
  struct Firing {
    qint64 count, cpuUs, shortestDelayMs;
    QByteArray name;     // who set it
    QByteArray reached;  // the receivers of the events its work sent
  };
  std::vector<Firing> firings;
  struct Event {
    qint64 count;
    QByteArray what;
  };
  std::vector<Event> events;

  // Why a timer fired more often than the system asks, or nothing when it did not: again and again
  // on a delay under a minute where nothing moves by design, or, where something does, more often
  // than its own period (two of them running, or one armed twice).
  const char* fault(const Firing& firing) const {
    if (firing.count < 2 || firing.shortestDelayMs >= kMinuteMs) return nullptr;
    if (!movesByDesign(firing)) return "again and again where nothing moves by design";
    if (firing.count > seconds * 1000 / qMax<qint64>(1, firing.shortestDelayMs) + 1) return "more often than its period";
    return nullptr;
  }
  // Whether the timer is one of what moves the state by design, by its name, by what its work
  // reached, or by what the work it set reached (an animation's steps, set by its start).
  bool movesByDesign(const Firing& firing) const {
    for (const char* mover : ::movesByDesign(state))
      if (firing.name.contains(mover) || firing.reached.contains(mover)) return true;
    for (const Firing& other : firings)
      if (other.name.endsWith("<= " + firing.name) && movesByDesign(other)) return true;
    return false;
  }
  // Timers of the client's scheduler that fired more often than asked, and Qt's own that fired again.
  int timersBeyondAsked() const {
    int beyond = int(qtTimers().size());
    for (const Firing& firing : firings)
      if (fault(firing)) ++beyond;
    return beyond;
  }
  // Qt's own timers (not the scheduler's, which are named as firings) that fired more than once.
  std::vector<Event> qtTimers() const {
    std::vector<Event> found;
    for (const Event& event : events)
      if (event.count >= 2 && event.what.startsWith("Timer ") && event.what != "Timer main QObject") found.push_back(event);
    return found;
  }
};

// Every child's windows, in the order they ran, by state.
std::map<QByteArray, std::vector<Idle>> windows;

// What moves on a state by design, by the names of the timers that move it: the banner carousel of
// the home tab's headline page and of the community tab's hot-topic list turns a page every 3 s,
// and animates each turn.
std::vector<const char*> movesByDesign(const QByteArray& state) {
  if (state == "home" || state == "community") return {"NMCycleScrollView"};
  return {};
}

qint64 monotonicNs() { return IdleProbe::monotonicNs(); }

// The process's user and system time so far, every thread's, from /proc.
qint64 procCpuUs(pid_t pid) {
  QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!stat.open(QIODevice::ReadOnly)) return -1;
  const QByteArray line = stat.readAll();
  // The fields after the command's name, which may hold spaces, start after its closing bracket.
  const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
  if (fields.size() < 13) return -1;
  return (fields[11].toLongLong() + fields[12].toLongLong()) * 1000000 / sysconf(_SC_CLK_TCK);
}

// Reads a line from the child within `seconds`; empty when none came.
QByteArray readLine(int fd, int seconds) {
  QByteArray line;
  const qint64 deadline = monotonicNs() + qint64(seconds) * 1000000000;
  while (!line.endsWith('\n')) {
    const qint64 leftMs = (deadline - monotonicNs()) / 1000000;
    pollfd wait{fd, POLLIN, 0};
    if (leftMs <= 0 || poll(&wait, 1, int(leftMs)) <= 0) return {};
    char c = 0;
    if (read(fd, &c, 1) != 1) return {};
    line += c;
  }
  return line.trimmed();
}

// A new home for the next child: empty folders but for the user defaults every child starts with,
// so no child finds what an earlier one cached. Answers the child's environment (this process's,
// its home's variables replaced), or nothing when the home could not be made.
std::vector<QByteArray> freshHomeEnvironment(const QString& childHome) {
  std::vector<QByteArray> environment;
  for (char** variable = environ; *variable; ++variable) {
    const QByteArray entry(*variable);
    if (std::none_of(std::begin(kHomeVariables), std::end(kHomeVariables),
                     [&](const char* name) { return entry.startsWith(QByteArray(name) + '='); }))
      environment.push_back(entry);
  }
  for (const char* name : kHomeVariables) {
    const QString folder = childHome + QLatin1Char('/') + QString::fromLatin1(name);
    if (!QDir().mkpath(folder)) return {};
    environment.push_back(QByteArray(name) + '=' + folder.toLocal8Bit());
  }
  const QString defaults = childHome + QStringLiteral("/XDG_CONFIG_HOME/") + defaultsInConfig;
  if (!QDir().mkpath(QFileInfo(defaults).absolutePath()) || !QFile::copy(defaultsFile, defaults)) return {};
  return environment;
}

// Starts a child, waits for it to settle, leaves it alone for idleSeconds, and reads its report.
Idle runIdle(const QByteArray& state, const QString& program, QList<QByteArray> arguments) {
  Idle idle;
  idle.state = state;
  static int children = 0;
  const QString childHome = home->filePath(QStringLiteral("child-%1").arg(++children));
  std::vector<QByteArray> environment = freshHomeEnvironment(childHome);
  if (environment.empty()) {
    idle.failure = "no fresh home";
    return idle;
  }
  std::vector<char*> envp;
  for (QByteArray& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);
  const QByteArray report = (childHome + QStringLiteral("/report")).toLocal8Bit();
  const QByteArray path = (childFolder + QLatin1Char('/') + program).toLocal8Bit();
  std::vector<char*> argv{const_cast<char*>(path.constData()), const_cast<char*>(report.constData())};
  for (QByteArray& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);

  int control[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, control) != 0) {
    idle.failure = "no socket pair";
    return idle;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The client's log would bury the table; every child writes to nothing alike.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, control[1], IdleProbe::kControlFd);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, path.constData(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(control[1]);
  if (spawned != 0) {
    close(control[0]);
    idle.failure = "could not start";
    return idle;
  }

  const QByteArray settled = readLine(control[0], kSettleGiveUpSeconds);
  if (settled == "settled") {
    const qint64 cpuBefore = procCpuUs(pid), before = monotonicNs();
    timespec alone{idleSeconds, 0};
    while (clock_nanosleep(CLOCK_MONOTONIC, 0, &alone, &alone) == EINTR) {
    }
    const qint64 cpuAfter = procCpuUs(pid), after = monotonicNs();
    idle.procCpuPercent = double(cpuAfter - cpuBefore) / (double(after - before) / 1000) * 100;
    if (write(control[0], "end\n", 4) != 4) idle.failure = "could not say end";
  } else {
    idle.failure = settled.isEmpty() ? QByteArray("did not settle") : settled;
    kill(pid, SIGKILL);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  close(control[0]);
  if (!idle.failure.isEmpty()) return idle;

  QFile file(QString::fromLocal8Bit(report));
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !file.open(QIODevice::ReadOnly)) {
    idle.failure = "no report";
    return idle;
  }
  QMap<QByteArray, qint64> values;
  for (const QByteArray& line : file.readAll().split('\n')) {
    QList<QByteArray> parts = line.split(' ');
    if (parts.size() == 2) {
      values.insert(parts[0], parts[1].toLongLong());
    } else if (parts.size() >= 5 && parts[0] == "firing") {
      const QByteArray named = parts.mid(4).join(' ');
      const qsizetype marker = named.indexOf(kReachedMarker);
      idle.firings.push_back({parts[1].toLongLong(), parts[2].toLongLong(), parts[3].toLongLong(),
                              marker < 0 ? named : named.left(marker),
                              marker < 0 ? QByteArray() : named.mid(marker + qsizetype(qstrlen(kReachedMarker)))});
    } else if (parts.size() >= 4 && parts[0] == "event") {
      idle.events.push_back({parts[1].toLongLong(), parts.mid(2).join(' ')});
    }
  }
  // A figure the report lacks was not measured: read as 0 it would pass.
  for (const char* figure : {"window_ns", "cpu_us", "wakeups", "threads_before", "threads_after"}) {
    if (!values.contains(figure)) {
      idle.failure = "the report has no " + QByteArray(figure);
      return idle;
    }
  }
  // The report's own "end" is an event the probe counts, so a window that counted none counted
  // nothing; the client's timers are counted only when they went through the naming scheduler.
  if (idle.events.empty())
    idle.uncounted = "no event was counted";
  else if (program == QLatin1String("IdleClient") && values.value("named_schedules") <= 0)
    idle.uncounted = "the client's timers were not named";
  const double windowUs = double(values.value("window_ns")) / 1000;
  if (windowUs <= 0) {
    idle.failure = "an empty window";
    return idle;
  }
  idle.seconds = windowUs / 1e6;
  idle.cpuPercent = double(values.value("cpu_us")) / windowUs * 100;
  idle.wakeUpsPerSecond = double(values.value("wakeups")) / idle.seconds;
  idle.threadsBefore = int(values.value("threads_before"));
  idle.threadsAfter = int(values.value("threads_after"));
  qint64 minuteTimersUs = 0;
  for (const Idle::Firing& firing : idle.firings)
    if (firing.shortestDelayMs >= kMinuteMs) minuteTimersUs += firing.cpuUs;
  idle.minuteTimersPercent = double(minuteTimersUs) / windowUs * 100;
  std::sort(idle.firings.begin(), idle.firings.end(), [](const auto& a, const auto& b) { return a.count > b.count; });
  std::sort(idle.events.begin(), idle.events.end(), [](const auto& a, const auto& b) { return a.count > b.count; });
  return idle;
}

// One window of one child: the bare window, or the client on a state.
void BM_IdleWindow(benchmark::State& state, const char* child) {
  const QSize screen = DeviceProfile::current().screenSize();
  for (auto _ : state) {
    const bool bare = qstrcmp(child, kBareWindow) == 0;
    Idle idle = bare ? runIdle(child, QStringLiteral("IdleBareWindow"),
                               {QByteArray::number(screen.width()), QByteArray::number(screen.height())})
                     : runIdle(child, QStringLiteral("IdleClient"), {child, serverBaseUrl.toLocal8Bit()});
    windows[child].push_back(idle);
    if (!idle.failure.isEmpty()) {
      state.SkipWithError((idle.state + ": " + idle.failure).constData());
      return;
    }
    state.counters["cpu_percent"] = idle.cpuPercent;
    state.counters["wakeups_per_s"] = idle.wakeUpsPerSecond;
  }
}
void windowsOfAChild(benchmark::internal::Benchmark* child) {
  child->Unit(benchmark::kSecond)->Iterations(1)->Repetitions(kWindows);
}
BENCHMARK_CAPTURE(BM_IdleWindow, bare, kBareWindow)->Apply(windowsOfAChild);
BENCHMARK_CAPTURE(BM_IdleWindow, home, "home")->Apply(windowsOfAChild);
BENCHMARK_CAPTURE(BM_IdleWindow, community, "community")->Apply(windowsOfAChild);
BENCHMARK_CAPTURE(BM_IdleWindow, welfare, "welfare")->Apply(windowsOfAChild);
BENCHMARK_CAPTURE(BM_IdleWindow, mine, "mine")->Apply(windowsOfAChild);
BENCHMARK_CAPTURE(BM_IdleWindow, detail, "detail")->Apply(windowsOfAChild);

// Why a child's windows cannot be judged (fewer than kWindows ran, or one failed), or nothing.
QByteArray whyNotMeasured(const QByteArray& child) {
  const std::vector<Idle>& ran = windows[child];
  if (ran.size() < size_t(kWindows))
    return QByteArray::number(qsizetype(ran.size())) + " of " + QByteArray::number(kWindows) + " windows ran";
  for (const Idle& idle : ran)
    if (!idle.failure.isEmpty()) return idle.failure;
  return {};
}

// A state's figures over its windows, against the bare window's median.
struct StateFigures {
  QByteArray cpuNotMeasured;        // why the CPU could not be judged, empty when it could
  double cpuOverBare = 0;           // the median of (CPU less the minute timers'), less the bare window's median
  double wakeUpsOverBare = 0;       // the same for the wake-ups a second
  QByteArray timersNotMeasured;     // why the timers could not be judged, empty when they could
  int timersBeyondAsked = 0;        // the most in any window: a fault shows whenever it fires
};

StateFigures figuresOf(const QByteArray& state) {
  StateFigures figures;
  const QByteArray bareWhy = whyNotMeasured(kBareWindow);
  const QByteArray why = whyNotMeasured(state);
  figures.cpuNotMeasured = !bareWhy.isEmpty() ? "the bare window: " + bareWhy : why;
  figures.timersNotMeasured = why;
  if (!why.isEmpty()) return figures;
  for (const Idle& idle : windows[state]) {
    if (figures.timersNotMeasured.isEmpty() && !idle.uncounted.isEmpty()) figures.timersNotMeasured = idle.uncounted;
    figures.timersBeyondAsked = std::max(figures.timersBeyondAsked, idle.timersBeyondAsked());
  }
  if (!figures.cpuNotMeasured.isEmpty()) return figures;
  std::vector<double> cpu, wakeUps, bareCpu, bareWakeUps;
  for (const Idle& idle : windows[state]) {
    cpu.push_back(idle.cpuPercent - idle.minuteTimersPercent);
    wakeUps.push_back(idle.wakeUpsPerSecond);
  }
  for (const Idle& bare : windows[kBareWindow]) {
    bareCpu.push_back(bare.cpuPercent);
    bareWakeUps.push_back(bare.wakeUpsPerSecond);
  }
  figures.cpuOverBare = median(cpu) - median(bareCpu);
  figures.wakeUpsOverBare = median(wakeUps) - median(bareWakeUps);
  return figures;
}

// Each state's two targets: its CPU over the bare window's, less what the minute timers took, and
// the timers that fired more often than asked. A state not measured misses both; without the bare
// window its CPU misses.
void judge(Verdicts& verdicts) {
  for (const char* state : kClientStates) {
    const StateFigures figures = figuresOf(state);
    const std::string cpu = std::string(state) + ": CPU over the bare window besides the minute timers, % of a core";
    const std::string timers = std::string(state) + ": timers firing more often than asked";
    if (!figures.cpuNotMeasured.isEmpty())
      verdicts.notMeasured(cpu, figures.cpuNotMeasured.toStdString());
    else
      verdicts.atMostWhenMeasured(cpu, figures.cpuOverBare, kTargetPercent, "%");
    if (!figures.timersNotMeasured.isEmpty())
      verdicts.notMeasured(timers, figures.timersNotMeasured.toStdString());
    else
      verdicts.atMostWhenMeasured(timers, figures.timersBeyondAsked, 0, "");
  }
}

void printResults() {
  std::printf("\nleft alone %d s after settling, %d windows of each child, in a random order\n", idleSeconds, kWindows);
  std::printf("%-12s %6s %9s %8s %10s %10s %8s %8s\n", "state", "window", "CPU %", "(/proc)", "wake-ups/s", "minute",
              "threads", "timers");
  std::printf("%-12s %6s %9s %8s %10s %10s %8s %8s\n", "", "", "of a core", "", "", "timers' %", "", "beyond");
  std::vector<QByteArray> children{kBareWindow};
  children.insert(children.end(), std::begin(kClientStates), std::end(kClientStates));
  for (const QByteArray& child : children) {
    int number = 0;
    for (const Idle& idle : windows[child]) {
      ++number;
      if (!idle.failure.isEmpty()) {
        std::printf("%-12s %6d  %s\n", child.constData(), number, idle.failure.constData());
        continue;
      }
      std::printf("%-12s %6d %9.3f %8.3f %10.1f %10.3f %3d->%-3d %8d%s%s\n", child.constData(), number, idle.cpuPercent,
                  idle.procCpuPercent, idle.wakeUpsPerSecond, idle.minuteTimersPercent, idle.threadsBefore,
                  idle.threadsAfter, idle.timersBeyondAsked(), idle.uncounted.isEmpty() ? "" : "  not counted: ",
                  idle.uncounted.constData());
    }
  }
  std::printf("\nper state, medians of the windows: CPU %% of a core over the bare window besides the minute timers, "
              "wake-ups a second over the bare window; timers firing more often than asked, the most in a window\n");
  for (const char* state : kClientStates) {
    const StateFigures figures = figuresOf(state);
    if (!figures.cpuNotMeasured.isEmpty()) {
      std::printf("%-12s not measured: %s\n", state, figures.cpuNotMeasured.constData());
      continue;
    }
    const bool met = figures.cpuOverBare <= kTargetPercent && figures.timersNotMeasured.isEmpty() &&
                     figures.timersBeyondAsked == 0;
    std::printf("%-12s %8.3f %% %10.1f /s %4d  %s\n", state, figures.cpuOverBare, figures.wakeUpsOverBare,
                figures.timersBeyondAsked, met ? "met" : "MISSED");
  }
  std::printf("target: CPU over the bare window at most %.0f %% of one core plus the minute timers' own; no timer "
              "firing again on a delay under a minute but what moves by design (the banner on home and community), "
              "and that no more often than its period\n",
              kTargetPercent);
  for (const QByteArray& child : children) {
    int number = 0;
    for (const Idle& idle : windows[child]) {
      ++number;
      if (!idle.failure.isEmpty()) continue;
      std::printf("\n%s, window %d, %.1f s:\n", child.constData(), number, idle.seconds);
      if (child != kBareWindow) {
        std::printf("  timers fired (count, CPU ms, shortest delay ms, set by):%s\n", idle.firings.empty() ? " none" : "");
        for (const Idle::Firing& firing : idle.firings) {
          const char* fault = idle.fault(firing);
          std::printf("  %6lld %8.2f %8lld  %s%s%s%s%s\n", firing.count, double(firing.cpuUs) / 1000,
                      firing.shortestDelayMs, firing.name.constData(), firing.reached.isEmpty() ? "" : kReachedMarker,
                      firing.reached.constData(), fault ? "  <- " : "", fault ? fault : "");
        }
      }
      std::printf("  events delivered (count, type, thread, receiver; the scheduler's timers are \"Timer main QObject\"):%s\n",
                  idle.events.empty() ? " none" : "");
      for (size_t i = 0; i < idle.events.size() && i < size_t(kEventsListed); ++i)
        std::printf("  %6lld  %s\n", idle.events[i].count, idle.events[i].what.constData());
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (const int seconds = qEnvironmentVariableIntValue("IDLE_SECONDS"); seconds > 0) idleSeconds = seconds;
  // This process's own home, where the user defaults every child starts with are written; each
  // child gets a fresh home of its own beside it (freshHomeEnvironment).
  QTemporaryDir dir;
  home = &dir;
  for (const char* variable : kHomeVariables)
    qputenv(variable, (dir.path() + QLatin1Char('/') + QString::fromLatin1(variable)).toLocal8Bit());
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("QT_SCALE_FACTOR", "2");
  qputenv("TZ", timeZoneWithoutGreeting());
  // The children are built beside the benchmark.
  char* self = realpath("/proc/self/exe", nullptr);
  childFolder = QFileInfo(QString::fromLocal8Bit(self)).absolutePath();
  std::free(self);

  int appArgc = 1;
  QCoreApplication app(appArgc, argv);
  QCoreApplication::setOrganizationName(QStringLiteral("brimvale"));
  QCoreApplication::setApplicationName(QStringLiteral("starfan"));
  // A person who has used the client before: the welcome guide and the star page's greeting are
  // behind them, and would otherwise stand over the screens measured. Every child's home gets a copy.
  FirstMarkManage::sharedInstance().setNotFirstEnterMainActivity(true);
  FirstMarkManage::sharedInstance().setNotFirstEnterStarHomepageActivity(true);
  defaultsFile = UserDefaults::standardUserDefaults().filePath();
  defaultsInConfig = QDir(qEnvironmentVariable("XDG_CONFIG_HOME")).relativeFilePath(defaultsFile);
  SampleServer server;
  if (!server.start(0)) {
    std::fprintf(stderr, "the sample server did not start: %s\n", qPrintable(server.lastError()));
    return 1;
  }
  serverBaseUrl = QStringLiteral("http://127.0.0.1:%1").arg(server.port());

  initializeWithInterleavedRepetitions(argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  printResults();
  Verdicts verdicts("IdleBench");
  judge(verdicts);
  return verdicts.exitCode();
}

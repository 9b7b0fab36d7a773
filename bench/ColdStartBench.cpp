// A cold start of the client with 10,000 posts in the list cache on disk, from process start to the
// first frame of the home tab, against a bare Qt Widgets program that opens a window of the same size
// and draws one label; both are whole processes, started the same way in the same run. Targets: the
// start at most 2x the bare program's, and the resident memory at that first frame at most 2x the
// size of the cached posts as compact JSON.
//
// The benchmark runs this executable again as each child: "--client REPORT" runs the client's own
// ApplicationMain (what App/main.cpp runs) and "--bare-window REPORT" the bare program. Each child
// watches for its first frame, writes its resident memory (and the client the number of posts its
// list cache read) to REPORT and leaves at once, so a run is measured from spawn to exit. Both
// children draw offscreen at device scale 2 with the same environment; the local hour is moved off
// the launch greeting's hours so that no greeting plays.

#include "App/Shell/ApplicationMain.h"
#include "App/Shell/IndexViewController.h"
#include "CoreLib/Models/Posts.h"
#include "CoreLib/DomainBeans/Content/PostsListNetRespondBean.h"
#include "CoreLib/Services/Caches/CacheManageSingleton.h"
#include "CoreLib/Services/Caches/CacheTagEnum.h"
#include "Platform/UI/DeviceProfile.h"
#include "Platform/UI/ViewController.h"
#include "bench/support/FanPostJson.h"
#include "bench/support/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDateTime>
#include <QEvent>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <thread>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

constexpr int kCachedPosts = 10000;
// Runs of each program, alternating, so a drift of the shared machine reaches both alike.
constexpr int kRuns = 7;
// A child still without its first frame this long after it started is given up.
constexpr int kChildDeadlineSeconds = 60;

// ---- the children ----

qint64 residentKilobytes() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toLongLong();
  return -1;
}

// Waits for the first paint of a widget that `isTarget` accepts; once that frame is out, writes
// the report and ends the process without tearing anything down.
class FirstFrameProbe : public QObject {
 public:
  FirstFrameProbe(QString reportPath, std::function<bool(QWidget*)> isTarget, std::function<QByteArray()> extra)
      : reportPath_(std::move(reportPath)), isTarget_(std::move(isTarget)), extra_(std::move(extra)) {
    // A child that never draws its target must not hold the benchmark: it leaves without a report.
    std::thread([] {
      std::this_thread::sleep_for(std::chrono::seconds(kChildDeadlineSeconds));
      _exit(3);
    }).detach();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!seen_ && event->type() == QEvent::Paint && watched->isWidgetType() && isTarget_(static_cast<QWidget*>(watched))) {
      seen_ = true;
      // After the paint pass that holds this widget has been flushed.
      QTimer::singleShot(0, [this] { report(); });
    }
    return false;
  }

 private:
  void report() {
    QFile file(reportPath_);
    if (file.open(QIODevice::WriteOnly)) {
      file.write("rss_kb " + QByteArray::number(residentKilobytes()) + "\n" + extra_());
      file.close();
    }
    std::fflush(nullptr);
    _exit(0);
  }

  QString reportPath_;
  std::function<bool(QWidget*)> isTarget_;
  std::function<QByteArray()> extra_;
  bool seen_ = false;
};

QString childReportPath;

bool insideHomeTab(QWidget* widget) {
  for (QWidget* w = widget; w; w = w->parentWidget())
    if (qobject_cast<IndexViewController*>(ViewController::controllerOfView(w))) return true;
  return false;
}

// Installed while the client's application object is made, before anything is shown.
void installClientProbe() {
  qApp->installEventFilter(new FirstFrameProbe(childReportPath, insideHomeTab, [] {
    const qint64 cached = CacheManageSingleton::sharedInstance().cachedItemCountByTag(CacheTagEnumStarPostsList);
    return "cached_posts " + QByteArray::number(cached) + "\n";
  }));
}

int runClient(char* program) {
  qAddPreRoutine(installClientProbe);
  char* arguments[] = {program, nullptr};
  return ApplicationMain(1, arguments);
}

int runBareWindow(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.resize(DeviceProfile::current().screenSize());
  auto* label = new QLabel(QStringLiteral("Hello"), &window);
  label->move(20, 40);
  app.installEventFilter(new FirstFrameProbe(childReportPath, [label](QWidget* w) { return w == label; }, [] { return QByteArray(); }));
  window.show();
  return app.exec();
}

// ---- the benchmark ----

struct ChildRun {
  double seconds = 0;
  qint64 residentKilobytes = -1;
  qint64 cachedPosts = -1;
  bool ok = false;
};

QString selfPath;
QTemporaryDir* home = nullptr;
qint64 cachedPostsJsonBytes = 0;

// The environment of a client whose folders are empty: no cached posts to read.
std::vector<QByteArray> emptyHomeVariables;
std::vector<char*> emptyHomeEnvironment;

ChildRun runChild(const char* mode, char** environment = environ) {
  ChildRun run;
  const QByteArray report =
      (home->path() + QStringLiteral("/report-%1").arg(environment == environ ? QString::fromLatin1(mode).mid(2) : "empty")).toLocal8Bit();
  QFile::remove(QString::fromLocal8Bit(report));
  const QByteArray program = selfPath.toLocal8Bit();
  char* arguments[] = {const_cast<char*>(program.constData()), const_cast<char*>(mode), const_cast<char*>(report.constData()),
                       nullptr};
  const auto start = std::chrono::steady_clock::now();
  // The client's start-up log would bury the table; both children write to nothing alike.
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, program.constData(), &quiet, nullptr, arguments, environment);
  posix_spawn_file_actions_destroy(&quiet);
  if (spawned != 0) return run;
  int status = 0;
  waitpid(pid, &status, 0);
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  QFile file(QString::fromLocal8Bit(report));
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !file.open(QIODevice::ReadOnly)) return run;
  for (const QByteArray& line : file.readAll().split('\n')) {
    const QList<QByteArray> parts = line.split(' ');
    if (parts.size() != 2) continue;
    if (parts[0] == "rss_kb") run.residentKilobytes = parts[1].toLongLong();
    if (parts[0] == "cached_posts") run.cachedPosts = parts[1].toLongLong();
  }
  run.ok = run.residentKilobytes > 0;
  return run;
}

// The medians of the last run, for the summary that main prints.
struct Results {
  int runs = 0;
  double clientMs = 0, bareMs = 0, emptyMs = 0, clientRssMiB = 0, bareRssMiB = 0, emptyRssMiB = 0, postsJsonMiB = 0;
} results;

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

// Both programs in turn, each run timed from spawn to exit; the counters carry the medians.
void BM_ColdStartAgainstBareWindow(benchmark::State& state) {
  std::vector<double> clientSeconds, bareSeconds, emptySeconds, clientResident, bareResident, emptyResident;
  for (auto _ : state) {
    for (int i = 0; i < kRuns; ++i) {
      const ChildRun client = runChild("--client");
      const ChildRun bare = runChild("--bare-window");
      const ChildRun empty = runChild("--client", emptyHomeEnvironment.data());
      if (!client.ok || !bare.ok || !empty.ok) {
        state.SkipWithError("a child did not reach its first frame");
        return;
      }
      if (client.cachedPosts != kCachedPosts) {
        state.SkipWithError("the client's list cache did not read the cached posts");
        return;
      }
      emptySeconds.push_back(empty.seconds);
      emptyResident.push_back(double(empty.residentKilobytes) * 1024);
      clientSeconds.push_back(client.seconds);
      bareSeconds.push_back(bare.seconds);
      clientResident.push_back(double(client.residentKilobytes) * 1024);
      bareResident.push_back(double(bare.residentKilobytes) * 1024);
    }
  }
  results = {int(clientSeconds.size()),
             median(clientSeconds) * 1000,
             median(bareSeconds) * 1000,
             median(emptySeconds) * 1000,
             median(clientResident) / (1 << 20),
             median(bareResident) / (1 << 20),
             median(emptyResident) / (1 << 20),
             double(cachedPostsJsonBytes) / (1 << 20)};
  state.counters["empty_client_ms"] = median(emptySeconds) * 1000;
  state.counters["empty_client_rss_MiB"] = median(emptyResident) / (1 << 20);
  state.counters["client_ms"] = median(clientSeconds) * 1000;
  state.counters["bare_window_ms"] = median(bareSeconds) * 1000;
  state.counters["start_over_bare_window"] = median(clientSeconds) / median(bareSeconds);
  state.counters["client_rss_MiB"] = median(clientResident) / (1 << 20);
  state.counters["bare_window_rss_MiB"] = median(bareResident) / (1 << 20);
  state.counters["posts_json_MiB"] = double(cachedPostsJsonBytes) / (1 << 20);
  state.counters["rss_over_posts_json"] = median(clientResident) / double(cachedPostsJsonBytes);
  state.counters["posts_rss_over_posts_json"] =
      (median(clientResident) - median(emptyResident)) / double(cachedPostsJsonBytes);
}
BENCHMARK(BM_ColdStartAgainstBareWindow)->Unit(benchmark::kMillisecond)->Iterations(1);

// The posts go into the star posts list (the home tab's feed) and are archived as the client
// archives its list cache; answers their size as compact JSON.
qint64 cachePostsOnDisk() {
  QJsonArray array;
  ListNetRespondBean::Items items;
  items.reserve(kCachedPosts);
  for (int i = 0; i < kCachedPosts; ++i) {
    const QJsonObject post = FanPostJson::post(i);
    array.append(post);
    items.append(makeModel<Posts>(post));
  }
  CacheManageSingleton& cache = CacheManageSingleton::sharedInstance();
  auto list = std::dynamic_pointer_cast<PostsListNetRespondBean>(cache.cacheByTag(CacheTagEnumStarPostsList));
  if (!list) return 0;
  list->setList(items);
  cache.storeAllCacheToDevice();
  return QJsonDocument(array).toJson(QJsonDocument::Compact).size();
}

// A time zone in which the local hour now is none of the greeting's hours (08, 12, 22).
QByteArray timeZoneWithoutGreeting() {
  const int utcHour = QDateTime::currentDateTimeUtc().time().hour();
  for (int offset = 0; offset < 4; ++offset) {
    const int hour = (utcHour + offset) % 24;
    if (hour != 8 && hour != 12 && hour != 22) return "XYZ-" + QByteArray::number(offset);
  }
  return "UTC0";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && (qstrcmp(argv[1], "--client") == 0 || qstrcmp(argv[1], "--bare-window") == 0)) {
    childReportPath = QString::fromLocal8Bit(argv[2]);
    return qstrcmp(argv[1], "--client") == 0 ? runClient(argv[0]) : runBareWindow(1, argv);
  }

  // A fresh home for the client's folders, the same environment for both children.
  QTemporaryDir dir;
  home = &dir;
  for (const char* variable : {"XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME"})
    qputenv(variable, (dir.path() + QLatin1Char('/') + QString::fromLatin1(variable)).toLocal8Bit());
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("QT_SCALE_FACTOR", "2");
  qputenv("TZ", timeZoneWithoutGreeting());
  selfPath = QString::fromLocal8Bit(realpath("/proc/self/exe", nullptr));
  for (char** variable = environ; *variable; ++variable)
    if (!QByteArray(*variable).startsWith("XDG_")) emptyHomeVariables.emplace_back(*variable);
  for (const char* variable : {"XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME"})
    emptyHomeVariables.push_back(QByteArray(variable) + "=" + (dir.path() + QStringLiteral("/empty/") + QString::fromLatin1(variable)).toLocal8Bit());
  for (QByteArray& variable : emptyHomeVariables) emptyHomeEnvironment.push_back(variable.data());
  emptyHomeEnvironment.push_back(nullptr);

  int appArgc = 1;
  QCoreApplication app(appArgc, argv);
  QCoreApplication::setOrganizationName(QStringLiteral("brimvale"));
  QCoreApplication::setApplicationName(QStringLiteral("starfan"));
  cachedPostsJsonBytes = cachePostsOnDisk();
  if (cachedPostsJsonBytes <= 0) {
    std::fprintf(stderr, "could not cache the posts\n");
    return 1;
  }

  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  if (results.runs > 0) {
    std::printf("\ncold start with %d cached posts, medians of %d runs each:\n", kCachedPosts, results.runs);
    std::printf("  start to the home tab's first frame: %.1f ms, bare window %.1f ms: ratio %.2f (target <= 2)\n",
                results.clientMs, results.bareMs, results.clientMs / results.bareMs);
    std::printf("  resident memory %.1f MiB, cached posts as compact JSON %.1f MiB: ratio %.2f (target <= 2)\n",
                results.clientRssMiB, results.postsJsonMiB, results.clientRssMiB / results.postsJsonMiB);
    std::printf("  the same client without cached posts: %.1f ms (%.2f x the bare window), %.1f MiB (bare window %.1f MiB)\n",
                results.emptyMs, results.emptyMs / results.bareMs, results.emptyRssMiB, results.bareRssMiB);
    std::printf("  so the cached posts cost %.1f ms and %.1f MiB: %.2f x their compact JSON\n",
                results.clientMs - results.emptyMs, results.clientRssMiB - results.emptyRssMiB,
                (results.clientRssMiB - results.emptyRssMiB) / results.postsJsonMiB);
  }
  return 0;
}

// A cold start of the client with 10,000 posts in the star posts list on disk, against a bare Qt
// Widgets program (bench/coldstart/ColdStartBareWindow: one window of the phone's size, one label,
// nothing else linked). Every child is a whole process, started the same way in the same run:
// offscreen at device scale 2, the same environment, the local hour moved off the launch greeting's
// hours so that no greeting plays. Each child notes its moments on the monotonic clock, on which the
// benchmark took the spawn time, and leaves at once; times are medians of kRuns runs.
//
// The client is bench/coldstart/ColdStartClient: the client's ApplicationMain, linked as the client
// is, with a probe. The five figures and their targets (docs/startup.md):
//   1. spawn to the first frame that draws the cached posts' rows (the home tab opened on the feed
//      that lists them), 10,000 cached posts: at most 2 x the bare window's spawn to its first frame;
//   2. the same with empty folders (the empty feed drawn): at most 1.5 x;
//   3. resident memory at that first frame, empty folders: at most 1.5 x the bare window's;
//   4. resident memory the 10,000 cached posts add (cached run minus empty run, each once the work
//      start-up leaves for after the first frame is done: the first frame shows only the head of
//      the cached list, and the rest is read then): at most 2 x the posts as compact JSON;
//   5. spawn until the feed, opened with a tap on its title right after the home tab's first frame,
//      has drawn its cached rows: at most 2.5 x the bare window's first frame.

#include "CoreLib/DomainBeans/Content/PostsListNetRespondBean.h"
#include "CoreLib/Models/Posts.h"
#include "CoreLib/Services/Caches/CacheManageSingleton.h"
#include "CoreLib/Services/Caches/CacheTagEnum.h"
#include "Platform/UI/DeviceProfile.h"
#include "bench/support/FanPostJson.h"
#include "bench/support/QuietLaunchTimeZone.h"
#include "bench/support/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMap>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

constexpr int kCachedPosts = 10000;
// Runs of each child, taking turns, so a drift of the shared machine reaches all alike.
constexpr int kRuns = 9;

qint64 monotonicNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

QString childFolder;
QTemporaryDir* home = nullptr;
qint64 cachedPostsJsonBytes = 0;

// The environment of a client whose folders are empty: no cached posts to read.
std::vector<QByteArray> emptyHomeVariables;
std::vector<char*> emptyHomeEnvironment;

// What a child reported: its moments as milliseconds after its spawn, other values as they are.
using Report = QMap<QByteArray, double>;

// Stands for the report file's path in a child's arguments.
const QByteArray kReportArgument = "REPORT";

// Runs a child to its end; an empty report when it did not finish its report.
Report runChild(const QString& program, QList<QByteArray> arguments, char** environment = environ) {
  const QByteArray report = (home->path() + QStringLiteral("/report")).toLocal8Bit();
  QFile::remove(QString::fromLocal8Bit(report));
  const QByteArray path = (childFolder + QLatin1Char('/') + program).toLocal8Bit();
  for (QByteArray& argument : arguments)
    if (argument == kReportArgument) argument = report;
  std::vector<char*> argv{const_cast<char*>(path.constData())};
  for (QByteArray& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  // The client's start-up log would bury the table; every child writes to nothing alike.
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const qint64 spawnNs = monotonicNs();
  const int spawned = posix_spawn(&pid, path.constData(), &quiet, nullptr, argv.data(), environment);
  posix_spawn_file_actions_destroy(&quiet);
  if (spawned != 0) return {};
  int status = 0;
  waitpid(pid, &status, 0);
  QFile file(QString::fromLocal8Bit(report));
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !file.open(QIODevice::ReadOnly)) return {};
  Report values;
  for (const QByteArray& line : file.readAll().split('\n')) {
    const QList<QByteArray> parts = line.split(' ');
    if (parts.size() != 2) continue;
    const qint64 value = parts[1].toLongLong();
    values.insert(parts[0], parts[0].endsWith("_ns") ? double(value - spawnNs) / 1e6 : double(value));
  }
  return values;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

// The medians of the last run, for the summary that main prints.
struct Results {
  int runs = 0;
  double bareMs = 0, bareRssMiB = 0;
  // The cached run's memory is taken once start-up has settled, as the empty run's settled one.
  double cachedMs = 0, cachedSettledRssMiB = 0;
  double emptyMs = 0, emptyRssMiB = 0, emptySettledRssMiB = 0;
  double openedFeedMs = 0, openedHomeMs = 0;
  double postsJsonMiB = 0;
} results;

// All children in turn; the counters carry the medians.
void BM_ColdStartAgainstBareWindow(benchmark::State& state) {
  const QSize screen = DeviceProfile::current().screenSize();
  const QByteArray width = QByteArray::number(screen.width()), height = QByteArray::number(screen.height());
  std::vector<double> bareMs, bareRss, cachedMs, cachedSettledRss, emptyMs, emptyRss, emptySettledRss, feedMs, homeMs;
  for (auto _ : state) {
    for (int i = 0; i < kRuns; ++i) {
      const Report bare = runChild(QStringLiteral("ColdStartBareWindow"), {kReportArgument, width, height});
      const Report cached = runChild(QStringLiteral("ColdStartClient"), {"--first-frame", kReportArgument});
      const Report empty = runChild(QStringLiteral("ColdStartClient"), {"--first-frame", kReportArgument}, emptyHomeEnvironment.data());
      const Report opened = runChild(QStringLiteral("ColdStartClient"), {"--open-feed", kReportArgument});
      if (!bare.contains("first_frame_ns") || !cached.contains("first_frame_ns") || !empty.contains("first_frame_ns") ||
          !opened.contains("feed_rows_ns")) {
        state.SkipWithError("a child did not reach its frame");
        return;
      }
      // The first frames draw cached rows (the head of the list), and the feed lists all of them
      // once the rest is read.
      if (cached.value("rows") <= 0 || cached.value("settled_rows") != kCachedPosts || opened.value("rows") <= 0 ||
          empty.value("rows") != 0 || empty.value("settled_rows") != 0) {
        state.SkipWithError("the feed did not list the cached posts (or listed posts from empty folders)");
        return;
      }
      bareMs.push_back(bare["first_frame_ns"]);
      bareRss.push_back(bare["rss_kb"] / 1024);
      cachedMs.push_back(cached["first_frame_ns"]);
      cachedSettledRss.push_back(cached["settled_rss_kb"] / 1024);
      emptyMs.push_back(empty["first_frame_ns"]);
      emptyRss.push_back(empty["rss_kb"] / 1024);
      emptySettledRss.push_back(empty["settled_rss_kb"] / 1024);
      feedMs.push_back(opened["feed_rows_ns"]);
      homeMs.push_back(opened["home_frame_ns"]);
    }
  }
  results = {int(bareMs.size()),  median(bareMs),          median(bareRss), median(cachedMs),
             median(cachedSettledRss), median(emptyMs),         median(emptyRss), median(emptySettledRss),
             median(feedMs),      median(homeMs),          double(cachedPostsJsonBytes) / (1 << 20)};
  state.counters["bare_window_ms"] = results.bareMs;
  state.counters["cached_first_frame_ms"] = results.cachedMs;
  state.counters["empty_first_frame_ms"] = results.emptyMs;
  state.counters["opened_feed_rows_ms"] = results.openedFeedMs;
  state.counters["bare_window_rss_MiB"] = results.bareRssMiB;
  state.counters["empty_rss_MiB"] = results.emptyRssMiB;
  state.counters["cached_settled_rss_MiB"] = results.cachedSettledRssMiB;
  state.counters["empty_settled_rss_MiB"] = results.emptySettledRssMiB;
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

}  // namespace

int main(int argc, char** argv) {
  // A fresh home for the client's folders, the same environment for every child.
  QTemporaryDir dir;
  home = &dir;
  for (const char* variable : {"XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME"})
    qputenv(variable, (dir.path() + QLatin1Char('/') + QString::fromLatin1(variable)).toLocal8Bit());
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("QT_SCALE_FACTOR", "2");
  qputenv("TZ", timeZoneWithoutGreeting());
  // The children are built beside the benchmark.
  char* self = realpath("/proc/self/exe", nullptr);
  childFolder = QFileInfo(QString::fromLocal8Bit(self)).absolutePath();
  std::free(self);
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
    const Results& r = results;
    const auto verdict = [](double ratio, double target) { return ratio <= target ? "met" : "MISSED"; };
    const double cachedRatio = r.cachedMs / r.bareMs, emptyRatio = r.emptyMs / r.bareMs;
    const double rssRatio = r.emptyRssMiB / r.bareRssMiB;
    const double postsMiB = r.cachedSettledRssMiB - r.emptySettledRssMiB, postsRatio = postsMiB / r.postsJsonMiB;
    const double feedRatio = r.openedFeedMs / r.bareMs;
    std::printf("\ncold start, medians of %d runs each; the bare window: first frame %.1f ms after spawn, %.1f MiB resident\n",
                r.runs, r.bareMs, r.bareRssMiB);
    std::printf("  1. first frame with the %d cached posts' rows: %.1f ms = %.2f x the bare window (target <= 2: %s)\n",
                kCachedPosts, r.cachedMs, cachedRatio, verdict(cachedRatio, 2));
    std::printf("  2. first frame with empty folders: %.1f ms = %.2f x (target <= 1.5: %s)\n", r.emptyMs, emptyRatio,
                verdict(emptyRatio, 1.5));
    std::printf("  3. resident memory at that frame, empty folders: %.1f MiB = %.2f x the bare window's (target <= 1.5: %s)\n",
                r.emptyRssMiB, rssRatio, verdict(rssRatio, 1.5));
    std::printf("  4. memory the cached posts add, start-up settled: %.1f - %.1f = %.1f MiB, "
                "posts as compact JSON %.1f MiB: %.2f x (target <= 2: %s)\n",
                r.cachedSettledRssMiB, r.emptySettledRssMiB, postsMiB, r.postsJsonMiB, postsRatio,
                verdict(postsRatio, 2));
    std::printf("  5. feed opened right after the home tab's first frame (%.1f ms) has drawn its cached rows: %.1f ms = %.2f x (target <= 2.5: %s)\n",
                r.openedHomeMs, r.openedFeedMs, feedRatio, verdict(feedRatio, 2.5));
  }
  return 0;
}

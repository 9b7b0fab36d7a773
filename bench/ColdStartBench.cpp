// A cold start of the client with 10,000 posts in the star posts list on disk, against a bare Qt
// Widgets program (bench/coldstart/ColdStartBareWindow: one window of the phone's size, one label,
// nothing else linked). Every child is a whole process, started the same way in the same run:
// offscreen at device scale 2, the same environment, the local hour moved off the launch greeting's
// hours so that no greeting plays. Each child notes its moments on the monotonic clock, on which the
// benchmark took the spawn time, and leaves at once; times and memory are medians of kRuns runs.
//
// The client is bench/coldstart/ColdStartClient: the client's ApplicationMain, linked as the client
// is, with a probe. The client's first frame draws the feed under the launch picture, which then
// fades out over 0.4 s: the rows are seen as they are only in the first frame after it has gone,
// and that frame is the one the start is judged by; the first frame under the picture is printed
// beside it. The targets (docs/startup.md):
//   - spawn to the first frame that shows the cached posts' rows with the launch picture gone (the
//     home tab opened on the feed that lists them), 10,000 cached posts: at most 2 x the bare
//     window's spawn to its first frame;
//   - the same with empty folders (the empty feed shown), each run in a new empty folder, a first
//     launch: at most 1.5 x;
//   - resident memory at that frame, and once start-up has settled (the work it leaves for after
//     the first frame run when the client runs it, the screens given time to take it), empty
//     folders: each at most 1.5 x the bare window's at the same moments;
//   - resident memory the 10,000 cached posts add, start-up settled (cached run minus the empty
//     folders launched a second time, both later launches without the first one's welcome guide):
//     at most 2 x the posts as compact JSON;
//   - spawn until the feed, opened with a tap on its title right after the home tab's first frame,
//     has drawn its cached rows with the launch picture gone: at most 2.5 x the bare window's first
//     frame.
// A target missed, or a figure not measured, makes the run exit non-zero.

#include "CoreLib/DomainBeans/Content/PostsListNetRespondBean.h"
#include "CoreLib/Models/Posts.h"
#include "CoreLib/Services/Caches/CacheManageSingleton.h"
#include "CoreLib/Services/Caches/CacheTagEnum.h"
#include "Platform/UI/DeviceProfile.h"
#include "bench/support/FanPostJson.h"
#include "bench/support/Median.h"
#include "bench/support/QuietLaunchTimeZone.h"
#include "bench/support/RatioReporter.h"
#include "bench/support/Verdicts.h"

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
#include <string>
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

// The environment of every child but for its XDG folders, which hold what the client keeps.
std::vector<QByteArray> variablesButXdg;
const char* const kXdgVariables[] = {"XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME"};

// An environment whose XDG folders lie in `folder`, which does not exist yet: a first launch.
class EmptyHomeEnvironment {
 public:
  explicit EmptyHomeEnvironment(const QString& folder) : variables_(variablesButXdg) {
    for (const char* variable : kXdgVariables)
      variables_.push_back(QByteArray(variable) + "=" + (folder + QLatin1Char('/') + QString::fromLatin1(variable)).toLocal8Bit());
    for (QByteArray& variable : variables_) pointers_.push_back(variable.data());
    pointers_.push_back(nullptr);
  }
  char** data() { return pointers_.data(); }

 private:
  std::vector<QByteArray> variables_;
  std::vector<char*> pointers_;
};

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

// The medians of the last run, for the verdicts that main prints.
struct Results {
  int runs = 0;
  double bareMs = 0, bareRssMiB = 0, bareSettledRssMiB = 0;
  // The first frame, drawn under the launch picture, and the first with the launch picture gone.
  double cachedFirstMs = 0, cachedVisibleMs = 0, cachedSettledRssMiB = 0;
  double emptyFirstMs = 0, emptyVisibleMs = 0, emptyFirstRssMiB = 0, emptyVisibleRssMiB = 0, emptySettledRssMiB = 0;
  // The second launch over an empty start's folders: a later launch, as the cached ones are, without the posts.
  double emptyAgainSettledRssMiB = 0;
  double openedFeedMs = 0, openedHomeMs = 0;
  double postsJsonMiB = 0;
} results;
// Why the children's figures could not be measured, if they could not.
std::string notMeasuredBecause;

// Whether a child got as far as noting `moment`.
bool reached(const Report& report, const char* moment) { return report.contains(moment); }

// The rows a child's feed listed at each moment, for the reason of a run given up.
std::string rowsOf(const char* child, const Report& report) {
  std::string rows = std::string(" ") + child + ":";
  for (const char* moment : {"rows", "visible_rows", "settled_rows"})
    if (report.contains(moment)) rows += " " + std::string(moment) + " " + std::to_string(qint64(report.value(moment)));
  return rows;
}

// All children in turn; the counters carry the medians.
void BM_ColdStartAgainstBareWindow(benchmark::State& state) {
  const QSize screen = DeviceProfile::current().screenSize();
  const QByteArray width = QByteArray::number(screen.width()), height = QByteArray::number(screen.height());
  // The cached runs are later launches over the folders the posts were cached in: one launch first
  // does what only the first launch does there (the area database copied, the encrypted store made).
  if (!reached(runChild(QStringLiteral("ColdStartClient"), {"--first-frame", kReportArgument}), "settled_rss_kb")) {
    notMeasuredBecause = "the client's first launch over the cached posts did not settle";
    state.SkipWithError(notMeasuredBecause.c_str());
    return;
  }
  std::vector<double> bareMs, bareRss, bareSettledRss, cachedFirstMs, cachedVisibleMs, cachedSettledRss, emptyFirstMs,
      emptyVisibleMs, emptyFirstRss, emptyVisibleRss, emptySettledRss, emptyAgainSettledRss, feedMs, homeMs;
  int emptyLaunches = 0;
  for (auto _ : state) {
    for (int i = 0; i < kRuns; ++i) {
      EmptyHomeEnvironment emptyHome(home->path() + QStringLiteral("/empty-%1").arg(++emptyLaunches));
      const Report bare = runChild(QStringLiteral("ColdStartBareWindow"), {kReportArgument, width, height});
      const Report cached = runChild(QStringLiteral("ColdStartClient"), {"--first-frame", kReportArgument});
      const Report empty = runChild(QStringLiteral("ColdStartClient"), {"--first-frame", kReportArgument}, emptyHome.data());
      const Report emptyAgain = runChild(QStringLiteral("ColdStartClient"), {"--first-frame", kReportArgument}, emptyHome.data());
      const Report opened = runChild(QStringLiteral("ColdStartClient"), {"--open-feed", kReportArgument});
      if (!reached(bare, "settled_rss_kb") || !reached(cached, "settled_rss_kb") || !reached(empty, "settled_rss_kb") ||
          !reached(emptyAgain, "settled_rss_kb") ||
          !reached(opened, "feed_rows_ns")) {
        notMeasuredBecause = "a child did not reach its frame or did not settle";
        state.SkipWithError(notMeasuredBecause.c_str());
        return;
      }
      // The first frames draw cached rows (the head of the list), and the feed lists all of them
      // once the rest is read.
      if (cached.value("rows") <= 0 || cached.value("visible_rows") <= 0 || cached.value("settled_rows") != kCachedPosts ||
          opened.value("rows") <= 0 || empty.value("rows") != 0 || empty.value("visible_rows") != 0 ||
          empty.value("settled_rows") != 0 || emptyAgain.value("settled_rows") != 0) {
        notMeasuredBecause = "the feed did not list the cached posts (or listed posts from empty folders);" +
                             rowsOf("cached", cached) + rowsOf("empty", empty) + rowsOf("opened", opened);
        state.SkipWithError(notMeasuredBecause.c_str());
        return;
      }
      bareMs.push_back(bare["first_frame_ns"]);
      bareRss.push_back(bare["rss_kb"] / 1024);
      bareSettledRss.push_back(bare["settled_rss_kb"] / 1024);
      cachedFirstMs.push_back(cached["first_frame_ns"]);
      cachedVisibleMs.push_back(cached["visible_frame_ns"]);
      cachedSettledRss.push_back(cached["settled_rss_kb"] / 1024);
      emptyFirstMs.push_back(empty["first_frame_ns"]);
      emptyVisibleMs.push_back(empty["visible_frame_ns"]);
      emptyFirstRss.push_back(empty["rss_kb"] / 1024);
      emptyVisibleRss.push_back(empty["visible_rss_kb"] / 1024);
      emptySettledRss.push_back(empty["settled_rss_kb"] / 1024);
      emptyAgainSettledRss.push_back(emptyAgain["settled_rss_kb"] / 1024);
      feedMs.push_back(opened["feed_rows_ns"]);
      homeMs.push_back(opened["home_frame_ns"]);
    }
  }
  Results& r = results;
  r.runs = int(bareMs.size());
  r.bareMs = median(bareMs);
  r.bareRssMiB = median(bareRss);
  r.bareSettledRssMiB = median(bareSettledRss);
  r.cachedFirstMs = median(cachedFirstMs);
  r.cachedVisibleMs = median(cachedVisibleMs);
  r.cachedSettledRssMiB = median(cachedSettledRss);
  r.emptyFirstMs = median(emptyFirstMs);
  r.emptyVisibleMs = median(emptyVisibleMs);
  r.emptyFirstRssMiB = median(emptyFirstRss);
  r.emptyVisibleRssMiB = median(emptyVisibleRss);
  r.emptySettledRssMiB = median(emptySettledRss);
  r.emptyAgainSettledRssMiB = median(emptyAgainSettledRss);
  r.openedFeedMs = median(feedMs);
  r.openedHomeMs = median(homeMs);
  r.postsJsonMiB = double(cachedPostsJsonBytes) / (1 << 20);
  state.counters["bare_window_ms"] = r.bareMs;
  state.counters["cached_visible_ms"] = r.cachedVisibleMs;
  state.counters["empty_visible_ms"] = r.emptyVisibleMs;
  state.counters["opened_feed_rows_ms"] = r.openedFeedMs;
  state.counters["bare_window_rss_MiB"] = r.bareRssMiB;
  state.counters["empty_visible_rss_MiB"] = r.emptyVisibleRssMiB;
  state.counters["empty_settled_rss_MiB"] = r.emptySettledRssMiB;
  state.counters["cached_settled_rss_MiB"] = r.cachedSettledRssMiB;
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

// One verdict per target, and the figures under the launch picture beside them.
void judge(Verdicts& verdicts) {
  const char* const kFigures[] = {
      "A. rows visible, 10,000 cached posts (spawn to frame)",
      "B. rows visible, empty folders (spawn to frame)",
      "C. memory at the rows-visible frame, empty folders",
      "D. memory once start-up settled, empty folders",
      "E. memory the cached posts add, settled, per their compact JSON",
      "F. feed opened right after the home tab's first frame (spawn to its rows visible, the launch picture gone)",
  };
  const Results& r = results;
  if (r.runs == 0) {
    for (const char* figure : kFigures)
      verdicts.notMeasured(figure, notMeasuredBecause.empty() ? "no run" : notMeasuredBecause);
    return;
  }
  // Both later launches: the first launch's welcome guide is in neither.
  const double postsMiB = r.cachedSettledRssMiB - r.emptyAgainSettledRssMiB;
  std::printf("\ncold start, medians of %d runs each; the bare window: first frame %.1f ms after spawn, %.1f MiB resident, "
              "%.1f MiB settled\n",
              r.runs, r.bareMs, r.bareRssMiB, r.bareSettledRssMiB);
  std::printf("  10,000 cached posts: first frame under the launch picture %.1f ms (%.2f x), rows visible %.1f ms, "
              "%.1f MiB settled\n",
              r.cachedFirstMs, r.cachedFirstMs / r.bareMs, r.cachedVisibleMs, r.cachedSettledRssMiB);
  std::printf("  empty folders: first frame under the launch picture %.1f ms (%.2f x, %.1f MiB = %.2f x), "
              "rows visible %.1f ms, %.1f MiB then, %.1f MiB settled (launched again: %.1f MiB settled)\n",
              r.emptyFirstMs, r.emptyFirstMs / r.bareMs, r.emptyFirstRssMiB, r.emptyFirstRssMiB / r.bareRssMiB,
              r.emptyVisibleMs, r.emptyVisibleRssMiB, r.emptySettledRssMiB, r.emptyAgainSettledRssMiB);
  std::printf("  the cached posts add %.1f MiB settled (over the empty folders launched again), their compact JSON is %.1f MiB; the feed opened after the home tab's "
              "first frame (%.1f ms) drew its rows with the launch picture gone at %.1f ms\n",
              postsMiB, r.postsJsonMiB, r.openedHomeMs, r.openedFeedMs);
  verdicts.atMost(kFigures[0], Verdicts::ratio(r.cachedVisibleMs, r.bareMs), 2);
  verdicts.atMost(kFigures[1], Verdicts::ratio(r.emptyVisibleMs, r.bareMs), 1.5);
  verdicts.atMost(kFigures[2], Verdicts::ratio(r.emptyVisibleRssMiB, r.bareRssMiB), 1.5);
  verdicts.atMost(kFigures[3], Verdicts::ratio(r.emptySettledRssMiB, r.bareSettledRssMiB), 1.5);
  verdicts.atMost(kFigures[4], Verdicts::ratio(postsMiB, r.postsJsonMiB), 2);
  verdicts.atMost(kFigures[5], Verdicts::ratio(r.openedFeedMs, r.bareMs), 2.5);
}

}  // namespace

int main(int argc, char** argv) {
  // A fresh home for the client's folders, the same environment for every child.
  QTemporaryDir dir;
  home = &dir;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("QT_SCALE_FACTOR", "2");
  qputenv("TZ", timeZoneWithoutGreeting());
  for (const char* variable : kXdgVariables)
    qputenv(variable, (dir.path() + QLatin1Char('/') + QString::fromLatin1(variable)).toLocal8Bit());
  for (char** variable = environ; *variable; ++variable) {
    const QByteArray name = QByteArray(*variable).split('=').value(0);
    if (std::none_of(std::begin(kXdgVariables), std::end(kXdgVariables), [&name](const char* xdg) { return name == xdg; }))
      variablesButXdg.emplace_back(*variable);
  }
  // The children are built beside the benchmark.
  char* self = realpath("/proc/self/exe", nullptr);
  childFolder = QFileInfo(QString::fromLocal8Bit(self)).absolutePath();
  std::free(self);

  Verdicts verdicts("ColdStartBench");
  int appArgc = 1;
  QCoreApplication app(appArgc, argv);
  QCoreApplication::setOrganizationName(QStringLiteral("brimvale"));
  QCoreApplication::setApplicationName(QStringLiteral("starfan"));
  cachedPostsJsonBytes = cachePostsOnDisk();
  if (cachedPostsJsonBytes <= 0) {
    notMeasuredBecause = "the posts could not be cached";
    judge(verdicts);
    return verdicts.exitCode();
  }

  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  judge(verdicts);
  return verdicts.exitCode();
}

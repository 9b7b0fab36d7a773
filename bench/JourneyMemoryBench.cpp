// Resident memory while a new user's journey through the running client (offscreen, device scale 2)
// runs ten times in one process: the resident size after the tenth run against that after the first
// (goal: at most 1.2). Each run registers a user of its own, goes every step and logs out; the client
// is taken down between runs, as a relaunch within one process would.
//
// The sample server keeps every user, post, upload and comment a run adds, so it runs as a process
// of its own (this executable again, with --journey-server): what is measured is the client alone.
// The child reads one command a line on its standard input, "coins <phone>", gives that user the
// coins of the days before and answers "ok"; its log lines (the SMS codes) come on its standard
// error and are passed on to the journey here.
#include "bench/support/RatioReporter.h"
#include "support/NewUserJourney/NewUserJourney.h"
#include "support/RunningClient/RunningClient.h"
#include "support/ScopedEngineSeams/ScopedEngineSeams.h"

#include "Platform/UI/Font.h"
#include "SampleServer/SampleServer.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <ctime>
#include <iostream>
#include <string>
#include <vector>

#include <malloc.h>
#include <unistd.h>

namespace {

// Ten runs, unless JOURNEY_RUNS says otherwise (fewer make a profiler's recording quicker).
int gJourneyRuns = 10;

std::vector<double> gResidentMiB;  // after each run
// The heap's blocks in use after each run: growth here is memory still held; growth of the resident
// size beyond it is the allocator's free pages not given back.
std::vector<double> gHeapInUseMiB;
// What the allocator holds from the system after each run, in use or free.
std::vector<double> gHeapHeldMiB;
// The anonymous part of the resident size after each run (the rest is pages of mapped files: code,
// fonts, data read through a mapping).
std::vector<double> gAnonymousMiB;
int gFailedSteps = 0;

double anonymousMiB() {
  QFile rollup(QStringLiteral("/proc/self/smaps_rollup"));
  if (!rollup.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : rollup.readAll().split('\n'))
    if (line.startsWith("Anonymous:")) return line.mid(10).trimmed().split(' ').value(0).toDouble() / 1024.0;
  return 0;
}

double residentMiB() {
  QFile statm(QStringLiteral("/proc/self/statm"));
  if (!statm.open(QIODevice::ReadOnly)) return 0;
  const QList<QByteArray> fields = statm.readAll().split(' ');
  return fields.size() > 1 ? fields.at(1).toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0;
}

constexpr int kPastDaysCoins = 100;
constexpr int kPastDaysLevel = 1;
constexpr int kServerAnswerMs = 10000;

// The child: serves until its standard input ends.
int serveJourney() {
  SampleServerLog::setSink([](const QString& text) {
    std::fprintf(stderr, "%s\n", text.toUtf8().constData());
    std::fflush(stderr);
  });
  SampleServer server;
  if (!server.start(0)) {
    std::fprintf(stderr, "the sample server did not start: %s\n", qPrintable(server.lastError()));
    return 2;
  }
  std::printf("%d\n", server.port());
  std::fflush(stdout);
  const auto earnCoins = NewUserJourney::pastDaysOnServer(server, kPastDaysCoins, kPastDaysLevel);
  for (std::string line; std::getline(std::cin, line);) {
    const QString command = QString::fromStdString(line);
    if (command.startsWith(QStringLiteral("coins "))) earnCoins(command.mid(6).trimmed());
    std::printf("ok\n");
    std::fflush(stdout);
  }
  server.stop();
  return 0;
}

// The parent's side of the child server.
class JourneyServer {
 public:
  bool start() {
    process_.setProgram(QCoreApplication::applicationFilePath());
    process_.setArguments({QStringLiteral("--journey-server")});
    QObject::connect(&process_, &QProcess::readyReadStandardError, [this] {
      errors_ += process_.readAllStandardError();
      for (qsizetype end; (end = errors_.indexOf('\n')) >= 0; errors_.remove(0, end + 1))
        SampleServerLog::line(QString::fromUtf8(errors_.left(end)));
    });
    process_.start();
    if (!process_.waitForStarted(kServerAnswerMs)) return false;
    const QByteArray port = readLine();
    bool ok = false;
    port_ = port.trimmed().toInt(&ok);
    return ok && port_ > 0;
  }
  QString baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(port_); }
  // Blocks until the child has given the coins, so the step that spends them finds them.
  void earnCoins(const QString& phone) {
    process_.write(QStringLiteral("coins %1\n").arg(phone).toUtf8());
    if (readLine().trimmed() != "ok") std::fprintf(stderr, "the sample server gave no coins to %s\n", qPrintable(phone));
  }
  void stop() {
    process_.closeWriteChannel();
    if (!process_.waitForFinished(kServerAnswerMs)) process_.kill();
    process_.waitForFinished(kServerAnswerMs);
  }

 private:
  QByteArray readLine() {
    while (!process_.canReadLine())
      if (!process_.waitForReadyRead(kServerAnswerMs)) return {};
    return process_.readLine();
  }

  QProcess process_;
  int port_ = 0;
  QByteArray errors_;
};

JourneyServer* gServer = nullptr;

void BM_NewUserJourney(benchmark::State& state) {
  for (auto _ : state) {
    const int run = int(gResidentMiB.size());
    {
      RunningClient client;
      NewUserJourney journey(client, QStringLiteral("1390000%1").arg(2000 + run, 4, 10, QLatin1Char('0')),
                             [](const QString& phone) { gServer->earnCoins(phone); });
      for (int i = 0; i < int(NewUserJourney::steps().size()); ++i) {
        const NewUserJourney::StepResult result = journey.runStep(i);
        if (result.outcome != NewUserJourney::Outcome::Done) {
          ++gFailedSteps;
          std::fprintf(stderr, "run %d, %s: %s %s\n", run + 1, qPrintable(NewUserJourney::steps().at(size_t(i)).name),
                       qPrintable(NewUserJourney::outcomeName(result.outcome)), qPrintable(result.message));
        }
      }
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    malloc_trim(0);
    gResidentMiB.push_back(residentMiB());
    const struct mallinfo2 heap = mallinfo2();
    gHeapInUseMiB.push_back(double(heap.uordblks + heap.hblkhd) / (1024.0 * 1024.0));
    gHeapHeldMiB.push_back(double(heap.arena + heap.hblkhd) / (1024.0 * 1024.0));
    gAnonymousMiB.push_back(anonymousMiB());
    state.counters["rss_MiB"] = gResidentMiB.back();
    state.counters["heap_MiB"] = gHeapInUseMiB.back();
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "--journey-server") {
    QCoreApplication app(argc, argv);
    return serveJourney();
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR")) qputenv("QT_SCALE_FACTOR", "2");
  qputenv("TZ", "Asia/Shanghai");
  tzset();
  qputenv("QT_MEDIA_BACKEND", "gstreamer");
  // The app's folders in a fresh home, so every run of the benchmark starts as a first install.
  QTemporaryDir home;
  if (!home.isValid()) return 2;
  for (const char* folder : {"XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_PICTURES_DIR"})
    qputenv(folder, QDir(home.path()).filePath(QString::fromLatin1(folder).toLower()).toUtf8());
  qputenv("HOME", home.path().toUtf8());
  QApplication app(argc, argv);
  QApplication::setOrganizationName(QStringLiteral("brimvale"));
  QApplication::setApplicationName(QStringLiteral("starfan"));
  QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
  Font::installApplicationFont();

  JourneyServer server;
  if (!server.start()) {
    std::fprintf(stderr, "the sample server's process did not start\n");
    return 2;
  }
  gServer = &server;
  int status = 0;
  {
    ScopedEngineSeams seams;
    seams.useServerBaseUrl(server.baseUrl());
    if (const int runs = qEnvironmentVariableIntValue("JOURNEY_RUNS"); runs > 0) gJourneyRuns = runs;
    benchmark::RegisterBenchmark("BM_NewUserJourney", BM_NewUserJourney)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(gJourneyRuns);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (gResidentMiB.size() == size_t(gJourneyRuns) && gResidentMiB.front() > 0) {
      const double ratio = gResidentMiB.back() / gResidentMiB.front();
      std::printf("resident memory after run 1: %.1f MiB, after run %d: %.1f MiB\n", gResidentMiB.front(), gJourneyRuns,
                  gResidentMiB.back());
      std::printf("run %d / run 1 = %.3f (goal <= 1.2)%s\n", gJourneyRuns, ratio, ratio <= 1.2 ? "" : "  MISSED");
      std::printf("after each run (MiB):");
      for (double mib : gResidentMiB) std::printf(" %.1f", mib);
      std::printf("\nof which anonymous (MiB):");
      for (double mib : gAnonymousMiB) std::printf(" %.1f", mib);
      std::printf("\nheap in use after each run (MiB):");
      for (double mib : gHeapInUseMiB) std::printf(" %.1f", mib);
      std::printf("\nheap held from the system after each run (MiB):");
      for (double mib : gHeapHeldMiB) std::printf(" %.1f", mib);
      std::printf("\n");
    } else {
      std::printf("the journey ran %zu times, not %d\n", gResidentMiB.size(), gJourneyRuns);
      status = 1;
    }
    if (gFailedSteps > 0) {
      std::printf("%d steps did not end done; the figures are of an incomplete journey\n", gFailedSteps);
      status = 1;
    }
  }
  server.stop();
  return status;
}

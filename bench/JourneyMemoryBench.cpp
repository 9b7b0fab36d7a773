// Resident memory while a new user's journey through the running client (offscreen, device scale 2,
// against the sample server in this process) runs ten times in one process: the resident size after
// the tenth run against that after the first (goal: at most 1.2). Each run registers a user of its
// own, goes every step and logs out; the client is taken down between runs, as a relaunch within
// one process would.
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
#include <QTemporaryDir>

#include <cstdio>
#include <ctime>
#include <vector>

#include <malloc.h>
#include <unistd.h>

namespace {

constexpr int kJourneyRuns = 10;

std::vector<double> gResidentMiB;  // after each run
int gFailedSteps = 0;

double residentMiB() {
  QFile statm(QStringLiteral("/proc/self/statm"));
  if (!statm.open(QIODevice::ReadOnly)) return 0;
  const QList<QByteArray> fields = statm.readAll().split(' ');
  return fields.size() > 1 ? fields.at(1).toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0;
}

SampleServer* gServer = nullptr;

void BM_NewUserJourney(benchmark::State& state) {
  for (auto _ : state) {
    const int run = int(gResidentMiB.size());
    {
      RunningClient client;
      NewUserJourney journey(client, QStringLiteral("1390000%1").arg(2000 + run, 4, 10, QLatin1Char('0')),
                             NewUserJourney::pastDaysOnServer(*gServer, 100, 1));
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
    state.counters["rss_MiB"] = gResidentMiB.back();
  }
}
BENCHMARK(BM_NewUserJourney)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(kJourneyRuns);

}  // namespace

int main(int argc, char** argv) {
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

  SampleServer server;
  if (!server.start(0)) {
    std::fprintf(stderr, "the sample server did not start: %s\n", qPrintable(server.lastError()));
    return 2;
  }
  gServer = &server;
  int status = 0;
  {
    ScopedEngineSeams seams;
    seams.useServerBaseUrl(server.baseUrl());
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (gResidentMiB.size() == size_t(kJourneyRuns) && gResidentMiB.front() > 0) {
      const double ratio = gResidentMiB.back() / gResidentMiB.front();
      std::printf("resident memory after run 1: %.1f MiB, after run %d: %.1f MiB\n", gResidentMiB.front(), kJourneyRuns,
                  gResidentMiB.back());
      std::printf("run %d / run 1 = %.3f (goal <= 1.2)%s\n", kJourneyRuns, ratio, ratio <= 1.2 ? "" : "  MISSED");
      std::printf("after each run (MiB):");
      for (double mib : gResidentMiB) std::printf(" %.1f", mib);
      std::printf("\n");
    } else {
      std::printf("the journey ran %zu times, not %d\n", gResidentMiB.size(), kJourneyRuns);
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

// Memory while a new user's journey through the running client (offscreen, device scale 2) runs ten
// times in one process, measured at the end of each journey with the client still up (before it is
// taken down): the tenth against the first, and the peak so far after the tenth against the peak
// after the first (goal: at most 1.2 each). Each run registers a user of its own, goes every step and
// logs out; the client is taken down between runs, as a relaunch within one process would.
//
// The client runs on its real back ends where the journey opens them: the news page in the browser
// (Chromium, whose renderer, GPU and zygote processes are the client's children and are counted with
// it), and the voice post on the media library, recording from a sound server of the benchmark's own
// (a private PulseAudio with a silent source: this machine has no microphone). Two figures each:
// the client's own process (resident size, and VmHWM for its peak), and the client with its browser's
// processes (its resident size and their anonymous memory: ProcessTreeMemory::treeMiB; its peak
// sampled four times a second through the whole run).
//
// The sample server keeps every user, post, upload and comment a run adds, so it runs as a process
// of its own (this executable again, with --journey-server): what is measured is the client alone.
// The child reads one command a line on its standard input: "coins <phone>" gives that user the
// coins of the days before and is answered "ok"; "holdings <user id>" is answered with the coins and
// flowers the user's record holds, "<coins> <flowers>" (how the journey knows its exchange was made).
// Its log lines (the SMS codes) come on its standard error and are passed on to the journey here.
#include "bench/support/ClientHeap.h"
#include "bench/support/OffscreenAtScale2.h"
#include "bench/support/ProcessTreeMemory.h"
#include "bench/support/RatioReporter.h"
#include "bench/support/Verdicts.h"
#include "support/NewUserJourney/NewUserJourney.h"
#include "support/NullSourceSoundServer/NullSourceSoundServer.h"
#include "support/RunningClient/RunningClient.h"
#include "support/ScopedEngineSeams/ScopedEngineSeams.h"

#include "Platform/UI/Font.h"
#include "Platform/Web/WebEngineSetup.h"
#include "SampleServer/SampleServer.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <ctime>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <malloc.h>
#include <unistd.h>

namespace {

// Ten runs, unless JOURNEY_RUNS says otherwise (fewer make a profiler's recording quicker).
int gJourneyRuns = 10;

// What is measured at the end of each run, with the client still up.
struct RunFigures {
  double residentMiB = 0;      // the client's process
  double peakResidentMiB = 0;  // its VmHWM: the most it was resident so far
  double treeMiB = 0;          // with its browser's processes' own memory
  double treePeakMiB = 0;      // the most the sampler saw of that so far
  int treeProcesses = 0;
  double anonymousMiB = 0;  // the anonymous part of the resident size (the rest is mapped files)
  // The heap's blocks in use: growth here is memory the client still holds; growth of the resident
  // size beyond it is the allocator's free pages not given back.
  double heapInUseMiB = 0;
  // What the allocator holds from the system, in use or free.
  double heapHeldMiB = 0;
};
std::vector<RunFigures> gRuns;
int gFailedSteps = 0;

using ProcessTreeMemory::statusMiB;

double anonymousMiB() { return double(ProcessTreeMemory::fieldKiB("/proc/self/smaps_rollup", "Anonymous:")) / 1024.0; }

// Samples the client's process tree four times a second from its own thread and keeps the most it
// saw. The processes left out are the benchmark's own server and sound daemon.
class TreePeakSampler {
 public:
  TreePeakSampler(pid_t server, pid_t sound) : server_(server), sound_(sound), thread_([this] { run(); }) {}
  ~TreePeakSampler() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
  }
  // The most seen so far, this moment's figure included.
  double peakMiB() {
    sample();
    return peakMiB_.load();
  }
  double nowMiB(int* processesOUT) { return ProcessTreeMemory::treeMiB({server_, sound_}, processesOUT); }

 private:
  void sample() {
    const double now = nowMiB(nullptr);
    for (double seen = peakMiB_.load(); now > seen && !peakMiB_.compare_exchange_weak(seen, now);) {
    }
  }
  void run() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!stopping_) {
      lock.unlock();
      sample();
      lock.lock();
      wake_.wait_for(lock, std::chrono::milliseconds(250), [this] { return stopping_; });
    }
  }

  const pid_t server_;
  const pid_t sound_;
  std::atomic<double> peakMiB_{0};
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::thread thread_;
};
TreePeakSampler* gSampler = nullptr;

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
  const NewUserJourney::OnServer records = NewUserJourney::onSampleServer(server, kPastDaysCoins, kPastDaysLevel);
  for (std::string line; std::getline(std::cin, line);) {
    const QString command = QString::fromStdString(line);
    if (command.startsWith(QStringLiteral("holdings "))) {
      const UserHoldings held = records.holdings(command.mid(9).trimmed());
      std::printf("%lld %lld\n", static_cast<long long>(held.coins), static_cast<long long>(held.flowers));
    } else {
      if (command.startsWith(QStringLiteral("coins "))) records.earnCoins(command.mid(6).trimmed());
      std::printf("ok\n");
    }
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
  pid_t pid() const { return pid_t(process_.processId()); }
  // Blocks until the child has given the coins, so the step that spends them finds them.
  void earnCoins(const QString& phone) {
    process_.write(QStringLiteral("coins %1\n").arg(phone).toUtf8());
    if (readLine().trimmed() != "ok") std::fprintf(stderr, "the sample server gave no coins to %s\n", qPrintable(phone));
  }
  // The user's record as the child's server holds it now; nothing (-1 each) when it did not answer.
  UserHoldings holdings(const QString& userId) {
    process_.write(QStringLiteral("holdings %1\n").arg(userId).toUtf8());
    const QList<QByteArray> figures = readLine().trimmed().split(' ');
    bool coinsRead = false;
    bool flowersRead = false;
    UserHoldings held;
    if (figures.size() == 2) held = {figures[0].toLongLong(&coinsRead), figures[1].toLongLong(&flowersRead)};
    if (!coinsRead || !flowersRead) {
      std::fprintf(stderr, "the sample server did not say what %s holds\n", qPrintable(userId));
      return {};
    }
    return held;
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

RunFigures measureRunningClient() {
  RunFigures figures;
  figures.residentMiB = statusMiB("VmRSS:");
  figures.peakResidentMiB = statusMiB("VmHWM:");
  figures.treeMiB = gSampler->nowMiB(&figures.treeProcesses);
  figures.treePeakMiB = gSampler->peakMiB();
  figures.anonymousMiB = anonymousMiB();
  const struct mallinfo2 heap = mallinfo2();
  figures.heapInUseMiB = double(heap.uordblks + heap.hblkhd) / (1024.0 * 1024.0);
  figures.heapHeldMiB = double(heap.arena + heap.hblkhd) / (1024.0 * 1024.0);
  return figures;
}

// With JOURNEY_STEP_MEMORY set, the figures after every step, on the standard error: which step
// raises the resident size or its peak, and whether the heap in use follows.
bool gStepMemory = false;

void printStepMemory(int run, int step) {
  const struct mallinfo2 heap = mallinfo2();
  std::fprintf(stderr, "step memory: run %d, %-20s resident %.1f, peak %.1f, heap in use %.1f, large pages %.1f, "
               "with the browser %.1f MiB\n",
               run + 1, qPrintable(NewUserJourney::steps().at(size_t(step)).name), statusMiB("VmRSS:"), statusMiB("VmHWM:"),
               double(heap.uordblks + heap.hblkhd) / (1024.0 * 1024.0),
               double(ProcessTreeMemory::fieldKiB("/proc/self/smaps_rollup", "AnonHugePages:")) / 1024.0,
               gSampler->nowMiB(nullptr));
}

void BM_NewUserJourney(benchmark::State& state) {
  for (auto _ : state) {
    const int run = int(gRuns.size());
    RunningClient client(false, RunningClient::Backends::Real);
    {
      NewUserJourney::OnServer records;
      records.earnCoins = [](const QString& phone) { gServer->earnCoins(phone); };
      records.holdings = [](const QString& userId) { return gServer->holdings(userId); };
      NewUserJourney journey(client, QStringLiteral("1390000%1").arg(2000 + run, 4, 10, QLatin1Char('0')), records);
      for (int i = 0; i < int(NewUserJourney::steps().size()); ++i) {
        const NewUserJourney::StepResult result = journey.runStep(i);
        if (gStepMemory) printStepMemory(run, i);
        if (result.outcome != NewUserJourney::Outcome::Done) {
          ++gFailedSteps;
          std::fprintf(stderr, "run %d, %s: %s %s\n", run + 1, qPrintable(NewUserJourney::steps().at(size_t(i)).name),
                       qPrintable(NewUserJourney::outcomeName(result.outcome)), qPrintable(result.message));
        }
      }
    }
    // The journey has logged out and the client is still up: as a person leaves it, not taken down.
    gRuns.push_back(measureRunningClient());
    state.counters["rss_MiB"] = gRuns.back().residentMiB;
    state.counters["tree_MiB"] = gRuns.back().treeMiB;
  }
}

void printRow(const char* title, double RunFigures::*field) {
  std::printf("%s:", title);
  for (const RunFigures& run : gRuns) std::printf(" %.1f", run.*field);
  std::printf("\n");
}

void judge(Verdicts& verdicts, const std::string& figure, double RunFigures::*field) {
  const double first = gRuns.front().*field;
  const double last = gRuns.back().*field;
  std::printf("%s: %.1f MiB after run 1, %.1f MiB after run %zu\n", figure.c_str(), first, last, gRuns.size());
  if (gFailedSteps > 0) {
    verdicts.notMeasured(figure + ", last run / run 1", "a step did not end done");
    return;
  }
  verdicts.atMost(figure + ", run " + std::to_string(gRuns.size()) + " / run 1", Verdicts::ratio(last, first), 1.2);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "--journey-server") {
    QCoreApplication app(argc, argv);
    return serveJourney();
  }
  // As the client's own main starts.
  setUpHeapAsTheClient(ClientHeap::AtLaunch);
  drawOffscreenAtScale2();
  qputenv("TZ", "Asia/Shanghai");
  tzset();
  qputenv("QT_MEDIA_BACKEND", "gstreamer");
  // The app's folders in a fresh home, so every run of the benchmark starts as a first install.
  QTemporaryDir home;
  if (!home.isValid()) return 2;
  for (const char* folder : {"XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_PICTURES_DIR", "XDG_RUNTIME_DIR"})
    qputenv(folder, QDir(home.path()).filePath(QString::fromLatin1(folder).toLower()).toUtf8());
  QDir().mkpath(QDir(home.path()).filePath(QStringLiteral("xdg_runtime_dir")));
  QFile::setPermissions(QDir(home.path()).filePath(QStringLiteral("xdg_runtime_dir")),
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  qputenv("HOME", home.path().toUtf8());
  WebEngineSetup::prepareBeforeApplication();
  QApplication app(argc, argv);
  WebEngineSetup::prepareWindowsForWebViews();
  QApplication::setOrganizationName(QStringLiteral("brimvale"));
  QApplication::setApplicationName(QStringLiteral("starfan"));
  QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
  Font::installApplicationFont();

  Verdicts verdicts("JourneyMemoryBench");
  // Before Qt Multimedia first looks for a microphone.
  NullSourceSoundServer sound;
  if (const QString whyNot = sound.start(); !whyNot.isEmpty()) {
    std::fprintf(stderr, "no sound server to record the voice post from: %s\n", qPrintable(whyNot));
    verdicts.notMeasured("the journey", "no sound server");
    return verdicts.exitCode();
  }
  JourneyServer server;
  if (!server.start()) {
    std::fprintf(stderr, "the sample server's process did not start\n");
    verdicts.notMeasured("the journey", "the sample server did not start");
    return verdicts.exitCode();
  }
  gServer = &server;
  {
    TreePeakSampler sampler(server.pid(), pid_t(sound.pid()));
    gSampler = &sampler;
    ScopedEngineSeams seams;
    seams.useServerBaseUrl(server.baseUrl());
    if (const int runs = qEnvironmentVariableIntValue("JOURNEY_RUNS"); runs > 0) gJourneyRuns = runs;
    gStepMemory = qEnvironmentVariableIsSet("JOURNEY_STEP_MEMORY");
    benchmark::RegisterBenchmark("BM_NewUserJourney", BM_NewUserJourney)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(gJourneyRuns);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    gSampler = nullptr;
  }
  if (gFailedSteps > 0) std::printf("%d steps did not end done; the figures are of an incomplete journey\n", gFailedSteps);
  if (gRuns.size() == size_t(gJourneyRuns) && gJourneyRuns > 1) {
    std::printf("at the end of each run, the client still up (MiB):\n");
    printRow("  client's process, resident", &RunFigures::residentMiB);
    printRow("    of which anonymous", &RunFigures::anonymousMiB);
    printRow("    heap in use", &RunFigures::heapInUseMiB);
    printRow("    heap held from the system", &RunFigures::heapHeldMiB);
    printRow("  client's process, peak resident (VmHWM)", &RunFigures::peakResidentMiB);
    printRow("  with the browser's processes", &RunFigures::treeMiB);
    printRow("  with the browser's processes, peak sampled", &RunFigures::treePeakMiB);
    std::printf("  processes counted:");
    for (const RunFigures& run : gRuns) std::printf(" %d", run.treeProcesses);
    std::printf("\n");
    judge(verdicts, "resident, the client's process", &RunFigures::residentMiB);
    judge(verdicts, "peak resident (VmHWM), the client's process", &RunFigures::peakResidentMiB);
    judge(verdicts, "resident with the browser's processes", &RunFigures::treeMiB);
    judge(verdicts, "peak with the browser's processes (sampled)", &RunFigures::treePeakMiB);
  } else {
    verdicts.notMeasured("memory, run 10 / run 1",
                         "the journey ran " + std::to_string(gRuns.size()) + " times, not " + std::to_string(gJourneyRuns));
  }
  server.stop();
  return verdicts.exitCode();
}

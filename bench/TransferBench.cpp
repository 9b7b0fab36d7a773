// Moving files over loopback through the app's HTTP layer against the curl tool moving the same
// bytes to the same sample server in the same run: a 5 MB picture upload (the same multipart form:
// one field, the picture as "image" named "uploadfile", no "Expect" round trip) and a 20 MB
// download into the same file. Eight runs of each; a run is five pairs of transfers, one by each
// side, the side going first taking turns from pair to pair and from run to run. The verdict of a
// kind is the median over the pairs of all runs but the first pair (whose transfers ran 3 to 5
// times slower on both sides) of each pair's ratio of speeds (curl's time / the app's): the two
// transfers of a pair follow each other, so a busy moment of the shared machine weighs on both,
// where the ratio of each side's median time let the moments each side happened to meet decide
// (it read 0.70 to 1.46 from run to run, each run's printed beside it). The sample server runs in
// a process of its own, as a server on another machine would: both clients reach it the same way,
// and its threads are not the app's process's threads. Both sides are timed on this process's steady
// clock, from the moment the transfer is asked for to the moment this process holds its answer: the
// app's from the call to its block; curl's from the moment it holds every argument (started and
// loaded beforehand, it waits on its last one, a configuration read from a FIFO that this process
// opens only then) to the moment its `-w` line, written once the transfer is over, is read here.
// Starting the curl process is not counted against curl; curl's own measure of the transfer
// (`time_total`: from resolving the address to the last byte) is printed beside. A transfer counts
// only when the server got the picture's exact bytes (its answer names their MD5) or the file on
// disk is the served file byte for byte; every transfer starts with no file where it writes, so none
// is judged on what the other side, or an earlier transfer, left there.
#include "CoreLib/HttpEngine/HttpEngineOfAFNetworkingSingleton.h"
#include "bench/support/ClientHeap.h"
#include "bench/support/Median.h"
#include "bench/support/SampleServerProcess.h"
#include "bench/support/Verdicts.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <map>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kPictureBytes = 5 * 1000 * 1000;
constexpr int kDownloadBytes = 20 * 1000 * 1000;
constexpr int kRuns = 8;
constexpr int kPairsPerRun = 5;
constexpr double kLeastSpeedRatio = 0.9;

SampleServerProcess gServer;
QByteArray gPicture;
QByteArray gDownload;
QString gPicturePath;
QString gDownloadPath;
QString gCurlAnswerPath;
QString gCurlGoPath;  // the FIFO curl reads its last argument from

QByteArray randomBytes(int size) {
  QByteArray bytes(size, Qt::Uninitialized);
  QRandomGenerator random(11);
  random.fillRange(reinterpret_cast<quint32*>(bytes.data()), size / 4);
  return bytes;
}

QString url(const char* path) { return gServer.baseUrl() + QLatin1Char('/') + QLatin1String(path); }

QByteArray fileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Whether an upload's answer names the picture: the server answers the MD5 of the bytes it got.
bool answerNamesPicture(const QByteArray& answer) {
  static const QString md5 = QString::fromLatin1(QCryptographicHash::hash(gPicture, QCryptographicHash::Md5).toHex());
  return QJsonDocument::fromJson(answer)["data"]["_id"].toString() == md5;
}

bool downloadIsWhole() { return fileBytes(gDownloadPath) == gDownload; }

// Removes what a transfer is about to write, untimed; false when something is still there.
bool noFileAt(const QString& path) {
  QFile::remove(path);
  return !QFileInfo::exists(path);
}

// Runs the main event loop until the app's transfer has called one of its blocks; the answer's
// body, or nothing on failure.
std::optional<QByteArray> runAppTransfer(const std::function<NetRequestHandle(NetLayerSuccessedBlock, NetLayerFailedBlock)>& start) {
  bool done = false;
  std::optional<QByteArray> answer;
  start([&](const NetLayerTransfer&, const QByteArray& body) { done = true, answer = body; },
        [&](const NetLayerTransfer&, const PlatformError&) { done = true; });
  while (!done) QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  return answer;
}

std::optional<QByteArray> appUpload() {
  return runAppTransfer([](auto succeeded, auto failed) {
    return HttpEngineOfAFNetworkingSingleton::sharedInstance().requestUploadFile(url("uploadimage"), {{"userId", "1"}}, "image",
                                                                                 gPicturePath, {}, succeeded, failed);
  });
}

std::optional<QByteArray> appDownload() {
  return runAppTransfer([](auto succeeded, auto failed) {
    return HttpEngineOfAFNetworkingSingleton::sharedInstance().requestDownloadFile(
        url("files/bench.bin"), "GET", {}, {}, nullptr, 0, false, gDownloadPath, {}, succeeded, failed);
  });
}

// A curl transfer's seconds on this process's clock, and by curl's own `time_total`; both negative
// on failure.
struct CurlTimes {
  double seconds = -1;
  double ownSeconds = -1;
};

// Opens the FIFO for writing once curl has opened it for reading: curl has then started, loaded and
// read every argument before its last. False when it never gets there.
bool curlWaitsForItsLastArgument(int& fifo) {
  QElapsedTimer waited;
  waited.start();
  while ((fifo = ::open(gCurlGoPath.toLocal8Bit().constData(), O_WRONLY | O_NONBLOCK)) < 0) {
    if (errno != ENXIO || waited.hasExpired(60000)) return false;
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
  return true;
}

// Runs curl with `arguments`, timed from its last argument handed over to its `-w` line read here.
CurlTimes runCurl(const QStringList& arguments) {
  QProcess curl;
  curl.setReadChannel(QProcess::StandardError);
  curl.start(QStringLiteral("curl"), QStringList{"-s", "-f", "--http1.1", "-w", "%{stderr}%{time_total}\n"} + arguments +
                                         QStringList{"-K", gCurlGoPath});
  int fifo = -1;
  if (!curl.waitForStarted() || !curlWaitsForItsLastArgument(fifo)) {
    curl.kill();
    curl.waitForFinished();
    return {};
  }
  QElapsedTimer clock;
  clock.start();
  ::close(fifo);  // an empty configuration: curl goes on to the transfer
  QByteArray line;
  while (!line.contains('\n') && curl.waitForReadyRead(60000)) line += curl.readAllStandardError();
  const double seconds = double(clock.nsecsElapsed()) / 1e9;
  if (!curl.waitForFinished(60000) || curl.exitStatus() != QProcess::NormalExit || curl.exitCode() != 0) return {};
  bool ok = false;
  const double ownSeconds = QString::fromLatin1(line).trimmed().toDouble(&ok);
  return ok ? CurlTimes{seconds, ownSeconds} : CurlTimes{};
}

CurlTimes curlUpload() {
  if (!noFileAt(gCurlAnswerPath)) return {};
  const CurlTimes times = runCurl({"-H", "Expect:", "-o", gCurlAnswerPath, "-F", "userId=1", "-F",
                                   "image=@" + gPicturePath + ";filename=uploadfile;type=image/jpeg", url("uploadimage")});
  return times.seconds >= 0 && answerNamesPicture(fileBytes(gCurlAnswerPath)) ? times : CurlTimes{};
}

CurlTimes curlDownload() {
  if (!noFileAt(gDownloadPath)) return {};
  const CurlTimes times = runCurl({"-o", gDownloadPath, url("files/bench.bin")});
  return times.seconds >= 0 && downloadIsWhole() ? times : CurlTimes{};
}

// The app's transfer timed from the call to its block; negative when it failed or `done` does not
// hold of its answer (checked after the clock stopped).
double timedAppTransfer(std::optional<QByteArray> (*transfer)(), bool (*done)(const QByteArray& answer)) {
  QElapsedTimer clock;
  clock.start();
  const std::optional<QByteArray> answer = transfer();
  const double seconds = double(clock.nsecsElapsed()) / 1e9;
  return answer && done(*answer) ? seconds : -1;
}

double appUploadTime() { return timedAppTransfer(appUpload, answerNamesPicture); }
double appDownloadTime() {
  if (!noFileAt(gDownloadPath)) return -1;
  return timedAppTransfer(appDownload, [](const QByteArray&) { return downloadIsWhole(); });
}

// Each side's seconds per transfer in one run; empty when a transfer failed.
struct RunTimes {
  std::vector<double> app;
  std::vector<double> curl;
  std::vector<double> curlOwn;  // curl's own time_total, printed beside
};
std::map<std::pair<std::string, int>, RunTimes> gRunTimes;  // by kind of transfer and run

// One run: the same transfer by each side in turn, the side going first changing from pair to pair
// and from run to run, so that neither side always follows the other's transfer.
void runPairs(benchmark::State& state, const char* kind, double (*app)(), CurlTimes (*curl)()) {
  const int run = int(state.range(0));
  RunTimes& times = gRunTimes[{kind, run}];
  int pair = 0;
  for (auto _ : state) {
    const bool appFirst = (run + pair++) % 2 == 1;
    double appSeconds = -1;
    CurlTimes curlTimes;
    if (appFirst) {
      appSeconds = app();
      curlTimes = curl();
    } else {
      curlTimes = curl();
      appSeconds = app();
    }
    const double curlSeconds = curlTimes.seconds;
    if (appSeconds < 0 || curlSeconds < 0) {
      times = {};
      return state.SkipWithError(appSeconds < 0 ? "the app's transfer failed or was not whole" : "curl's transfer failed or was not whole");
    }
    times.app.push_back(appSeconds);
    times.curl.push_back(curlSeconds);
    times.curlOwn.push_back(curlTimes.ownSeconds);
    state.SetIterationTime(appSeconds + curlSeconds);
  }
}

void BM_Upload(benchmark::State& state) { runPairs(state, "upload 5 MB", appUploadTime, curlUpload); }
void BM_Download(benchmark::State& state) { runPairs(state, "download 20 MB", appDownloadTime, curlDownload); }

BENCHMARK(BM_Upload)->ArgName("run")->DenseRange(1, kRuns)->Iterations(kPairsPerRun)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Download)->ArgName("run")->DenseRange(1, kRuns)->Iterations(kPairsPerRun)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // The server's process is forked before Qt or any thread starts; it serves the same random bytes
  // that this process checks the downloads against.
  gDownload = randomBytes(kDownloadBytes);
  const bool serving = gServer.start([](SampleServer& server) { server.addFile("files/bench.bin", gDownload); },
                                     [](SampleServer&, int) {});
  if (!serving) {
    std::fprintf(stderr, "cannot start the sample server: %s\n", qPrintable(gServer.baseUrl()));
    return 1;
  }
  // The heap as the client runs on it once its start-up is over.
  setUpHeapAsTheClient(ClientHeap::AfterStartUp);
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  if (!dir.isValid()) return 1;
  gPicture = randomBytes(kPictureBytes);
  gPicturePath = dir.filePath("picture.jpg");
  gDownloadPath = dir.filePath("download.bin");
  gCurlAnswerPath = dir.filePath("curl-answer.json");
  gCurlGoPath = dir.filePath("curl-go");
  if (mkfifo(gCurlGoPath.toLocal8Bit().constData(), 0600) != 0) return 1;
  QFile picture(gPicturePath);
  if (!picture.open(QIODevice::WriteOnly) || picture.write(gPicture) != kPictureBytes) return 1;
  picture.close();

  // One untimed transfer of each kind on each side first: the HTTP layer's thread comes up once in an
  // app's life, and curl's program and libraries are then in memory. No connection outlives it: the
  // sample server closes each one after its one exchange, so every timed transfer of either side
  // opens its own.
  appUpload();
  appDownload();
  curlUpload();
  curlDownload();

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();

  Verdicts verdicts("TransferBench");
  for (const char* kind : {"upload 5 MB", "download 20 MB"}) {
    RunTimes all;
    std::vector<double> pairRatios;
    bool everyRunWhole = true;
    for (int run = 1; run <= kRuns; ++run) {
      const RunTimes& times = gRunTimes[{kind, run}];
      const double app = median(times.app);
      const double curl = median(times.curl);
      std::printf("%s, run %d: app %.1f ms, curl %.1f ms (medians of %d each), app speed / curl speed %.2f\n", kind, run,
                  app * 1000, curl * 1000, int(times.app.size()), Verdicts::ratio(curl, app));
      everyRunWhole = everyRunWhole && times.app.size() == std::size_t(kPairsPerRun);
      const std::size_t from = run == 1 ? 1 : 0;  // the kind's first pair left out
      for (std::size_t pair = from; pair < times.app.size(); ++pair) {
        all.app.push_back(times.app[pair]);
        all.curl.push_back(times.curl[pair]);
        all.curlOwn.push_back(times.curlOwn[pair]);
        pairRatios.push_back(Verdicts::ratio(times.curl[pair], times.app[pair]));
      }
    }
    const std::string figure = std::string(kind) + ": app speed / curl speed, median of " +
                               std::to_string(kRuns * kPairsPerRun - 1) + " pairs' ratios";
    if (!everyRunWhole) {
      verdicts.notMeasured(figure, "a transfer failed or was not whole");
      continue;
    }
    const auto quarter = [](std::vector<double> values) {
      std::sort(values.begin(), values.end());
      return values.empty() ? 0 : values[values.size() / 4];
    };
    std::printf("%s: app %.1f ms, curl %.1f ms (medians; curl's own time_total %.1f ms); ratio of the medians %.2f; "
                "of the first quartiles %.2f (app %.1f ms, curl %.1f ms)\n",
                figure.c_str(), median(all.app) * 1000, median(all.curl) * 1000, median(all.curlOwn) * 1000,
                Verdicts::ratio(median(all.curl), median(all.app)), Verdicts::ratio(quarter(all.curl), quarter(all.app)),
                quarter(all.app) * 1000, quarter(all.curl) * 1000);
    verdicts.atLeast(figure, median(pairRatios), kLeastSpeedRatio);
  }
  benchmark::Shutdown();
  return verdicts.exitCode();
}

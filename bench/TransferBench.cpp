// Moving files over loopback through the app's HTTP layer against the curl tool moving the same
// bytes to the same sample server in the same run: a 5 MB picture upload (the same multipart form:
// one field, the picture as "image" named "uploadfile", no "Expect" round trip) and a 20 MB
// download into the same file. Eight runs of each; a run is five pairs of transfers, one by each
// side, the side going first taking turns from pair to pair and from run to run. The verdict of a
// kind is the median over the pairs of all runs but the first pair (whose transfers ran 3 to 5
// times slower on both sides) of each pair's ratio of speeds (curl's time / the app's): the two
// transfers of a pair follow each other, so a busy moment of the shared machine weighs on both,
// where the ratio of each side's median time let the moments each side happened to meet decide
// (it read 0.70 to 1.46 from run to run, each run's printed beside it). The
// sample server runs in a process of its own, as a server on another machine would: both clients
// reach it the same way,
// and its threads are not the app's process's threads. curl's time is its own
// measure of the transfer (`time_total`: from resolving the address to the last byte, so starting
// the curl process is not counted against curl); the app's is the wall time from the call to its
// block. A transfer
// counts only when the server got the picture's exact bytes (its answer names their MD5) or the file
// on disk is the served file byte for byte; every transfer starts with no file where it writes, so
// none is judged on what the other side, or an earlier transfer, left there.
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
#include <cstdio>
#include <map>
#include <vector>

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

// Runs curl and answers the seconds its transfer took by its own clock; negative on failure.
double runCurl(const QStringList& arguments) {
  QProcess curl;
  curl.start(QStringLiteral("curl"), QStringList{"-s", "-f", "--http1.1", "-w", "%{time_total}"} + arguments);
  if (!curl.waitForFinished(60000) || curl.exitStatus() != QProcess::NormalExit || curl.exitCode() != 0) return -1;
  bool ok = false;
  const double seconds = QString::fromLatin1(curl.readAllStandardOutput()).trimmed().toDouble(&ok);
  return ok ? seconds : -1;
}

double curlUpload() {
  if (!noFileAt(gCurlAnswerPath)) return -1;
  const double seconds = runCurl({"-H", "Expect:", "-o", gCurlAnswerPath, "-F", "userId=1", "-F",
                                  "image=@" + gPicturePath + ";filename=uploadfile;type=image/jpeg", url("uploadimage")});
  return seconds >= 0 && answerNamesPicture(fileBytes(gCurlAnswerPath)) ? seconds : -1;
}

double curlDownload() {
  if (!noFileAt(gDownloadPath)) return -1;
  const double seconds = runCurl({"-o", gDownloadPath, url("files/bench.bin")});
  return seconds >= 0 && downloadIsWhole() ? seconds : -1;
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
};
std::map<std::pair<std::string, int>, RunTimes> gRunTimes;  // by kind of transfer and run

// One run: the same transfer by each side in turn, the side going first changing from pair to pair
// and from run to run, so that neither side always follows the other's transfer.
void runPairs(benchmark::State& state, const char* kind, double (*app)(), double (*curl)()) {
  const int run = int(state.range(0));
  RunTimes& times = gRunTimes[{kind, run}];
  int pair = 0;
  for (auto _ : state) {
    const bool appFirst = (run + pair++) % 2 == 1;
    const double first = appFirst ? app() : curl();
    const double second = appFirst ? curl() : app();
    const double appSeconds = appFirst ? first : second;
    const double curlSeconds = appFirst ? second : first;
    if (appSeconds < 0 || curlSeconds < 0) {
      times = {};
      return state.SkipWithError(appSeconds < 0 ? "the app's transfer failed or was not whole" : "curl's transfer failed or was not whole");
    }
    times.app.push_back(appSeconds);
    times.curl.push_back(curlSeconds);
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
  QFile picture(gPicturePath);
  if (!picture.open(QIODevice::WriteOnly) || picture.write(gPicture) != kPictureBytes) return 1;
  picture.close();

  // One untimed transfer of each kind on each side first: the HTTP layer's thread and connection
  // come up once in an app's life, and curl's program and libraries are then in memory.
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
    std::printf("%s: app %.1f ms, curl %.1f ms (medians); ratio of the medians %.2f; of the first quartiles %.2f "
                "(app %.1f ms, curl %.1f ms)\n",
                figure.c_str(), median(all.app) * 1000, median(all.curl) * 1000,
                Verdicts::ratio(median(all.curl), median(all.app)), Verdicts::ratio(quarter(all.curl), quarter(all.app)),
                quarter(all.app) * 1000, quarter(all.curl) * 1000);
    verdicts.atLeast(figure, median(pairRatios), kLeastSpeedRatio);
  }
  benchmark::Shutdown();
  return verdicts.exitCode();
}

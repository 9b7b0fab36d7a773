// Moving files over loopback through the app's HTTP layer against the curl tool moving the same
// bytes to the same sample server in the same process's run: a 5 MB picture upload (the same
// multipart form: one field, the picture as "image" named "uploadfile", no "Expect" round trip)
// and a 20 MB download into the same file. Five runs; in each, one side moves the file three times
// and then the other, the side going first taking turns from run to run, and each run's ratio of
// speeds (curl's time / the app's) is a verdict of its own. curl's time is its own measure of the
// transfer (`time_total`: from resolving the address to the last byte, so starting the curl process
// is not counted against curl); the app's is the wall time from the call to its block. A transfer
// counts only when the server got the picture's exact bytes (its answer names their MD5) or the file
// on disk is the served file byte for byte.
#include "CoreLib/HttpEngine/HttpEngineOfAFNetworkingSingleton.h"
#include "SampleServer/SampleServer.h"
#include "bench/support/RatioReporter.h"
#include "bench/support/Verdicts.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int kPictureBytes = 5 * 1000 * 1000;
constexpr int kDownloadBytes = 20 * 1000 * 1000;
constexpr int kRuns = 5;
constexpr int kTransfersPerSide = 3;
constexpr double kLeastSpeedRatio = 0.9;

SampleServer* gServer = nullptr;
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

QString url(const char* path) { return gServer->baseUrl() + QLatin1Char('/') + QLatin1String(path); }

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
  const double seconds = runCurl({"-H", "Expect:", "-o", gCurlAnswerPath, "-F", "userId=1", "-F",
                                  "image=@" + gPicturePath + ";filename=uploadfile;type=image/jpeg", url("uploadimage")});
  return seconds >= 0 && answerNamesPicture(fileBytes(gCurlAnswerPath)) ? seconds : -1;
}

double curlDownload() {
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

void BM_AppUpload(benchmark::State& state) {
  for (auto _ : state) {
    const double seconds = timedAppTransfer(appUpload, answerNamesPicture);
    if (seconds < 0) return state.SkipWithError("upload failed or the server did not get the picture");
    state.SetIterationTime(seconds);
  }
  state.SetBytesProcessed(state.iterations() * kPictureBytes);
}

void BM_CurlUpload(benchmark::State& state) {
  for (auto _ : state) {
    const double seconds = curlUpload();
    if (seconds < 0) return state.SkipWithError("curl upload failed or the server did not get the picture");
    state.SetIterationTime(seconds);
  }
  state.SetBytesProcessed(state.iterations() * kPictureBytes);
}

void BM_AppDownload(benchmark::State& state) {
  for (auto _ : state) {
    const double seconds = timedAppTransfer(appDownload, [](const QByteArray&) { return downloadIsWhole(); });
    if (seconds < 0) return state.SkipWithError("download failed or the file is not the served one");
    state.SetIterationTime(seconds);
  }
  state.SetBytesProcessed(state.iterations() * kDownloadBytes);
}

void BM_CurlDownload(benchmark::State& state) {
  for (auto _ : state) {
    const double seconds = curlDownload();
    if (seconds < 0) return state.SkipWithError("curl download failed or the file is not the served one");
    state.SetIterationTime(seconds);
  }
  state.SetBytesProcessed(state.iterations() * kDownloadBytes);
}

using BenchmarkFunction = void (*)(benchmark::State&);

std::string runName(const char* function, int run) { return std::string(function) + "/run:" + std::to_string(run); }

// Registers both sides of one run in order: the app first in odd runs, curl first in even ones.
void registerRun(int run, const char* app, BenchmarkFunction appSide, const char* curl, BenchmarkFunction curlSide) {
  const bool appFirst = run % 2 == 1;
  for (int turn = 0; turn < 2; ++turn) {
    const bool appNow = (turn == 0) == appFirst;
    benchmark::RegisterBenchmark(runName(appNow ? app : curl, run).c_str(), appNow ? appSide : curlSide)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(kTransfersPerSide)
        ->UseManualTime();
  }
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  SampleServer server;
  if (!dir.isValid() || !server.start(0)) {
    std::fprintf(stderr, "cannot start the sample server: %s\n", qPrintable(server.lastError()));
    return 1;
  }
  gServer = &server;
  gDownload = randomBytes(kDownloadBytes);
  server.addFile("files/bench.bin", gDownload);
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

  for (int run = 1; run <= kRuns; ++run) {
    registerRun(run, "BM_AppUpload", BM_AppUpload, "BM_CurlUpload", BM_CurlUpload);
    registerRun(run, "BM_AppDownload", BM_AppDownload, "BM_CurlDownload", BM_CurlDownload);
  }
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);

  Verdicts verdicts("TransferBench");
  const std::string iterations = "/iterations:" + std::to_string(kTransfersPerSide) + "/manual_time";
  auto judge = [&](const char* figure, const char* app, const char* curl, int run) {
    const double appTime = reporter.timesOfRun(runName(app, run) + iterations).real;
    const double curlTime = reporter.timesOfRun(runName(curl, run) + iterations).real;
    verdicts.atLeast(std::string(figure) + ", run " + std::to_string(run) + ": app speed / curl speed",
                     Verdicts::ratio(curlTime, appTime), kLeastSpeedRatio);
  };
  for (int run = 1; run <= kRuns; ++run) judge("upload 5 MB", "BM_AppUpload", "BM_CurlUpload", run);
  for (int run = 1; run <= kRuns; ++run) judge("download 20 MB", "BM_AppDownload", "BM_CurlDownload", run);
  benchmark::Shutdown();
  return verdicts.exitCode();
}

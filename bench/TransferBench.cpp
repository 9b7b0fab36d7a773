// Moving files over loopback through the app's HTTP layer against the curl tool moving the same
// bytes to the same sample server in the same run: a 5 MB picture upload and a 20 MB download.
// Speed ratio = curl's time / the app's time (target >= 0.8); curl's time is its own measure of the
// transfer, the app's the wall time from the call to its block.
#include "CoreLib/HttpEngine/HttpEngineOfAFNetworkingSingleton.h"
#include "SampleServer/SampleServer.h"
#include "bench/support/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int kPictureBytes = 5 * 1000 * 1000;
constexpr int kDownloadBytes = 20 * 1000 * 1000;

SampleServer* gServer = nullptr;
QString gPicturePath;
QString gDownloadPath;

QByteArray randomBytes(int size) {
  QByteArray bytes(size, Qt::Uninitialized);
  QRandomGenerator random(11);
  random.fillRange(reinterpret_cast<quint32*>(bytes.data()), size / 4);
  return bytes;
}

QString url(const char* path) { return gServer->baseUrl() + QLatin1Char('/') + QLatin1String(path); }

// Runs the main event loop until the app's transfer has called one of its blocks.
bool runTransfer(const std::function<NetRequestHandle(NetLayerSuccessedBlock, NetLayerFailedBlock)>& start) {
  bool done = false;
  bool ok = false;
  start([&](const NetLayerTransfer&, const QByteArray&) { done = ok = true; },
        [&](const NetLayerTransfer&, const PlatformError&) { done = true; });
  while (!done) QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  return ok;
}

// Runs curl and answers the time its transfer took by its own clock (from resolving the address to
// the last byte), so starting the curl process is not counted against curl; negative on failure.
double runCurl(const QStringList& arguments) {
  QProcess curl;
  curl.start(QStringLiteral("curl"), QStringList{"-s", "-f", "--http1.1", "-w", "%{time_total}"} + arguments);
  if (!curl.waitForFinished(60000) || curl.exitStatus() != QProcess::NormalExit || curl.exitCode() != 0) return -1;
  bool ok = false;
  const double seconds = QString::fromLatin1(curl.readAllStandardOutput()).trimmed().toDouble(&ok);
  return ok ? seconds : -1;
}

void BM_AppUpload(benchmark::State& state) {
  for (auto _ : state) {
    const bool ok = runTransfer([](auto succeeded, auto failed) {
      return HttpEngineOfAFNetworkingSingleton::sharedInstance().requestUploadFile(url("uploadimage"), {{"userId", "1"}}, "image",
                                                                                   gPicturePath, {}, succeeded, failed);
    });
    if (!ok) state.SkipWithError("upload failed");
  }
  state.SetBytesProcessed(state.iterations() * kPictureBytes);
}

void BM_CurlUpload(benchmark::State& state) {
  for (auto _ : state) {
    const double seconds = runCurl({"-o", "/dev/null", "-F", "userId=1", "-F",
                                    "image=@" + gPicturePath + ";filename=uploadfile;type=image/jpeg", url("uploadimage")});
    if (seconds < 0) state.SkipWithError("curl upload failed");
    state.SetIterationTime(seconds);
  }
  state.SetBytesProcessed(state.iterations() * kPictureBytes);
}

void BM_AppDownload(benchmark::State& state) {
  for (auto _ : state) {
    const bool ok = runTransfer([](auto succeeded, auto failed) {
      return HttpEngineOfAFNetworkingSingleton::sharedInstance().requestDownloadFile(
          url("files/bench.bin"), "GET", {}, {}, nullptr, 0, false, gDownloadPath, {}, succeeded, failed);
    });
    if (!ok || QFile(gDownloadPath).size() != kDownloadBytes) state.SkipWithError("download failed");
  }
  state.SetBytesProcessed(state.iterations() * kDownloadBytes);
}

void BM_CurlDownload(benchmark::State& state) {
  for (auto _ : state) {
    const double seconds = runCurl({"-o", gDownloadPath, url("files/bench.bin")});
    if (seconds < 0 || QFile(gDownloadPath).size() != kDownloadBytes) state.SkipWithError("curl download failed");
    state.SetIterationTime(seconds);
  }
  state.SetBytesProcessed(state.iterations() * kDownloadBytes);
}

BENCHMARK(BM_AppUpload)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(5)->ReportAggregatesOnly(true)->UseRealTime();
BENCHMARK(BM_CurlUpload)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(5)->ReportAggregatesOnly(true)->UseManualTime();
BENCHMARK(BM_AppDownload)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(5)->ReportAggregatesOnly(true)->UseRealTime();
BENCHMARK(BM_CurlDownload)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(5)->ReportAggregatesOnly(true)->UseManualTime();

void printRatio(const char* what, double app, double curl) {
  if (app > 0 && curl > 0) std::printf("%s: app speed / curl speed = %.2f (target >= 0.8)\n", what, curl / app);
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
  server.addFile("files/bench.bin", randomBytes(kDownloadBytes));
  gPicturePath = dir.filePath("picture.jpg");
  gDownloadPath = dir.filePath("download.bin");
  QFile picture(gPicturePath);
  if (!picture.open(QIODevice::WriteOnly) || picture.write(randomBytes(kPictureBytes)) != kPictureBytes) return 1;
  picture.close();

  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  printRatio("upload 5 MB", reporter.medianOf("BM_AppUpload").real, reporter.medianOf("BM_CurlUpload").real);
  printRatio("download 20 MB", reporter.medianOf("BM_AppDownload").real, reporter.medianOf("BM_CurlDownload").real);
  benchmark::Shutdown();
  return 0;
}

// What the client keeps resident after leaving screens of pictures, on the heap as the client runs on
// it (bench/support/ClientHeap.h) against the same journey at glibc's own defaults. The running
// client (offscreen, device scale 2, fakes for the browser and the sound devices) opens the first
// picture set's detail, goes back to the tabs, opens the nine-picture set's detail and gives its
// pictures four seconds to come in (over loopback they need well under one), goes back to the tabs
// again and settles for three seconds (the release after a screen left waits for a second of quiet,
// then runs on the worker pool). Then its resident size (VmRSS) is read, with its peak (VmHWM) and
// the heap's blocks in use beside it. The sample server answers every sample picture as a 1280 x 960
// one (4.7 MiB decoded), the size of a picture from a real server.
//
// The heap's setting lasts for a process, so each side is a child forked from this process, which
// never sets it, before Qt starts; the sample server is a process of its own, forked first. The
// side at glibc's defaults runs the client's start-up too, which leaves a heap it did not set up
// alone (LargePageHeap::endReserve does nothing there, and the release after a screen left stays
// off): no threshold set, nothing given back, glibc's defaults as the label says. The
// sides take turns, the first alternating from run to run, three runs each. Verdict: the median
// resident as the client over the median at glibc's defaults, at most 1.1.
#include "bench/support/ClientHeap.h"
#include "bench/support/GeneratedPicture.h"
#include "bench/support/MeasuredInAChild.h"
#include "bench/support/Median.h"
#include "bench/support/ProcessTreeMemory.h"
#include "bench/support/SampleServerProcess.h"
#include "bench/support/Verdicts.h"
#include "support/NewUserJourney/NewUserJourney.h"
#include "support/RunningClient/RunningClient.h"
#include "support/ScopedEngineSeams/ScopedEngineSeams.h"

#include "App/Detail/DetailViewController.h"
#include "App/Shell/IndexViewController.h"
#include "App/Shell/LaunchScreenController.h"
#include "App/Star/ImageViewController.h"
#include "App/Star/IndexImageCollectionViewCell.h"
#include "CoreLib/ViewModels/ImagesViewModel.h"
#include "Platform/Runtime/GlobalQueue.h"
#include "Platform/UI/CollectionView.h"
#include "Platform/UI/Font.h"
#include "Platform/UI/NavigationController.h"
#include "SampleServer/SampleServer.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QLocale>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <malloc.h>
#include <string>
#include <vector>

namespace {

constexpr int kRunsPerSide = 3;
constexpr double kMostResidentRatio = 1.1;
constexpr int kPictureWidth = 1280;
constexpr int kPictureHeight = 960;

// What a child measured, or why it did not.
using ProcessTreeMemory::statusMiB;

struct Figures {
  double residentMiB = 0;
  double peakResidentMiB = 0;  // VmHWM: the most it was resident, with the screens up
  double heapInUseMiB = 0;
  bool measured = false;
  char failure[200] = {};
};

// Moves the client on for `ms` of wall time, its clock with it.
void settleFor(NewUserJourney& journey, qint64 ms) {
  QElapsedTimer elapsed;
  elapsed.start();
  journey.settle([&elapsed, ms] { return elapsed.elapsed() >= ms; });
}

// The journey in this process; empty when it went as it should, else why not.
QString leavePictureScreens(RunningClient& client, NewUserJourney& journey) {
  for (const QString& name : {QStringLiteral("Home tab"), QStringLiteral("Picture set")}) {
    const auto& steps = NewUserJourney::steps();
    const auto step = std::find_if(steps.begin(), steps.end(), [&name](const auto& s) { return s.name == name; });
    const NewUserJourney::StepResult result = journey.runStep(int(step - steps.begin()));
    if (result.outcome != NewUserJourney::Outcome::Done) return name + QStringLiteral(": ") + result.message;
  }
  settleFor(journey, 2000);
  journey.backToTabs();
  ImageViewController* images = client.root()->indexViewController()->imageViewController();
  const auto& posts = images->viewModel()->posts();
  const auto nine = std::find_if(posts.begin(), posts.end(), [](const auto& post) { return post->postsId() == QStringLiteral("g4"); });
  if (nine == posts.end()) return QStringLiteral("no nine-picture set listed");
  const IndexPath at{0, int(nine - posts.begin())};
  auto* cell = qobject_cast<IndexImageCollectionViewCell*>(images->collectionView()->cellForItemAtIndexPath(at));
  // The fourth of the sets, on the tab's first screen.
  if (!cell) return QStringLiteral("the nine-picture set shows no cell");
  client.tapCentre(cell);
  settleFor(journey, 600);
  if (!qobject_cast<DetailViewController*>(client.navigation()->topViewController()))
    return QStringLiteral("the nine-picture set opened no detail");
  settleFor(journey, 4000);
  journey.backToTabs();
  settleFor(journey, 3000);
  GlobalQueue::waitForIdle();
  return {};
}

Figures measureInThisProcess(const QString& baseUrl, int run) {
  Figures figures;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("QT_SCALE_FACTOR", "2");
  qputenv("TZ", "Asia/Shanghai");
  tzset();
  // The app's folders in a fresh home: each run starts as a first install.
  QTemporaryDir home;
  for (const char* folder : {"XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_PICTURES_DIR"})
    qputenv(folder, QDir(home.path()).filePath(QString::fromLatin1(folder).toLower()).toUtf8());
  qputenv("HOME", home.path().toUtf8());
  static char name[] = "PictureScreenMemoryBench";
  static char* argv[] = {name, nullptr};
  int argc = 1;
  QApplication app(argc, argv);
  QApplication::setOrganizationName(QStringLiteral("brimvale"));
  QApplication::setApplicationName(QStringLiteral("starfan"));
  QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
  Font::installApplicationFont();
  ScopedEngineSeams seams;
  seams.useServerBaseUrl(baseUrl);
  RunningClient client;
  NewUserJourney journey(client, QStringLiteral("1390000%1").arg(3000 + run, 4, 10, QLatin1Char('0')));
  const QString failure = leavePictureScreens(client, journey);
  if (!failure.isEmpty()) {
    std::snprintf(figures.failure, sizeof figures.failure, "%s", qPrintable(failure));
    return figures;
  }
  const struct mallinfo2 heap = mallinfo2();
  figures.residentMiB = statusMiB("VmRSS:");
  figures.peakResidentMiB = statusMiB("VmHWM:");
  figures.heapInUseMiB = double(heap.uordblks + heap.hblkhd) / double(1 << 20);
  figures.measured = true;
  return figures;
}

// One side in a child process, its heap set up as the client's or left at glibc's defaults.
Figures runChild(bool asTheClient, const QString& baseUrl, int run) {
  return measuredInAChild<Figures>([asTheClient, &baseUrl, run] {
    if (asTheClient) setUpHeapAsTheClient(ClientHeap::AtLaunch);
    return measureInThisProcess(baseUrl, run);
  });
}

}  // namespace

int main() {
  SampleServerProcess server;
  const bool serving = server.start(
      [](SampleServer& sample) {
        for (int number = 1; number <= 6; ++number)
          sample.addFile(QStringLiteral("files/images/photo%1.png").arg(number),
                        generatedPicture(number, QSize(kPictureWidth, kPictureHeight), "PNG"), QStringLiteral("image/png"));
      },
      [](SampleServer&, int) {});
  Verdicts verdicts("PictureScreenMemoryBench");
  const std::string figure = "resident after leaving picture screens, client heap / glibc's defaults";
  if (!serving) {
    verdicts.notMeasured(figure, "the sample server did not start");
    return verdicts.exitCode();
  }
  std::vector<double> client, defaults;
  for (int run = 0; run < kRunsPerSide; ++run) {
    const bool clientFirst = run % 2 == 0;
    for (const bool asTheClient : {clientFirst, !clientFirst}) {
      const Figures figures = runChild(asTheClient, server.baseUrl(), 2 * run + (asTheClient ? 0 : 1));
      const char* side = asTheClient ? "client heap" : "glibc's defaults";
      if (!figures.measured) {
        std::printf("run %d, %s: not measured: %s\n", run + 1, side, figures.failure[0] ? figures.failure : "the child did not answer");
        verdicts.notMeasured(figure, "a journey did not end done");
        return verdicts.exitCode();
      }
      std::printf("run %d, %s: resident %.1f MiB (peak %.1f), heap in use %.1f MiB\n", run + 1, side, figures.residentMiB,
                  figures.peakResidentMiB, figures.heapInUseMiB);
      (asTheClient ? client : defaults).push_back(figures.residentMiB);
    }
  }
  std::printf("medians of %d runs: client heap %.1f MiB, glibc's defaults %.1f MiB\n", kRunsPerSide, median(client),
              median(defaults));
  verdicts.atMost(figure, Verdicts::ratio(median(client), median(defaults)), kMostResidentRatio);
  return verdicts.exitCode();
}

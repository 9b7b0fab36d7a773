// The post detail's content cells against bare Qt doing the same work, in one run (medians of
// repetitions, the repetitions of all sides in a random order, offscreen at device scale 2):
// - the news body: NewsDetailTableViewCell given a long news page, from the assignment until its
//   measured height reaches the detail model, against a bare QWebEngineView loading the same HTML
//   until loadFinished and reading the same height script (both without scroll bars, which would
//   narrow the page: the two heights must agree, or the pages were not the same);
// - a post of nine pictures: PostsDetailTableViewCell from the assignment until every picture is
//   placed and the cell is drawn (the pictures in the disk cache, the memory cache empty), against
//   QImageReader decoding the same nine files and painting them into a column of the same size.
#include "App/Detail/NewsDetailTableViewCell.h"
#include "App/Detail/PostsDetailTableViewCell.h"
#include "CoreLib/Models/Album.h"
#include "CoreLib/Models/LoginNetRespondBean.h"
#include "CoreLib/Models/Posts.h"
#include "CoreLib/ViewModels/DetailViewModel.h"
#include "CoreLib/ViewModels/NewsDetailViewModel.h"
#include "Platform/Runtime/GlobalQueue.h"
#include "Platform/UI/ImageDiskCache.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/ImageLoaderRegistry.h"
#include "Platform/UI/RemoteImageLoader.h"
#include "Platform/Web/ContentWebView.h"
#include "Platform/Web/WebEngineSetup.h"
#include "SampleServer/SampleData.h"
#include "bench/support/ClientHeap.h"
#include "bench/support/GeneratedPicture.h"
#include "bench/support/InterleavedRepetitions.h"
#include "bench/support/OffscreenAtScale2.h"
#include "bench/support/RatioReporter.h"
#include "bench/support/RunEventLoopUntil.h"
#include "bench/support/Verdicts.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonObject>
#include <QPainter>
#include <QTemporaryDir>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kWindowWidth = 375;
constexpr int kWindowHeight = 667;
constexpr int kPictures = 9;
// A medium picture as a phone uploads it: portrait, 3:4.
constexpr int kPictureWidth = 720;
constexpr int kPictureHeight = 960;

QString gNewsBody;                  // the sample server's long news page ("n1")
std::vector<QUrl> gPictureUrls;     // the nine addresses whose files the disk cache holds
std::vector<QString> gPicturePaths; // the same files
QString gPictureFolder;
// Why a side of each comparison did not do its job, empty while every side did: its verdict is then
// not measured, whatever the other repetitions timed.
std::string gNewsFailure;
std::string gPicturesFailure;
std::string gOneThreadFailure;  // the one-thread decode, printed beside the pool's

// The same page each round but never the same text, so the cell (which skips a body it shows) and
// the bare view both load it anew.
QString bodyOfRound(int round) { return gNewsBody + QStringLiteral("<!-- %1 -->").arg(round); }

// ---- The news body ----

struct NewsCellSide {
  QWidget window;
  NewsDetailTableViewCell* cell = nullptr;
  std::shared_ptr<DetailViewModel> detail = std::make_shared<DetailViewModel>();
  NewsDetailViewModel news;
  int round = 0;

  NewsCellSide() {
    window.resize(kWindowWidth, kWindowHeight);
    cell = new NewsDetailTableViewCell(&window);
    cell->setGeometry(0, 0, kWindowWidth, kWindowHeight);
    detail->setDetailViewModelType(DetailViewModelTypeEnumNews);
    detail->setTitle(QStringLiteral("穆星遥新闻第1期：新歌发布"));
    detail->setSouce(QStringLiteral("娱乐周刊"));
    detail->setDate(QStringLiteral("12-11 18:00"));
    news.setDetailViewModel(detail);
    window.show();
  }
  // Assigns the next round's body and waits for its height in the model; false when none came.
  bool loadOnce() {
    detail->setContentActualHeight(0);
    news.setNewsHtmlString(bodyOfRound(++round));
    cell->setViewModel(&news);
    return runEventLoopUntil([&] { return detail->contentActualHeight() > 1; });
  }
};

struct BareViewSide {
  QWidget window;
  QWebEngineView* view = nullptr;
  int round = 0;

  BareViewSide() {
    window.resize(kWindowWidth, kWindowHeight);
    view = new QWebEngineView(&window);
    // Shown whole, as the cell shows its page: a scroll bar would narrow the text and lengthen it.
    view->settings()->setAttribute(QWebEngineSettings::ShowScrollBars, false);
    view->setGeometry(NewsDetailTableViewCell::kSideMargin, 0, kWindowWidth - 2 * NewsDetailTableViewCell::kSideMargin,
                      kWindowHeight);
    window.show();
  }
  double lastHeight = 0;

  bool loadOnce() {
    // Shared with the answers, which may come after a round that gave up.
    struct Round {
      bool finished = false;
      double height = 0;
    };
    auto thisRound = std::make_shared<Round>();
    const QMetaObject::Connection connection =
        QObject::connect(view->page(), &QWebEnginePage::loadFinished, view, [this, thisRound](bool ok) {
          if (!ok) return;
          view->page()->runJavaScript(QString::fromLatin1(NewsDetailTableViewCell::kHeightScript),
                                      [thisRound](const QVariant& answer) {
                                        thisRound->height = answer.toDouble();
                                        thisRound->finished = true;
                                      });
        });
    view->setHtml(bodyOfRound(++round), QUrl());
    const bool done = runEventLoopUntil([&] { return thisRound->finished; });
    QObject::disconnect(connection);
    lastHeight = thisRound->height;
    return done && thisRound->height > 1;
  }
};

std::unique_ptr<NewsCellSide> gNewsCell;
std::unique_ptr<BareViewSide> gBareView;

template <class Side>
void loadRounds(benchmark::State& state, Side& side, const char* whose) {
  for (auto _ : state) {
    if (!side.loadOnce()) {
      gNewsFailure = std::string(whose) + ": the page did not measure";
      state.SkipWithError(gNewsFailure.c_str());
      return;
    }
  }
}

void BM_NewsCellBodyToHeight(benchmark::State& state) { loadRounds(state, *gNewsCell, "the cell"); }
void BM_BareWebEngineViewToHeight(benchmark::State& state) { loadRounds(state, *gBareView, "the bare view"); }

// ---- The nine pictures ----


std::shared_ptr<DetailViewModel> ninePictureModel() {
  auto posts = std::make_shared<Posts>();
  posts->setPostsId(QStringLiteral("f4"));
  posts->setPostsType(PostsTypeEnumFans);
  auto publisher = std::make_shared<LoginNetRespondBean>();
  publisher->setUserId(QStringLiteral("u-fan"));
  publisher->setNickname(QStringLiteral("澜星"));
  publisher->setLevel(3);
  posts->setPublisher(publisher);
  QList<std::shared_ptr<Album>> albums;
  for (const QUrl& url : gPictureUrls) {
    auto album = std::make_shared<Album>();
    album->setMediumImageUrl(url.toString());
    albums.append(album);
  }
  auto model = std::make_shared<DetailViewModel>();
  model->setPosts(posts);
  model->setPublisher(publisher);
  model->setDetailViewModelType(DetailViewModelTypeEnumFans);
  model->setSouce(QStringLiteral("粉丝团"));
  model->setDate(QStringLiteral("3分钟前"));
  model->setContent(QStringLiteral("澜星的分享 4：舞台上的九个瞬间。"));
  model->setTopicID(QStringLiteral("3"));
  model->setTopicName(QStringLiteral("舞台瞬间"));
  model->setImageAlbumList(albums);
  return model;
}

QImage frameOf(QSize size) {
  QImage frame(size * 2, QImage::Format_ARGB32_Premultiplied);
  frame.setDevicePixelRatio(2);
  frame.fill(Qt::white);
  return frame;
}

QImage gLastPostsFrame;

// Splits each round in two stages and reports their average times as counters, so a run shows where
// a side spends its time.
class StageClock {
 public:
  void start() { start_ = std::chrono::steady_clock::now(); }
  void firstStageEnded() { split_ = std::chrono::steady_clock::now(); }
  void secondStageEnded() {
    const auto end = std::chrono::steady_clock::now();
    first_ += std::chrono::duration<double, std::milli>(split_ - start_).count();
    second_ += std::chrono::duration<double, std::milli>(end - split_).count();
  }
  void report(benchmark::State& state, const char* firstName, const char* secondName) const {
    state.counters[firstName] = benchmark::Counter(first_, benchmark::Counter::kAvgIterations);
    state.counters[secondName] = benchmark::Counter(second_, benchmark::Counter::kAvgIterations);
  }

 private:
  std::chrono::steady_clock::time_point start_;
  std::chrono::steady_clock::time_point split_;
  double first_ = 0;
  double second_ = 0;
};

// What is wrong with the drawn cell, or nothing: nine pictures placed in a column of their height,
// each drawn (its middle is not the cell's white).
QString wrongInDrawnCell(const PostsDetailTableViewCell& cell, const QImage& frame) {
  const qreal expected = kPictures * (kPictureHeight * cell.columnWidth() / kPictureWidth) +
                         (kPictures - 1) * PostsDetailTableViewCell::kPictureSpacing;
  if (std::abs(cell.albumViewHeight() - expected) > 1) return QStringLiteral("the column is not nine pictures high");
  int drawn = 0;
  for (const ImageView* view : cell.cacheImageViews()) {
    if (!view->isVisible()) continue;
    const QPoint middle = view->mapTo(&cell, view->rect().center()) * 2;
    if (frame.pixelColor(middle) != QColor(Qt::white)) ++drawn;
  }
  return drawn == kPictures ? QString() : QStringLiteral("%1 of the nine pictures drawn").arg(drawn);
}

void BM_PostsCellNinePicturesSetToDrawn(benchmark::State& state) {
  auto loader = std::make_shared<RemoteImageLoader>(nullptr, gPictureFolder);
  ImageLoaderRegistry::setDefault(loader);
  const auto model = ninePictureModel();
  StageClock stages;
  for (auto _ : state) {
    state.PauseTiming();
    loader->memoryCache().removeAll();
    QWidget window;
    window.resize(kWindowWidth, kWindowHeight);
    auto* cell = new PostsDetailTableViewCell(&window);
    cell->setGeometry(0, 0, kWindowWidth, kWindowHeight);
    window.show();
    QCoreApplication::processEvents();
    state.ResumeTiming();
    stages.start();
    cell->setViewModel(model);
    if (!runEventLoopUntil([&] { return cell->dowloadingImageCount() == 0; })) {
      gPicturesFailure = "the cell's pictures did not arrive";
      state.SkipWithError(gPicturesFailure.c_str());
      break;
    }
    stages.firstStageEnded();
    cell->setGeometry(0, 0, kWindowWidth, cell->heightForWidth(kWindowWidth));
    QImage frame = frameOf(cell->size());
    cell->render(&frame);
    benchmark::DoNotOptimize(frame.constBits());
    stages.secondStageEnded();
    state.PauseTiming();
    const QString wrong = wrongInDrawnCell(*cell, frame);
    if (!wrong.isEmpty()) {
      gPicturesFailure = "the cell: " + wrong.toStdString();
      state.SkipWithError(gPicturesFailure.c_str());
      break;
    }
    gLastPostsFrame = frame;
    state.ResumeTiming();
  }
  stages.report(state, "arrived_ms", "placed_drawn_ms");
  ImageLoaderRegistry::setDefault(nullptr);
}

// Decodes the nine files (on the app's worker pool, or on the main thread), then paints them as wide
// as the column, 5 apart, into one picture at scale 2.
void decodeAndPaint(benchmark::State& state, bool onPool, std::string& failure) {
  const qreal width = kWindowWidth - 2 * PostsDetailTableViewCell::kColumnSideMargin;
  std::vector<QImage> decoded(gPicturePaths.size());
  StageClock stages;
  for (auto _ : state) {
    state.PauseTiming();
    std::fill(decoded.begin(), decoded.end(), QImage());
    state.ResumeTiming();
    stages.start();
    for (size_t i = 0; i < gPicturePaths.size(); ++i) {
      auto read = [path = gPicturePaths[i], slot = &decoded[i]] {
        QImageReader reader(path);
        reader.read(slot);
      };
      if (onPool) {
        GlobalQueue::async(read);
      } else {
        read();
      }
    }
    if (onPool) GlobalQueue::waitForIdle();
    stages.firstStageEnded();
    qreal height = 0;
    for (const QImage& picture : decoded) height += picture.height() * width / picture.width() + 5;
    QImage frame = frameOf(QSize(int(width), int(std::ceil(height))));
    QPainter painter(&frame);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    qreal top = 0;
    for (const QImage& picture : decoded) {
      const qreal h = picture.height() * width / picture.width();
      painter.drawImage(QRectF(0, top, width, h), picture);
      top += h + 5;
    }
    painter.end();
    benchmark::DoNotOptimize(frame.constBits());
    stages.secondStageEnded();
    // A file that did not decode would paint nothing and make the baseline quicker than its job.
    if (std::any_of(decoded.begin(), decoded.end(), [](const QImage& picture) { return picture.isNull(); })) {
      failure = "QImageReader: a picture did not decode";
      state.SkipWithError(failure.c_str());
      break;
    }
  }
  stages.report(state, "decoded_ms", "painted_ms");
}

void BM_QImageReaderNineOnThePoolAndPaint(benchmark::State& state) { decodeAndPaint(state, true, gPicturesFailure); }
void BM_QImageReaderNineOnOneThreadAndPaint(benchmark::State& state) { decodeAndPaint(state, false, gOneThreadFailure); }

BENCHMARK(BM_NewsCellBodyToHeight)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10)->Repetitions(7);
BENCHMARK(BM_BareWebEngineViewToHeight)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10)->Repetitions(7);
BENCHMARK(BM_PostsCellNinePicturesSetToDrawn)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0)->Repetitions(7);
BENCHMARK(BM_QImageReaderNineOnThePoolAndPaint)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0)->Repetitions(7);
BENCHMARK(BM_QImageReaderNineOnOneThreadAndPaint)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0)->Repetitions(7);

QString sampleNewsBody() {
  SampleData data;
  QString error;
  if (!data.loadFolder(SampleData::defaultFolder(), &error)) return {};
  for (const QJsonValue& post : data.value(QStringLiteral("posts")).toArray())
    if (post.toObject().value("id").toString() == QLatin1String("n1"))
      return post.toObject().value("newsHtmlString").toString();
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  // The heap as the client runs on it once its start-up is over.
  setUpHeapAsTheClient(ClientHeap::AfterStartUp);
  drawOffscreenAtScale2();
  WebEngineSetup::prepareBeforeApplication();
  QApplication app(argc, argv);
  WebEngineSetup::prepareWindowsForWebViews();

  gNewsBody = sampleNewsBody();
  if (gNewsBody.size() < 1000) {
    std::fprintf(stderr, "the sample news body (n1) is missing\n");
    return 1;
  }
  QTemporaryDir folder;
  gPictureFolder = folder.path();
  const ImageDiskCache disk(gPictureFolder);
  for (int i = 0; i < kPictures; ++i) {
    gPictureUrls.emplace_back(QStringLiteral("http://pictures.test/posts/f4/%1.jpg").arg(i));
    const QString key = IImageLoader::cacheKeyForURL(gPictureUrls.back());
    disk.storeData(generatedPicture(i, QSize(kPictureWidth, kPictureHeight), "JPEG"), key);
    gPicturePaths.push_back(disk.pathForKey(key));
  }

  // Both pages start their browser, their renderer and their first page before anything is timed;
  // the bare view then stands where the cell's page stands, as wide and as tall.
  gNewsCell = std::make_unique<NewsCellSide>();
  gBareView = std::make_unique<BareViewSide>();
  if (!gNewsCell->loadOnce() || !gBareView->loadOnce()) {
    std::fprintf(stderr, "the browser did not measure the news page\n");
    return 1;
  }
  // The cell as tall as it asks (as the screen sizes its row), and the bare page in the same place.
  NewsDetailTableViewCell* newsCell = gNewsCell->cell;
  newsCell->setGeometry(0, 0, kWindowWidth, newsCell->heightForWidth(kWindowWidth));
  gNewsCell->window.resize(newsCell->size());
  gBareView->window.resize(newsCell->size());
  QCoreApplication::processEvents();
  gBareView->view->setGeometry(newsCell->webView()->geometry());

  initializeWithInterleavedRepetitions(argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  Verdicts verdicts("DetailContentCellsBench");
  const double cellNews = reporter.medianOf("BM_NewsCellBodyToHeight").real;
  const double bareNews = reporter.medianOf("BM_BareWebEngineViewToHeight").real;
  // The same page at the same width measures the same: the cell keeps the height less its allowance.
  const double cellHeight = gNewsCell->detail->contentActualHeight();
  std::printf("news body to its height: the cell reports %.0f points, the bare page measures %.0f\n", cellHeight,
              gBareView->lastHeight);
  const char* const newsFigure = "news body to its height, cell / bare QWebEngineView";
  if (!gNewsFailure.empty())
    verdicts.notMeasured(newsFigure, gNewsFailure);
  else if (std::abs(cellHeight + NewsDetailTableViewCell::kHeightAllowance - gBareView->lastHeight) > 1)
    verdicts.notMeasured(newsFigure, "the two pages measured different heights");
  else
    verdicts.atMost(newsFigure, Verdicts::ratio(cellNews, bareNews), 1.2);
  const double cellPictures = reporter.medianOf("BM_PostsCellNinePicturesSetToDrawn").real;
  const double pool = reporter.medianOf("BM_QImageReaderNineOnThePoolAndPaint").real;
  const double single = reporter.medianOf("BM_QImageReaderNineOnOneThreadAndPaint").real;
  const char* const picturesFigure = "nine-picture post set to drawn, cell / QImageReader on the same pool and paint";
  if (!gPicturesFailure.empty())
    verdicts.notMeasured(picturesFigure, gPicturesFailure);
  else
    verdicts.atMost(picturesFigure, Verdicts::ratio(cellPictures, pool), 1.5);
  if (!gOneThreadFailure.empty())
    std::printf("nine-picture post set to drawn: QImageReader on one thread did not measure: %s\n",
                gOneThreadFailure.c_str());
  else if (cellPictures > 0 && single > 0)
    std::printf("nine-picture post set to drawn: cell / QImageReader on one thread and paint = %.2f\n",
                cellPictures / single);
  // The last drawn post, for a person to look at.
  const QString artifacts = qEnvironmentVariable("TEST_ARTIFACTS_DIR");
  if (!artifacts.isEmpty() && !gLastPostsFrame.isNull())
    gLastPostsFrame.save(artifacts + QStringLiteral("/DetailContentCellsBench_posts.png"));
  gNewsCell.reset();
  gBareView.reset();
  GlobalQueue::waitForIdle();
  benchmark::Shutdown();
  return verdicts.exitCode();
}

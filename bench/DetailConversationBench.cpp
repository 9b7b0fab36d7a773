// The post detail's conversation against bare Qt showing the same texts, in one run (offscreen at
// device scale 2), a star's post with 200 comments on a sample server in a process of its own:
//   opened = a new detail screen opened by id, pushed on a navigation stack already shown, until the
//            event loop has drawn the first frame with the post and the first comment rows (the
//            benchmark checks that those cells were painted, that the loading overlay is gone and
//            that the rows hold this opening's texts). Everything from the push counts, the work
//            the screen does in the route's fixed 0.3 s wait included; of the wait only the main
//            thread's sleep is left out (the wait passes on the virtual clock, and what the screen
//            asked for in it answers before the route goes on, as in the 0.3 s a device waits).
//            Each opening is a new screen on comment texts no screen has laid out (a number added
//            to each) and pictures that are on disk but not in memory (a new picture loader),
//            against
//            a new QTextBrowser, in a window already shown, given the 200 comments as HTML (new
//            texts too) until the event loop has drawn it.
//            Both sides are timed alike on the same clocks (bench/support/OpeningTimer.h): the
//            process's CPU time, and wall time less the sleep inside a fixed wait; the medians
//            over every opening of each side are compared, and the sides' repetitions run
//            interleaved in a random order.
//   paged  = the same screen until all 200 comments are listed (after the first, the pages of 10
//            asked for one after the other, as the load-more footer asks, the table reloaded on
//            each) and the window painted: no target, it is twenty round trips to the server;
//   reload = the screen holding the 200 rows: its table reloaded and rendered, against the
//            browser's opening (the screen's own work without the server);
//   frame  = the screen's table moved 12 points and the window rendered, against a QListView of the
//            same 200 rows (a delegate painting name and text) moved and rendered the same way.
#include "App/Detail/CommentsTableViewCell.h"
#include "App/Detail/DetailViewController.h"
#include "App/Shell/MainStoryboard.h"
#include "App/Widgets/PreloadViewController.h"
#include "CoreLib/Models/Posts.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/ServerBaseUrl.h"
#include "CoreLib/ViewModels/CommentListViewModel.h"
#include "Platform/Device/ImageDownloadEngine.h"
#include "Platform/Runtime/VirtualScheduler.h"
#include "Platform/UI/Font.h"
#include "Platform/UI/ImageLoaderRegistry.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/RemoteImageLoader.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/Window.h"
#include "SampleServer/SampleServer.h"
#include "bench/support/ClientHeap.h"
#include "bench/support/OffscreenAtScale2.h"
#include "bench/support/OpeningTimer.h"
#include "bench/support/InterleavedRepetitions.h"
#include "bench/support/RatioReporter.h"
#include "bench/support/RunEventLoopUntil.h"
#include "bench/support/SampleServerProcess.h"
#include "bench/support/ScrollSides.h"
#include "bench/support/Verdicts.h"

#include <benchmark/benchmark.h>

#include <QAbstractListModel>
#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QListView>
#include <QNetworkAccessManager>
#include <QPainter>
#include <QPointer>
#include <QSet>
#include <QStyledItemDelegate>
#include <QTemporaryDir>
#include <QTextBrowser>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kComments = 200;
constexpr int kScrollStep = 12;
constexpr int kMargin = 15;
const QString kPostId = QStringLiteral("s8");
const QString kCommentIdPrefix = QStringLiteral("bench-c");

struct ShownComment {
  QString nickname;
  QString content;
};
std::vector<ShownComment> gComments;  // newest first, as the screen lists them
bool gFailed = false;

const char* const kPieces[] = {"支持星遥！", "The new song is on repeat all day. ", "演唱会那天一定去，",
                               "谢谢你一直以来的陪伴。", "See you in Shanghai! ", "和声好美，循环了一整晚，"};
const QString kFans[] = {"5a3c9e1d7b2f40c8e6d10001", "5a3c9e1d7b2f40c8e6d10002", "5a3c9e1d7b2f40c8e6d10003"};

// 200 comments on the star's post s8, by the three fans in turn, of one to six pieces each.
void makeComments() {
  const QString names[] = {"晚风", "澜星", "小星星"};
  for (int i = 0; i < kComments; ++i) {
    QString text = QStringLiteral("%1. ").arg(i + 1);
    for (int n = 0; n < 1 + (i * 7) % 6; ++n) text += QString::fromUtf8(kPieces[(i + n) % std::size(kPieces)]);
    gComments.push_back({names[i % 3], text});
  }
}

// A comment's text as the opening numbered `opening` shows it: texts no screen has laid out yet, as
// a first opening's are (labels keep the lines they measured, and the same texts again would find
// them laid out).
QString commentText(size_t index, int opening) { return QStringLiteral("%1 (%2)").arg(gComments.at(index).content).arg(opening); }

// Runs in the server's process.
void addComments(SampleServer& server) {
  const qint64 newest = 1765600000000;
  server.updateData([&](SampleData& data) {
    QJsonArray comments = data.value(QStringLiteral("comments")).toArray();
    for (int i = 0; i < kComments; ++i) {
      const qint64 time = newest - qint64(i) * 60000;
      comments.append(QJsonObject{{"id", kCommentIdPrefix + QString::number(i)},
                                  {"postId", kPostId},
                                  {"createTime", time},
                                  {"time", time},
                                  {"content", gComments[size_t(i)].content},
                                  {"publisher", kFans[i % 3]},
                                  {"landlordReply", ""}});
    }
    data.setValue(QStringLiteral("comments"), comments);
    QJsonArray posts = data.value(QStringLiteral("posts")).toArray();
    for (int i = 0; i < posts.size(); ++i) {
      QJsonObject post = posts[i].toObject();
      if (post.value("id").toString() != kPostId) continue;
      post["commentNum"] = kComments;
      posts[i] = post;
    }
    data.setValue(QStringLiteral("posts"), posts);
  });
}

// Runs in the server's process: the comments as the opening numbered `opening` shows them.
void numberCommentTexts(SampleServer& server, int opening) {
  server.updateData([opening](SampleData& data) {
    QJsonArray comments = data.value(QStringLiteral("comments")).toArray();
    for (qsizetype i = 0; i < comments.size(); ++i) {
      QJsonObject comment = comments[i].toObject();
      const QString id = comment.value("id").toString();
      if (!id.startsWith(kCommentIdPrefix)) continue;
      comment["content"] = commentText(id.mid(kCommentIdPrefix.size()).toULongLong(), opening);
      comments[i] = comment;
    }
    data.setValue(QStringLiteral("comments"), comments);
  });
}

SampleServerProcess gServer;
int gOpening = 0;

// Every widget painted since clear(), seen by an application-wide filter (present for every side).
class PaintProbe : public QObject {
 public:
  void clear() { painted_.clear(); }
  bool painted(const QObject* widget) const { return painted_.contains(widget); }
  // The widget or a part of it painted: a view covered by opaque parts gets no paint of its own.
  bool paintedIn(const QWidget* widget) const {
    if (painted(widget)) return true;
    const QList<QWidget*> parts = widget->findChildren<QWidget*>();
    return std::any_of(parts.begin(), parts.end(), [this](const QWidget* part) { return painted(part); });
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted_.insert(watched);
    return false;
  }

 private:
  QSet<const QObject*> painted_;
};
PaintProbe* gProbe = nullptr;

// Pictures fetched once are on disk; each opening starts with none of them in memory.
QNetworkAccessManager* gPictureEngine = nullptr;
QString gPictureFolder;
std::shared_ptr<RemoteImageLoader> freshPictureLoader() {
  auto loader = std::make_shared<RemoteImageLoader>(gPictureEngine, gPictureFolder);
  ImageLoaderRegistry::setDefault(loader);
  return loader;
}

// What closing a side leaves queued (deferred deletions, the repaint of what shows under it) runs
// before the next opening is timed, so no opening pays for the one before.
void settleAfterClosing() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
}

// ---- the detail screen ----

struct ScreenSide {
  ScopedVirtualScheduler clock;
  Window window;
  // The screen is pushed on a navigation stack that is already shown, as a feed opens it.
  QPointer<NavigationController> navigation;
  QPointer<DetailViewController> detail;
  std::shared_ptr<RemoteImageLoader> pictures;

  ScreenSide() {
    navigation = new NavigationController(new ViewController);
    window.setRootViewController(navigation);
    window.makeKeyAndVisible();
    clock.runPending();
  }
  ~ScreenSide() {
    close();
    window.setRootViewController(nullptr);
    clock.runPending();
  }
  void close() {
    if (!detail) return;
    navigation->popToRootViewControllerAnimated(false);
    clock.runPending();
    delete detail;
    settleAfterClosing();
  }
  enum class Pages { First, All };
  // Opens a new screen on the post, on this opening's comment texts, until the first frame with the
  // post and the first comment rows is drawn, or until every page is listed and the window painted;
  // false when it gave up or did not show what it should.
  bool open(Pages pages, OpeningTimer::Figures* figures = nullptr) {
    close();
    const int opening = ++gOpening;
    if (!gServer.send(opening)) return false;
    pictures = freshPictureLoader();
    gProbe->clear();
    OpeningTimer timer;
    timer.start();
    detail = new DetailViewController;
    navigation->pushViewController(detail, false);
    detail->setArgumentsWithPostsId(kPostId, PostsTypeEnumStar);
    clock.runPending();
    // The route's wait: its timers run at once on the virtual clock, then the main thread sleeps
    // until what the screen asked for in it has answered; that sleep is what a device idles through.
    timer.beginWait();
    clock.advance(qint64(DetailViewController::kRouteDelaySeconds * 1000) - 1);
    CommentListViewModel& thread = *detail->commentListViewModel();
    if (!runEventLoopUntil([&] {
          clock.runPending();
          return !thread.requestCommentListCommand().executing().get();
        }))
      return false;
    timer.endWait();
    clock.advance(1);
    const bool done = runEventLoopUntil([&] {
      clock.runPending();
      if (pages == Pages::First) return firstScreenDrawn();
      if (thread.commandList().isEmpty() || !detail->detailViewModel()) return false;
      if (thread.commandList().size() >= kComments && thread.isLastPage()) return true;
      // The next page, as the load-more footer asks for it; refused while one is on its way.
      if (!thread.isLastPage()) thread.requestCommentListCommand().execute();
      return false;
    });
    if (done && pages == Pages::All) QCoreApplication::processEvents();  // the window painted
    if (figures) *figures = timer.stop();
    // Untimed: what was drawn is what it should be, and the pictures asked for have landed, so
    // their decoding does not fall into the next opening.
    const bool shown = done && (pages == Pages::All ? table()->numberOfRowsInSection(0) == kComments + 2 : showsOpening(opening));
    runEventLoopUntil([&] { return pictures->loadsInFlight() == 0; });
    return shown;
  }
  // The post's row and every comment row on screen painted since the opening began (a cell paints
  // only once the loading overlay is gone: the overlay's sheet covers the table until a model shows).
  bool firstScreenDrawn() const {
    if (!detail || !detail->detailViewModel() || detail->commentListViewModel()->commandList().isEmpty()) return false;
    bool post = false, comment = false;
    for (const IndexPath& path : table()->indexPathsForVisibleRows()) {
      const TableViewCell* cell = table()->cellForRowAtIndexPath(path);
      if (!cell || !gProbe->paintedIn(cell)) return false;
      post |= path.row == 0;
      comment |= path.row >= 2;
    }
    return post && comment;
  }
  // The overlay gone and the first comment row holding this opening's newest comment.
  bool showsOpening(int opening) const {
    if (detail->preloadViewController()->type() != PreloadTypeEnumContent) return false;
    const auto* first = dynamic_cast<const CommentsTableViewCell*>(table()->cellForRowAtIndexPath(IndexPath::indexPathForRow(2, 0)));
    return first && first->contentLable()->text() == commentText(0, opening);
  }
  QWidget* screen() { return &window; }
  TableView* table() const { return detail->tableView(); }
  void scrollTo(int y) { table()->setContentOffset(QPointF(0, y)); }
  int maximum() { return int(table()->maximumOffset().y()); }
  // Reloaded and the window painted by the event loop, as the baseline is.
  void reload() {
    table()->reloadData();
    QCoreApplication::processEvents();
  }
  // The reload and frame figures need all 200 rows (an opening lists the first page only).
  bool holdingAllRows() {
    if (detail && table()->numberOfRowsInSection(0) == kComments + 2) return true;
    return open(Pages::All);
  }
};

// ---- the baselines ----

QString commentsHtml(int opening) {
  QString html;
  for (size_t i = 0; i < gComments.size(); ++i)
    html += QStringLiteral("<p><b>%1</b><br>%2</p>").arg(gComments[i].nickname.toHtmlEscaped(), commentText(i, opening).toHtmlEscaped());
  return html;
}

struct BrowserSide {
  QWidget window;  // shown once, as the screen's window is
  QPointer<QTextBrowser> browser;

  explicit BrowserSide(QSize size) {
    window.resize(size);
    window.show();
    QCoreApplication::processEvents();
  }
  // A new browser given this opening's texts, until the event loop has drawn it.
  bool open(OpeningTimer::Figures* figures) {
    delete browser;
    settleAfterClosing();
    const int opening = ++gOpening;
    const QString html = commentsHtml(opening);
    gProbe->clear();
    OpeningTimer timer;
    timer.start();
    browser = new QTextBrowser(&window);
    browser->setGeometry(window.rect());
    browser->setFrameShape(QFrame::NoFrame);
    browser->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    browser->setHtml(html);
    browser->show();
    const bool drawn = runEventLoopUntil([&] { return gProbe->painted(browser->viewport()); });
    *figures = timer.stop();
    return drawn && browser->toPlainText().contains(commentText(0, opening));
  }
};

class CommentsModel : public QAbstractListModel {
 public:
  int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : int(gComments.size()); }
  QVariant data(const QModelIndex& index, int role) const override {
    if (role == Qt::DisplayRole) return gComments[size_t(index.row())].content;
    if (role == Qt::ToolTipRole) return gComments[size_t(index.row())].nickname;
    return {};
  }
};

// Name on one line, the text wrapped under it.
class CommentDelegate : public QStyledItemDelegate {
 public:
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const QRect text = option.fontMetrics.boundingRect(QRect(0, 0, option.rect.width() - 2 * kMargin, 100000),
                                                       Qt::TextWordWrap, index.data().toString());
    return QSize(option.rect.width(), option.fontMetrics.height() + text.height() + 2 * kMargin);
  }
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const QRect inside = option.rect.adjusted(kMargin, kMargin, -kMargin, -kMargin);
    painter->drawText(inside, Qt::AlignLeft | Qt::AlignTop, index.data(Qt::ToolTipRole).toString());
    painter->drawText(inside.adjusted(0, option.fontMetrics.height(), 0, 0), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop,
                      index.data().toString());
    painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
  }
};

using ListSide = ListViewSide<CommentsModel, CommentDelegate>;

std::unique_ptr<ScreenSide> gScreen;
std::unique_ptr<BrowserSide> gBrowser;
std::unique_ptr<ListSide> gList;

// Every timed opening of each side, for the medians the verdicts compare.
std::vector<OpeningTimer::Figures> gScreenOpenings, gBrowserOpenings;

template <class Open>
void timeOpenings(benchmark::State& state, std::vector<OpeningTimer::Figures>* kept, Open open, const char* failure) {
  double cpuMs = 0;
  for (auto _ : state) {
    OpeningTimer::Figures figures;
    if (!open(&figures)) {
      gFailed = true;
      state.SkipWithError(failure);
      return;
    }
    if (kept) kept->push_back(figures);
    cpuMs += figures.cpuMs;
    state.SetIterationTime(figures.wallMs / 1000);
  }
  state.counters["cpu_ms"] = benchmark::Counter(cpuMs, benchmark::Counter::kAvgIterations);
}

void BM_DetailOpenedTo200CommentsDrawn(benchmark::State& state) {
  timeOpenings(state, &gScreenOpenings, [](OpeningTimer::Figures* f) { return gScreen->open(ScreenSide::Pages::First, f); },
               "the screen did not draw the post and its first comment rows");
}
void BM_QTextBrowser200CommentsDrawn(benchmark::State& state) {
  timeOpenings(state, &gBrowserOpenings, [](OpeningTimer::Figures* f) { return gBrowser->open(f); },
               "the browser did not draw the comments");
}
void BM_DetailPagedThrough200Comments(benchmark::State& state) {
  timeOpenings(state, nullptr, [](OpeningTimer::Figures* f) { return gScreen->open(ScreenSide::Pages::All, f); },
               "the screen did not list the 200 comments");
}

void BM_DetailReload200CommentsAndDraw(benchmark::State& state) {
  if (!gScreen->holdingAllRows()) {
    gFailed = true;
    state.SkipWithError("the screen did not list the 200 comments");
    return;
  }
  ScrollLoops::reload(state, *gScreen);
}

std::vector<double> gScreenFrameSeconds, gListFrameSeconds;

void BM_DetailCommentsFrame(benchmark::State& state) {
  if (!gScreen->holdingAllRows()) {
    gFailed = true;
    state.SkipWithError("the screen did not list the 200 comments");
    return;
  }
  ScrollLoops::frames(state, *gScreen, kScrollStep, gScreenFrameSeconds);
}
void BM_QListViewCommentsFrame(benchmark::State& state) { ScrollLoops::frames(state, *gList, kScrollStep, gListFrameSeconds); }

BENCHMARK(BM_DetailOpenedTo200CommentsDrawn)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5)->Repetitions(9);
BENCHMARK(BM_QTextBrowser200CommentsDrawn)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5)->Repetitions(9);
BENCHMARK(BM_DetailPagedThrough200Comments)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5)->Repetitions(7);
BENCHMARK(BM_DetailReload200CommentsAndDraw)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10)->Repetitions(7);
BENCHMARK(BM_DetailCommentsFrame)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(300)->Repetitions(7);
BENCHMARK(BM_QListViewCommentsFrame)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(300)->Repetitions(7);

double median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}
double medianOf(const std::vector<OpeningTimer::Figures>& openings, double OpeningTimer::Figures::*figure) {
  std::vector<double> values;
  for (const OpeningTimer::Figures& f : openings) values.push_back(f.*figure);
  return median(values);
}

}  // namespace

int main(int argc, char** argv) {
  // The server's process is forked before Qt or any thread starts.
  makeComments();
  if (!gServer.start(addComments, numberCommentTexts)) {
    std::fprintf(stderr, "the sample server did not start: %s\n", qPrintable(gServer.baseUrl()));
    return 1;
  }
  // The heap as the client runs on it once its start-up is over.
  setUpHeapAsTheClient(ClientHeap::AfterStartUp);
  drawOffscreenAtScale2();
  QApplication app(argc, argv);
  Font::installApplicationFont();
  // The screen makes its bottom bar and input by storyboard identifier.
  MainStoryboard::registerScreens();
  setServerBaseUrl(gServer.baseUrl());
  PaintProbe probe;
  gProbe = &probe;
  app.installEventFilter(&probe);
  QNetworkAccessManager pictureEngine;
  QTemporaryDir pictureFolder;
  ImageDownloadEngine::setDefaultEngine(&pictureEngine, pictureFolder.path());
  gPictureEngine = &pictureEngine;
  gPictureFolder = pictureFolder.path();

  // Every side is made, loaded and drawn once before anything is timed (the avatars are fetched to
  // disk then); the baselines take the size of the screen's window.
  gScreen = std::make_unique<ScreenSide>();
  if (!gScreen->open(ScreenSide::Pages::All)) {
    std::fprintf(stderr, "the detail screen did not list the 200 comments\n");
    return 1;
  }
  const QSize size = gScreen->table()->size();
  gBrowser = std::make_unique<BrowserSide>(size);
  OpeningTimer::Figures warm;
  if (!gBrowser->open(&warm)) {
    std::fprintf(stderr, "the browser did not draw the comments\n");
    return 1;
  }
  gList = std::make_unique<ListSide>(size);
  QCoreApplication::processEvents();

  // The openings of both sides run interleaved in a random order, so a busy spell of the machine
  // falls on either side alike.
  initializeWithInterleavedRepetitions(argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);

  Verdicts verdicts("DetailConversationBench");
  const double openedCpu = medianOf(gScreenOpenings, &OpeningTimer::Figures::cpuMs);
  const double openedWall = medianOf(gScreenOpenings, &OpeningTimer::Figures::wallMs);
  const double browserCpu = medianOf(gBrowserOpenings, &OpeningTimer::Figures::cpuMs);
  const double browserWall = medianOf(gBrowserOpenings, &OpeningTimer::Figures::wallMs);
  std::printf("opened to drawn, median of %zu openings: screen %.2f ms CPU, %.2f ms wall; QTextBrowser (%zu) %.2f ms CPU, %.2f ms wall\n",
              gScreenOpenings.size(), openedCpu, openedWall, gBrowserOpenings.size(), browserCpu, browserWall);
  if (gFailed) verdicts.notMeasured("post detail opened, 200 comments", "a side did not do its job");
  verdicts.atMost("post detail opened with 200 comments / QTextBrowser, CPU", Verdicts::ratio(openedCpu, browserCpu), 2);
  verdicts.atMost("post detail opened with 200 comments / QTextBrowser, wall", Verdicts::ratio(openedWall, browserWall), 2);
  const double frame = reporter.medianOf("BM_DetailCommentsFrame").real;
  const double listFrame = reporter.medianOf("BM_QListViewCommentsFrame").real;
  verdicts.atMost("comments frame / QListView", Verdicts::ratio(frame, listFrame), 2);
  const double paged = reporter.medianOf("BM_DetailPagedThrough200Comments").real;
  const double reload = reporter.medianOf("BM_DetailReload200CommentsAndDraw").real;
  std::printf("no target: paged through 200 comments %.1f ms (%.1fx the browser's opening); reloaded and drawn %.2f ms (%.2fx)\n",
              paged, Verdicts::ratio(paged, browserWall), reload, Verdicts::ratio(reload, browserWall));
  std::printf("frame: the table is %d x %d points; 99th percentile: screen %.0f us, QListView %.0f us\n", size.width(), size.height(),
              ScrollLoops::percentile99(gScreenFrameSeconds) * 1e6, ScrollLoops::percentile99(gListFrameSeconds) * 1e6);
  gScreen.reset();
  gBrowser.reset();
  gList.reset();
  benchmark::Shutdown();
  return verdicts.exitCode();
}

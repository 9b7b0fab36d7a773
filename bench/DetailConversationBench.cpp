// The post detail's conversation against bare Qt showing the same texts, in one run (medians of
// repetitions, offscreen at device scale 2), a star's post with 200 comments on an in-process sample
// server:
//   opened = a new detail screen opened by id, pushed on a navigation stack already shown, until its
//            first screen is drawn: the post and the first page of its comments arrive, the table
//            lays them out and the window is rendered (the route's fixed wait passes on the virtual
//            clock, outside the timing, and what the screen asked for in it has answered by its
//            end, as in the 0.3 s a device waits; each opening's comment texts are new to the app,
//            a number added to each, as a first opening's are), against
//            a QTextBrowser given all 200 comments as HTML, its window painted by the event loop
//            as the screen's is, and rendered;
//   paged  = the same screen until all 200 comments are listed (after the first, the pages of 10
//            asked for one after the other, as the load-more footer asks, the table reloaded on
//            each) and the window rendered: no target, it is twenty round trips to the server;
//   reload = the screen holding the 200 rows: its table reloaded and rendered, against the same
//            QTextBrowser figure (the screen's own work without the server);
//   frame  = the screen's table moved 12 points and the window rendered, against a QListView of the
//            same 200 rows (a delegate painting name and text) moved and rendered the same way.
#include "App/Detail/DetailViewController.h"
#include "App/Shell/MainStoryboard.h"
#include "CoreLib/Models/Posts.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/ServerBaseUrl.h"
#include "CoreLib/ViewModels/CommentListViewModel.h"
#include "Platform/Device/ImageDownloadEngine.h"
#include "Platform/Runtime/VirtualScheduler.h"
#include "Platform/UI/Font.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/Window.h"
#include "SampleServer/SampleServer.h"
#include "bench/support/RatioReporter.h"
#include "bench/support/RunEventLoopUntil.h"
#include "bench/support/ScrollSides.h"

#include <benchmark/benchmark.h>

#include <QAbstractListModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QListView>
#include <QNetworkAccessManager>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTemporaryDir>
#include <QTextBrowser>

#include <cstdio>
#include <memory>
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
QString gCommentsHtml;
bool gFailed = false;

const char* const kPieces[] = {"支持星遥！", "The new song is on repeat all day. ", "演唱会那天一定去，",
                               "谢谢你一直以来的陪伴。", "See you in Shanghai! ", "和声好美，循环了一整晚，"};

// 200 comments on the star's post s8, by the three fans in turn, of one to six pieces each.
void addComments(SampleServer& server) {
  const QString fans[] = {"5a3c9e1d7b2f40c8e6d10001", "5a3c9e1d7b2f40c8e6d10002", "5a3c9e1d7b2f40c8e6d10003"};
  const QString names[] = {"晚风", "澜星", "小星星"};
  const qint64 newest = 1765600000000;
  server.updateData([&](SampleData& data) {
    QJsonArray comments = data.value(QStringLiteral("comments")).toArray();
    for (int i = 0; i < kComments; ++i) {
      QString text = QStringLiteral("%1. ").arg(i + 1);
      for (int n = 0; n < 1 + (i * 7) % 6; ++n) text += QString::fromUtf8(kPieces[(i + n) % std::size(kPieces)]);
      const qint64 time = newest - qint64(i) * 60000;
      comments.append(QJsonObject{{"id", kCommentIdPrefix + QString::number(i)},
                                  {"postId", kPostId},
                                  {"createTime", time},
                                  {"time", time},
                                  {"content", text},
                                  {"publisher", fans[i % 3]},
                                  {"landlordReply", ""}});
      gComments.push_back({names[i % 3], text});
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
  for (const ShownComment& c : gComments)
    gCommentsHtml += QStringLiteral("<p><b>%1</b><br>%2</p>").arg(c.nickname.toHtmlEscaped(), c.content.toHtmlEscaped());
}

SampleServer* gServer = nullptr;

// Each opening lists comments whose texts no screen has laid out yet, as the first opening of a post
// does: labels keep the lines they measured, and the same texts again would find them laid out.
void freshCommentTexts() {
  static int opening = 0;
  ++opening;
  gServer->updateData([](SampleData& data) {
    QJsonArray comments = data.value(QStringLiteral("comments")).toArray();
    for (qsizetype i = 0; i < comments.size(); ++i) {
      QJsonObject comment = comments[i].toObject();
      const QString id = comment.value("id").toString();
      if (!id.startsWith(kCommentIdPrefix)) continue;
      const size_t index = id.mid(kCommentIdPrefix.size()).toULongLong();
      comment["content"] = QStringLiteral("%1 (%2)").arg(gComments.at(index).content).arg(opening);
      comments[i] = comment;
    }
    data.setValue(QStringLiteral("comments"), comments);
  });
}

// ---- the detail screen ----

struct ScreenSide {
  ScopedVirtualScheduler clock;
  Window window;
  // The screen is pushed on a navigation stack that is already shown, as a feed opens it.
  QPointer<NavigationController> navigation;
  QPointer<DetailViewController> detail;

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
  }
  enum class Pages { First, All };
  // Opens a new screen on the post and loads the first page of its comments, or every page; false
  // when it gave up. `ownMs` is the time it took but for the route's wait, which is idle time on a
  // device (the loading overlay fades in over it) and passes here on the virtual clock; the
  // screen's requests made in it are let answer before the route goes on, as they would in the
  // 0.3 s of real time a device waits.
  bool open(Pages pages, double* ownMs = nullptr) {
    close();
    QElapsedTimer own;
    own.start();
    detail = new DetailViewController;
    navigation->pushViewController(detail, false);
    detail->setArgumentsWithPostsId(kPostId, PostsTypeEnumStar);
    clock.runPending();
    const qint64 beforeWait = own.nsecsElapsed();
    // Idle up to the moment the route goes on; from there on (the post asked for) it is timed.
    clock.advance(qint64(DetailViewController::kRouteDelaySeconds * 1000) - 1);
    CommentListViewModel& thread = *detail->commentListViewModel();
    if (!runEventLoopUntil([&] {
          clock.runPending();
          return !thread.requestCommentListCommand().executing().get();
        }))
      return false;
    const qint64 waited = own.nsecsElapsed() - beforeWait;
    clock.advance(1);
    const bool listed = runEventLoopUntil([&] {
      clock.runPending();
      if (thread.commandList().isEmpty() || !detail->detailViewModel()) return false;
      if (pages == Pages::First) return !thread.requestCommentListCommand().executing().get();
      if (thread.commandList().size() >= kComments && thread.isLastPage()) return true;
      // The next page, as the load-more footer asks for it; refused while one is on its way.
      if (!thread.isLastPage()) thread.requestCommentListCommand().execute();
      return false;
    });
    if (ownMs) *ownMs = double(own.nsecsElapsed() - waited) / 1e6;
    return listed;
  }
  QWidget* screen() { return &window; }
  TableView* table() { return detail->tableView(); }
  void scrollTo(int y) { table()->setContentOffset(QPointF(0, y)); }
  int maximum() { return int(table()->maximumOffset().y()); }
  // Reloaded and the window painted by the event loop, as the baseline is.
  void reload() {
    table()->reloadData();
    QCoreApplication::processEvents();
  }
};

// ---- the baselines ----

struct BrowserSide {
  QTextBrowser browser;
  BrowserSide() {
    browser.resize(375, 667);
    browser.setFrameShape(QFrame::NoFrame);
    browser.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    browser.show();
  }
  QWidget* screen() { return &browser; }
  // The texts set and the window painted by the event loop, as a running program shows them (the
  // screen's window paints the same way while it loads).
  void load() {
    browser.setHtml(gCommentsHtml);
    QCoreApplication::processEvents();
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

void openAndDraw(benchmark::State& state, ScreenSide::Pages pages) {
  double listedMs = 0, drawnMs = 0;
  // One picture for every rendering, as the baseline's: a new one each time would add its pages'
  // first touch to the screen's drawing.
  QImage frame = ScrollLoops::frameFor(gScreen->screen());
  for (auto _ : state) {
    double ownMs = 0;
    freshCommentTexts();
    if (!gScreen->open(pages, &ownMs)) {
      gFailed = true;
      state.SkipWithError("the screen did not list its comments");
      return;
    }
    QElapsedTimer drawing;
    drawing.start();
    gScreen->screen()->render(&frame);
    benchmark::DoNotOptimize(frame.constBits());
    const double drawMs = double(drawing.nsecsElapsed()) / 1e6;
    listedMs += ownMs;
    drawnMs += drawMs;
    state.SetIterationTime((ownMs + drawMs) / 1000);
  }
  state.counters["listed_ms"] = benchmark::Counter(listedMs, benchmark::Counter::kAvgIterations);
  state.counters["drawn_ms"] = benchmark::Counter(drawnMs, benchmark::Counter::kAvgIterations);
}

void BM_DetailOpenedTo200CommentsDrawn(benchmark::State& state) { openAndDraw(state, ScreenSide::Pages::First); }
void BM_DetailPagedThrough200Comments(benchmark::State& state) { openAndDraw(state, ScreenSide::Pages::All); }

void BM_DetailReload200CommentsAndDraw(benchmark::State& state) { ScrollLoops::reload(state, *gScreen); }

void BM_QTextBrowser200CommentsDrawn(benchmark::State& state) {
  QImage frame = ScrollLoops::frameFor(gBrowser->screen());
  for (auto _ : state) {
    gBrowser->load();
    gBrowser->screen()->render(&frame);
    benchmark::DoNotOptimize(frame.constBits());
  }
}

std::vector<double> gScreenFrameSeconds, gListFrameSeconds;

void BM_DetailCommentsFrame(benchmark::State& state) { ScrollLoops::frames(state, *gScreen, kScrollStep, gScreenFrameSeconds); }
void BM_QListViewCommentsFrame(benchmark::State& state) { ScrollLoops::frames(state, *gList, kScrollStep, gListFrameSeconds); }

BENCHMARK(BM_DetailOpenedTo200CommentsDrawn)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_DetailPagedThrough200Comments)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_DetailReload200CommentsAndDraw)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_QTextBrowser200CommentsDrawn)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_DetailCommentsFrame)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(300)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_QListViewCommentsFrame)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(300)->Repetitions(7)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR")) qputenv("QT_SCALE_FACTOR", "2");
  QApplication app(argc, argv);
  Font::installApplicationFont();
  // The screen makes its bottom bar and input by storyboard identifier.
  MainStoryboard::registerScreens();

  SampleServer server;
  if (!server.start(0)) {
    std::fprintf(stderr, "the sample server did not start: %s\n", qPrintable(server.lastError()));
    return 1;
  }
  setServerBaseUrl(server.baseUrl());
  addComments(server);
  // Avatars come from the sample server once and are then in memory, as in the running client.
  QNetworkAccessManager pictureEngine;
  QTemporaryDir pictureFolder;
  ImageDownloadEngine::setDefaultEngine(&pictureEngine, pictureFolder.path());
  gServer = &server;

  // Every side is made, loaded and drawn once before anything is timed; the baselines take the
  // size of the screen's window.
  gScreen = std::make_unique<ScreenSide>();
  if (!gScreen->open(ScreenSide::Pages::All)) {
    std::fprintf(stderr, "the detail screen did not list the 200 comments\n");
    return 1;
  }
  const QSize size = gScreen->table()->size();
  gBrowser = std::make_unique<BrowserSide>();
  gBrowser->browser.resize(size);
  gBrowser->load();
  gList = std::make_unique<ListSide>(size);
  QCoreApplication::processEvents();

  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double opened = reporter.medianOf("BM_DetailOpenedTo200CommentsDrawn").real;
  const double paged = reporter.medianOf("BM_DetailPagedThrough200Comments").real;
  const double reload = reporter.medianOf("BM_DetailReload200CommentsAndDraw").real;
  const double browser = reporter.medianOf("BM_QTextBrowser200CommentsDrawn").real;
  const double frame = reporter.medianOf("BM_DetailCommentsFrame").real;
  const double listFrame = reporter.medianOf("BM_QListViewCommentsFrame").real;
  if (browser > 0 && listFrame > 0) {
    std::printf("200 comments opened to drawn: screen / QTextBrowser = %.2f (target <= 2)\n", opened / browser);
    std::printf("200 comments paged through and drawn: screen / QTextBrowser = %.2f\n", paged / browser);
    std::printf("200 comments reloaded and drawn: screen / QTextBrowser = %.2f\n", reload / browser);
    std::printf("frame: screen / QListView = %.2f (target <= 2); the table is %d x %d points, %d rows\n", frame / listFrame,
                size.width(), size.height(), gScreen->table()->numberOfRowsInSection(0));
    std::printf("frame, 99th percentile: screen %.0f us, QListView %.0f us\n", ScrollLoops::percentile99(gScreenFrameSeconds) * 1e6,
                ScrollLoops::percentile99(gListFrameSeconds) * 1e6);
  }
  gScreen.reset();
  gBrowser.reset();
  gList.reset();
  server.stop();
  benchmark::Shutdown();
  return gFailed ? 1 : 0;
}

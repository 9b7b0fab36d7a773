// The star's posts feed with 1,000 posts on the real feed cells (text posts with 0 to 9 pictures,
// every fifth a voice post), against a QListView whose delegate paints the same texts, in one run,
// both at device scale 2 (the pixels a phone's screen has):
//   reload = reload the data, work out every row's height and paint the first screen;
//   frame  = move the list 12 points and paint the screen.
// Pictures are JPEG files in a temporary folder, read from disk once and then kept in memory, the
// way the disk-cached image loader serves them. Both lists are drawn top to bottom once, untimed,
// before anything is timed; the repetitions of all four runs are interleaved in a random order, and
// the figures are their medians (bench/support/ScrollSides.h holds the targets and the check that
// each list showed all its rows).
#include "App/Widgets/DynamicFeedRows.h"
#include "App/Widgets/DynamicTableViewCell.h"
#include "App/Widgets/DynamicVoiceTableViewCell.h"
#include "CoreLib/Models/Album.h"
#include "CoreLib/Models/LoginNetRespondBean.h"
#include "CoreLib/Models/Posts.h"
#include "CoreLib/Models/TipInfo.h"
#include "CoreLib/ViewModels/DynamicDetailedlyViewModel.h"
#include "Platform/UI/Font.h"
#include "Platform/UI/IImageLoader.h"
#include "Platform/UI/ImageLoaderRegistry.h"
#include "Platform/UI/TableView.h"
#include "bench/support/ClientHeap.h"
#include "bench/support/InterleavedRepetitions.h"
#include "bench/support/OffscreenAtScale2.h"
#include "bench/support/RatioReporter.h"
#include "bench/support/ScrollSides.h"
#include "bench/support/Verdicts.h"

#include <benchmark/benchmark.h>

#include <QAbstractListModel>
#include <QApplication>
#include <QHash>
#include <QImage>
#include <QListView>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// The number of rows on both sides: makePosts adds one view model and one text per post, and the
// table and the list model both answer this count, so gRows and gTexts must each hold exactly this
// many entries.
constexpr int kPosts = 1000;
constexpr int kPictureFiles = 24;
constexpr int kWidth = 375;
constexpr int kHeight = 667;
const QSize kScreen(kWidth, kHeight);
constexpr int kScrollStep = 12;
// Space in points on every side of a baseline row's text. The delegate's measuring and its
// painting both use it, so a text wraps at 375 - 2 * 15 = 345 points in both.
constexpr int kMargin = 15;
// Pictures in a post, picked by i % 6 for the posts that are not voice posts: post 3 gets 3 and
// post 5 gets 9.
const int kPictureCounts[] = {0, 1, 2, 3, 4, 9};

// Borrowed from main's local folder. It must be set before pictureFile is called, so before
// writePictures and makePosts.
QTemporaryDir* gFolder = nullptr;
// Index-aligned with gTexts: entry n of both comes from post n, so the two sides show the same
// text at the same row.
QList<std::shared_ptr<DynamicDetailedlyViewModel>> gRows;
std::vector<QString> gTexts;
// The frame loops append to frameSeconds while the benchmarks run; main fills in the medians and
// showedEveryRow afterwards.
ScrollLoops::SideFigures gFeedFigures;
ScrollLoops::SideFigures gListFigures;

// The index wraps at the number of files, so callers may pass any index from 0 up: 30 gives
// picture-6.jpg.
QString pictureFile(int index) { return gFolder->filePath(QString("picture-%1.jpg").arg(index % kPictureFiles)); }

void writePictures() {
  // 37 has no common factor with 360, so the 24 gradients all start at different hues.
  for (int i = 0; i < kPictureFiles; ++i) {
    QImage image(320, 240, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 320, 240);
    gradient.setColorAt(0, QColor::fromHsv((i * 37) % 360, 160, 220));
    gradient.setColorAt(1, QColor::fromHsv((i * 91) % 360, 200, 120));
    painter.fillRect(image.rect(), gradient);
    painter.end();
    image.save(pictureFile(i), "jpeg", 85);
  }
}

// Files already on disk: each read once, then answered from memory at once.
class CachedFileImageLoader : public IImageLoader {
 public:
  // The completion runs before this returns, so a cell has its picture by the time it is painted
  // and no frame has to wait for one. The reference into the hash lets the load fill the stored
  // entry in place. A file that fails to load leaves a null entry, and the next request for it
  // tries the disk again.
  Disposable loadImageWithURL(const QUrl& url, ImageLoadCompletion completion) override {
    QImage& image = loaded_[url.toLocalFile()];
    if (image.isNull()) image.load(url.toLocalFile());
    if (completion) completion(image, {});
    // Nothing is left to cancel, since the completion has already run.
    return Disposable([] {});
  }
  bool diskImageExistsWithURL(const QUrl&) override { return true; }
  // Null for every key: in this class only loadImageWithURL hands out pixels.
  QImage imageFromDiskCacheForKey(const QString&) override { return {}; }

 private:
  QHash<QString, QImage> loaded_;
};

// Everything is derived from the post's index, with no random numbers, so each run of the program
// measures the same content.
void makePosts() {
  const QStringList pieces{"今天的心情：谢谢你们一直以来的支持和陪伴，", "Rehearsal went well today. ", "澜星们一起加油！",
                           "新歌的和声又改了一版。", "A short line. ", "下周见，记得早点休息。"};
  auto star = std::make_shared<LoginNetRespondBean>();
  star->setUserId(QStringLiteral("5a3c9e1d7b2f40c8e6d19a47"));
  star->setNickname(QStringLiteral("穆星遥"));
  star->setUserIcon(QUrl::fromLocalFile(pictureFile(0)).toString());
  for (int i = 0; i < kPosts; ++i) {
    auto posts = std::make_shared<Posts>();
    posts->setPostsId(QString("s%1").arg(i));
    posts->setPostsType(PostsTypeEnumStar);
    posts->setPublisher(star);
    posts->setCommentNum(i % 7);
    posts->setTipInfo(std::make_shared<TipInfo>());
    posts->setIsDistillate(i % 11 == 0);
    posts->setIsMxyVisit(i % 13 == 0);
    QString text = QString("#%1 ").arg(i);
    // (i * 7) % 6 equals i % 6, so texts have 1 to 6 pieces. Post 8 gets 3 pieces, starting at 8 %
    // 6 = 2: pieces 2, 3 and 4. The picture count follows i % 6 too, so the longest texts go with
    // the nine-picture posts.
    for (int n = 0; n < 1 + (i * 7) % 6; ++n) text += pieces[(i + n) % pieces.size()];
    posts->setContent(text);
    // Stored before the split into voice and picture posts, so the baseline has a text for every
    // row.
    gTexts.push_back(text);
    if (i % 5 == 4) {
      posts->setTopicType(TopicTypeEnumVoice);
      posts->setAudioLength(30);
      posts->setAudioUrl(QStringLiteral("http://127.0.0.1:1/voice/%1.mp3").arg(i));
      posts->setAudioSpectrum(QStringLiteral("1,3,5,2,4,6,3,1,2,5,3,4,6,2,1,3,5,2,4,6"));
    } else {
      posts->setTopicType(i % 3 ? TopicTypeEnumTextAndPicture : TopicTypeEnumTextAndPictureWithoutWeibo);
      QList<std::shared_ptr<Album>> albums;
      const int count = kPictureCounts[i % std::size(kPictureCounts)];
      // Consecutive files from the post's own index: post 23 has nine pictures, picture-23 and
      // then picture-0 to picture-7. With 24 files, no post shows the same one twice.
      for (int k = 0; k < count; ++k) {
        auto album = std::make_shared<Album>();
        album->setSmallImageUrl(QUrl::fromLocalFile(pictureFile(i + k)).toString());
        albums << album;
      }
      posts->setImageAlbumList(albums);
    }
    gRows << std::make_shared<DynamicDetailedlyViewModel>(DynamicTypeEnumStar, posts);
  }
}

// ---- the feed's table on the feed cells, filled as the feed fills it ----

struct FeedSide : TableViewDataSource, TableViewDelegate {
  // Declared before table, whose initializer takes its address as the parent.
  QWidget window;
  TableView* table = new TableView(&window);
  FeedSide() {
    window.resize(kWidth, kHeight);
    table->setGeometry(0, 0, kWidth, kHeight);
    table->registerClass(DynamicTableViewCell::kIdentifier, [] { return new DynamicTableViewCell; });
    table->registerClass(DynamicVoiceTableViewCell::kIdentifier, [] { return new DynamicVoiceTableViewCell; });
    // The table is handed this object's address, so a FeedSide must stay where it was built; gFeed
    // holds it by pointer.
    table->setDataSource(this);
    table->setDelegate(this);
    window.show();
  }
  // The cell's class decides how it is filled, and the reuse identifier chosen from the same row
  // decided the class. A recycled cell gets the new row's view model here. A cell of neither
  // class, or null, is returned as it came.
  TableViewCell* fill(TableViewCell* cell, int row) {
    if (auto* text = qobject_cast<DynamicTableViewCell*>(cell)) {
      text->setDynamicDetailedlyType(0);
      text->setViewModel(gRows.at(row));
    } else if (auto* voice = qobject_cast<DynamicVoiceTableViewCell*>(cell)) {
      voice->setDynamicVoiceDetailedlyType(0);
      voice->setViewModel(gRows.at(row));
    }
    return cell;
  }
  int tableViewNumberOfRowsInSection(TableView*, int) override { return kPosts; }
  TableViewCell* tableViewCellForRowAtIndexPath(TableView* t, const IndexPath& path) override {
    return fill(t->dequeueReusableCellWithIdentifier(DynamicFeedRows::reuseIdentifierForViewModel(*gRows.at(path.row)), path),
                path.row);
  }
  // Goes through the same fill as the displayed cells, so a sizing cell holds the same content as
  // the cell on screen.
  TableViewCell* tableViewSizingCellForRowAtIndexPath(TableView* t, const IndexPath& path) override {
    return fill(t->sizingCellWithIdentifier(DynamicFeedRows::reuseIdentifierForViewModel(*gRows.at(path.row))), path.row);
  }
  // The height is asked of DynamicFeedRows with the row's view model; no cell is fetched here.
  qreal tableViewHeightForRowAtIndexPath(TableView*, const IndexPath& path) override {
    const DynamicDetailedlyViewModel& row = *gRows.at(path.row);
    return DynamicFeedRows::rowHeight(row);
  }
  QWidget* screen() { return table; }
  void scrollTo(int y) { table->setContentOffset(QPointF(0, y)); }
  // Cut down to whole points, as scrollTo takes them: a maximum of 1000.6 gives 1000.
  int maximum() const { return int(table->maximumOffset().y()); }
  void reload() { table->reloadData(); }
  // Takes the highest row whatever order the table lists them in, and gives -1 when no row is
  // visible.
  int lastVisibleRow() const {
    int last = -1;
    for (const IndexPath& path : table->indexPathsForVisibleRows()) last = std::max(last, path.row);
    return last;
  }
};

// ---- the baseline: a QListView painting the same texts ----

class FeedTextsModel : public QAbstractListModel {
 public:
  int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : kPosts; }
  QVariant data(const QModelIndex& index, int role) const override {
    if (role == Qt::DisplayRole) return gTexts[size_t(index.row())];
    return {};
  }
  // The data stays as it is; the pair of calls makes the view drop what it knows of the rows and
  // ask again, the counterpart of the table's reloadData.
  void reset() {
    beginResetModel();
    endResetModel();
  }
};

class FeedTextDelegate : public QStyledItemDelegate {
 public:
  // The height of 100000 only leaves the wrapped text room to grow; the row takes the height the
  // text really needs plus both margins, so 40 points of text make a row of 70.
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const QRect text = option.fontMetrics.boundingRect(QRect(0, 0, kWidth - 2 * kMargin, 100000), Qt::TextWordWrap,
                                                       index.data().toString());
    return QSize(kWidth, text.height() + 2 * kMargin);
  }
  // Does not call the base class, so a row costs its text alone, with no selection, focus or icon
  // drawing. The rectangle and the word wrap must match sizeHint, or the text would no longer fit
  // its row.
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    painter->drawText(option.rect.adjusted(kMargin, kMargin, -kMargin, -kMargin),
                      Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, index.data().toString());
  }
};

using ListSide = ListViewSide<FeedTextsModel, FeedTextDelegate>;

// Both hold widgets, so main makes them after the QApplication and resets them before it goes.
std::unique_ptr<FeedSide> gFeed;
std::unique_ptr<ListSide> gList;

void BM_FeedReload(benchmark::State& state) { ScrollLoops::reload(state, *gFeed); }
void BM_FeedListViewReload(benchmark::State& state) { ScrollLoops::reload(state, *gList); }
void BM_FeedFrame(benchmark::State& state) { ScrollLoops::frames(state, *gFeed, kScrollStep, gFeedFigures.frameSeconds); }
void BM_FeedListViewFrame(benchmark::State& state) {
  ScrollLoops::frames(state, *gList, kScrollStep, gListFigures.frameSeconds);
}

// These register before main starts, under the function names; main looks the medians up by the
// same names as strings, so a renamed function needs its string changed too.
BENCHMARK(BM_FeedReload)->Unit(benchmark::kMillisecond)->Apply(ScrollLoops::repeatedRuns);
BENCHMARK(BM_FeedListViewReload)->Unit(benchmark::kMillisecond)->Apply(ScrollLoops::repeatedRuns);
// With manual time the reported figure is what the loop sets for each iteration, not the whole
// loop body.
BENCHMARK(BM_FeedFrame)->Unit(benchmark::kMicrosecond)->UseManualTime()->Apply(ScrollLoops::repeatedRuns);
BENCHMARK(BM_FeedListViewFrame)->Unit(benchmark::kMicrosecond)->UseManualTime()->Apply(ScrollLoops::repeatedRuns);

}  // namespace

int main(int argc, char** argv) {
  // The heap as the client runs on it once its start-up is over.
  setUpHeapAsTheClient(ClientHeap::AfterStartUp);
  // Must come before the QApplication, which settles its platform and scale when it is
  // constructed.
  drawOffscreenAtScale2();
  QApplication app(argc, argv);
  Font::installApplicationFont();
  QTemporaryDir folder;
  gFolder = &folder;
  writePictures();
  // In place before any cell is filled, so the cells' pictures come from the files just written.
  ImageLoaderRegistry::setDefault(std::make_shared<CachedFileImageLoader>());
  makePosts();
  gFeed = std::make_unique<FeedSide>();
  gList = std::make_unique<ListSide>(kScreen);
  // Warming each side here also loads the pictures its rows ask for, so the timed runs find them
  // in memory.
  ScrollLoops::warm(*gFeed);
  ScrollLoops::warm(*gList);

  initializeWithInterleavedRepetitions(argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  gFeedFigures.reload = reporter.medianOf("BM_FeedReload");
  gListFigures.reload = reporter.medianOf("BM_FeedListViewReload");
  gFeedFigures.frame = reporter.medianOf("BM_FeedFrame");
  gListFigures.frame = reporter.medianOf("BM_FeedListViewFrame");
  // Checked after the timed runs, so the scrolling this needs adds nothing to the figures.
  gFeedFigures.showedEveryRow = ScrollLoops::showsEveryRow(*gFeed, kPosts);
  gListFigures.showedEveryRow = ScrollLoops::showsEveryRow(*gList, kPosts);
  Verdicts verdicts("StarFeedScrollBench");
  ScrollLoops::judgeAgainstListView(verdicts, "feed", gFeedFigures, gListFigures);
  // The sides go first, while the loader, the folder and the application they were built with
  // still exist.
  gFeed.reset();
  gList.reset();
  ImageLoaderRegistry::setDefault(nullptr);
  benchmark::Shutdown();
  return verdicts.exitCode();
}

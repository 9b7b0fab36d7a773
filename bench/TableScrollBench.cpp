// A list of 1,000 rows of wrapped text beside a picture, each row as high as its text, shown by
// our TableView (reuse cells laid out with Qt layouts, heights measured with a sizing cell) and by
// a QListView whose delegate paints the same texts and pictures, in the same run, both at device
// scale 2 (the pixels a phone's screen has):
//   reload  = reload the data, work out every row's height and paint the first screen;
//   frame   = move the list 12 points and paint the screen.
// Pictures are JPEG files in a temporary folder, read from disk once and then kept in memory, the
// way a disk-cached image loader serves them; both lists draw them through the same function. Both
// lists are drawn top to bottom once, untimed, before anything is timed; the repetitions of all
// four runs are interleaved in a random order, and the figures are their medians
// (bench/support/ScrollSides.h holds the targets and the check that each list showed all its rows).
#include "Platform/UI/Label.h"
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
#include <QHBoxLayout>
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

constexpr int kRows = 1000;
constexpr int kPictures = 40;
constexpr int kWidth = 375;
constexpr int kHeight = 667;
const QSize kScreen(kWidth, kHeight);
constexpr int kScrollStep = 12;
constexpr int kMargin = 10;
const QSize kPictureSize(80, 60);

QTemporaryDir* gFolder = nullptr;
std::vector<QString> gTexts;
ScrollLoops::SideFigures gTableFigures;
ScrollLoops::SideFigures gListFigures;

// Reads each picture file once; later asks are answered from memory.
const QImage& picture(int index) {
  static std::vector<QImage> loaded(kPictures);
  QImage& image = loaded[size_t(index % kPictures)];
  if (image.isNull()) image.load(gFolder->filePath(QString("picture-%1.jpg").arg(index % kPictures)));
  return image;
}

void writePictures() {
  for (int i = 0; i < kPictures; ++i) {
    QImage image(320, 240, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 320, 240);
    gradient.setColorAt(0, QColor::fromHsv((i * 37) % 360, 160, 220));
    gradient.setColorAt(1, QColor::fromHsv((i * 91) % 360, 200, 120));
    painter.fillRect(image.rect(), gradient);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPoint(60 + i * 5, 120), 40, 40);
    painter.end();
    image.save(gFolder->filePath(QString("picture-%1.jpg").arg(i)), "jpeg", 85);
  }
}

void makeTexts() {
  const QStringList pieces{"穆星遥今天的行程公布啦，", "Fans are waiting at the airport. ", "澜星们一起加油！",
                           "新的图集上线了，快来看看吧。", "A short line. ", "谢谢大家一直以来的支持和陪伴，"};
  for (int i = 0; i < kRows; ++i) {
    QString text = QString("#%1 ").arg(i);
    for (int n = 0; n < 1 + (i * 7) % 6; ++n) text += pieces[(i + n) % pieces.size()];
    gTexts.push_back(text);
  }
}

// ---- our table ----

class PictureView : public QWidget {
 public:
  PictureView() { setFixedSize(kPictureSize); }
  void setPicture(const QImage* image) {
    image_ = image;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    if (!image_) return;
    QPainter painter(this);
    painter.drawImage(rect(), *image_);
  }

 private:
  const QImage* image_ = nullptr;
};

class TextPictureCell : public TableViewCell {
 public:
  TextPictureCell() : TableViewCell("row"), picture(new PictureView), text(new Label) {
    auto* row = new QHBoxLayout(contentView());
    row->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    row->setSpacing(kMargin);
    row->addWidget(picture, 0, Qt::AlignTop);
    text->setNumberOfLines(0);
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    row->addWidget(text, 1);
  }
  PictureView* picture;
  Label* text;
};

struct TableSide : TableViewDataSource, TableViewDelegate {
  QWidget window;
  TableView* table = new TableView(&window);
  TableSide() {
    window.resize(kWidth, kHeight);
    table->setGeometry(0, 0, kWidth, kHeight);
    table->registerClass("row", [] { return new TextPictureCell; });
    table->setDataSource(this);
    table->setDelegate(this);
    window.show();
  }
  int tableViewNumberOfRowsInSection(TableView*, int) override { return kRows; }
  TableViewCell* tableViewCellForRowAtIndexPath(TableView* t, const IndexPath& path) override {
    auto* cell = static_cast<TextPictureCell*>(t->dequeueReusableCellWithIdentifier("row", path));
    cell->text->setText(gTexts[size_t(path.row)]);
    cell->picture->setPicture(&picture(path.row));
    return cell;
  }
  TableViewCell* tableViewSizingCellForRowAtIndexPath(TableView* t, const IndexPath& path) override {
    auto* cell = static_cast<TextPictureCell*>(t->sizingCellWithIdentifier("row"));
    cell->text->setText(gTexts[size_t(path.row)]);
    return cell;
  }
  qreal tableViewHeightForRowAtIndexPath(TableView*, const IndexPath&) override { return TableViewAutomaticDimension; }
  QWidget* screen() { return table; }
  void scrollTo(int y) { table->setContentOffset(QPointF(0, y)); }
  int maximum() const { return int(table->maximumOffset().y()); }
  void reload() { table->reloadData(); }
  int lastVisibleRow() const {
    int last = -1;
    for (const IndexPath& path : table->indexPathsForVisibleRows()) last = std::max(last, path.row);
    return last;
  }
};

// ---- the baseline: a QListView with a painting delegate ----

class TextsModel : public QAbstractListModel {
 public:
  int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : kRows; }
  QVariant data(const QModelIndex& index, int role) const override {
    if (role == Qt::DisplayRole) return gTexts[size_t(index.row())];
    return {};
  }
  void reset() {
    beginResetModel();
    endResetModel();
  }
};

class TextPictureDelegate : public QStyledItemDelegate {
 public:
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const int textWidth = kWidth - 3 * kMargin - kPictureSize.width();
    const QRect text = option.fontMetrics.boundingRect(QRect(0, 0, textWidth, 100000), Qt::TextWordWrap,
                                                       index.data().toString());
    return QSize(kWidth, std::max(kPictureSize.height(), text.height()) + 2 * kMargin);
  }
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const QRect row = option.rect;
    painter->drawImage(QRect(row.topLeft() + QPoint(kMargin, kMargin), kPictureSize), picture(index.row()));
    const QRect text = row.adjusted(2 * kMargin + kPictureSize.width(), kMargin, -kMargin, -kMargin);
    painter->drawText(text, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, index.data().toString());
  }
};

using ListSide = ListViewSide<TextsModel, TextPictureDelegate>;

std::unique_ptr<TableSide> gTable;
std::unique_ptr<ListSide> gList;

void BM_TableReload(benchmark::State& state) { ScrollLoops::reload(state, *gTable); }
void BM_ListViewReload(benchmark::State& state) { ScrollLoops::reload(state, *gList); }
void BM_TableFrame(benchmark::State& state) { ScrollLoops::frames(state, *gTable, kScrollStep, gTableFigures.frameSeconds); }
void BM_ListViewFrame(benchmark::State& state) { ScrollLoops::frames(state, *gList, kScrollStep, gListFigures.frameSeconds); }

BENCHMARK(BM_TableReload)->Unit(benchmark::kMillisecond)->Apply(ScrollLoops::repeatedRuns);
BENCHMARK(BM_ListViewReload)->Unit(benchmark::kMillisecond)->Apply(ScrollLoops::repeatedRuns);
BENCHMARK(BM_TableFrame)->Unit(benchmark::kMicrosecond)->UseManualTime()->Apply(ScrollLoops::repeatedRuns);
BENCHMARK(BM_ListViewFrame)->Unit(benchmark::kMicrosecond)->UseManualTime()->Apply(ScrollLoops::repeatedRuns);

}  // namespace

int main(int argc, char** argv) {
  // The heap as the client runs on it once its start-up is over.
  setUpHeapAsTheClient(ClientHeap::AfterStartUp);
  drawOffscreenAtScale2();
  QApplication app(argc, argv);
  QTemporaryDir folder;
  gFolder = &folder;
  writePictures();
  makeTexts();
  gTable = std::make_unique<TableSide>();
  gList = std::make_unique<ListSide>(kScreen);
  ScrollLoops::warm(*gTable);
  ScrollLoops::warm(*gList);

  initializeWithInterleavedRepetitions(argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  gTableFigures.reload = reporter.medianOf("BM_TableReload");
  gListFigures.reload = reporter.medianOf("BM_ListViewReload");
  gTableFigures.frame = reporter.medianOf("BM_TableFrame");
  gListFigures.frame = reporter.medianOf("BM_ListViewFrame");
  gTableFigures.showedEveryRow = ScrollLoops::showsEveryRow(*gTable, kRows);
  gListFigures.showedEveryRow = ScrollLoops::showsEveryRow(*gList, kRows);
  Verdicts verdicts("TableScrollBench");
  ScrollLoops::judgeAgainstListView(verdicts, "table", gTableFigures, gListFigures);
  gTable.reset();
  gList.reset();
  benchmark::Shutdown();
  return verdicts.exitCode();
}

// Drawing a list row at device scale 2 whose avatar is decorated by its layer (rounded, clipped,
// with a hairline border; then also with a shadow under the row's card) against the same row with
// a square avatar. Every row is drawn untimed until warm (glyphs, the layers' pictures, the shadow's
// blur) before anything is timed; the repetitions of the three rows then run interleaved in a
// random order, and each figure is the median of its repetitions, by wall time and by the process's
// CPU time. A drawn row whose decoration is missing is a row that did not do the job it was timed on.
#include "Platform/UI/Label.h"
#include "Platform/UI/Layer.h"
#include "Platform/UI/View.h"
#include "bench/support/ClientHeap.h"
#include "bench/support/InterleavedRepetitions.h"
#include "bench/support/OffscreenAtScale2.h"
#include "bench/support/RatioReporter.h"
#include "bench/support/Verdicts.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QWidget>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

enum RowKind { Plain = 0, RoundedAvatar = 1, RoundedAvatarOnShadowedCard = 2 };
const char* const kRowNames[] = {"plain row", "rounded-avatar row", "shadowed-card row"};

constexpr int kRowHeight = 80;
constexpr int kScreenHeight = 667;
const QColor kCardColour(0xf7, 0xf7, 0xf7);
const QColor kAvatarColour(0xff, 0x8a, 0x65);
const QRect kCard(8, 4, 359, 72);
const QRect kAvatar(8, 6, 60, 60);  // in the card

std::unique_ptr<QWidget> makeRow(RowKind kind) {
  auto row = std::make_unique<QWidget>();
  row->resize(375, kRowHeight);
  View::setBackgroundColor(row.get(), Qt::white);
  auto* card = new QWidget(row.get());
  card->setGeometry(kCard);
  View::setBackgroundColor(card, kCardColour);
  auto* avatar = new QWidget(card);
  avatar->setGeometry(kAvatar);
  View::setBackgroundColor(avatar, kAvatarColour);
  auto* initial = new Label(avatar);
  initial->setGeometry(avatar->rect());
  initial->setText("星");
  auto* name = new Label(card);
  name->setGeometry(80, 10, 200, 24);
  name->setText("鲜花榜 第 1 名");
  if (kind >= RoundedAvatar) {
    Layer* layer = View::layer(avatar);
    layer->setCornerRadius(30);
    layer->setMasksToBounds(true);
    layer->setBorderWidth(0.5);
    layer->setBorderColor(Qt::white);
  }
  if (kind >= RoundedAvatarOnShadowedCard) {
    Layer* layer = View::layer(card);
    layer->setCornerRadius(6);
    layer->setShadowOpacity(0.3);
    layer->setShadowOffset(QSizeF(0, 2));
  }
  return row;
}

QImage imageFor(const QWidget& row) {
  QImage image(row.size() * 2, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(2);
  return image;
}

void draw(QWidget& row, QImage& image) {
  image.fill(Qt::transparent);
  row.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
}

bool near(QRgb pixel, const QColor& colour) {
  return std::abs(qRed(pixel) - colour.red()) <= 8 && std::abs(qGreen(pixel) - colour.green()) <= 8 &&
         std::abs(qBlue(pixel) - colour.blue()) <= 8;
}

// Whether the drawn row shows what its kind adds: the avatar's corner is the avatar's colour on the
// plain row and the card's once rounded away; under the shadowed card the white row is darkened.
bool showsItsDecoration(RowKind kind, const QImage& drawn) {
  const QPoint avatarCorner = (kCard.topLeft() + kAvatar.topLeft()) * 2 + QPoint(1, 1);
  const QPoint belowCard(kCard.center().x() * 2, (kCard.bottom() + 2) * 2);
  const bool corner = near(drawn.pixel(avatarCorner), kind == Plain ? kAvatarColour : kCardColour);
  const bool shadow = qGray(drawn.pixel(belowCard)) < 250;
  return corner && shadow == (kind == RoundedAvatarOnShadowedCard);
}

std::unique_ptr<QWidget> gRows[3];

void BM_DrawRow(benchmark::State& state, RowKind kind) {
  QWidget& row = *gRows[kind];
  QImage image = imageFor(row);
  for (auto _ : state) {
    draw(row, image);
    benchmark::DoNotOptimize(image.constBits());
  }
}

// Each kind of row under its own name, so each has its median of repetitions.
const char* const kRunNames[] = {"BM_DrawRow/plain", "BM_DrawRow/roundedAvatar", "BM_DrawRow/roundedAvatarOnShadowedCard"};

void repeatedRuns(benchmark::internal::Benchmark* run) {
  run->Unit(benchmark::kMicrosecond)->MinTime(0.2)->Repetitions(15)->MeasureProcessCPUTime();
}

BENCHMARK_CAPTURE(BM_DrawRow, plain, Plain)->Apply(repeatedRuns);
BENCHMARK_CAPTURE(BM_DrawRow, roundedAvatar, RoundedAvatar)->Apply(repeatedRuns);
BENCHMARK_CAPTURE(BM_DrawRow, roundedAvatarOnShadowedCard, RoundedAvatarOnShadowedCard)->Apply(repeatedRuns);

}  // namespace

int main(int argc, char** argv) {
  // Both sides on the heap the client runs on once its start-up is over, first thing.
  setUpHeapAsTheClient(ClientHeap::AfterStartUp);
  drawOffscreenAtScale2();
  QApplication app(argc, argv);
  Verdicts verdicts("LayerDrawBench");
  bool decorated[3] = {};
  for (const RowKind kind : {Plain, RoundedAvatar, RoundedAvatarOnShadowedCard}) {
    gRows[kind] = makeRow(kind);
    QImage image = imageFor(*gRows[kind]);
    for (int i = 0; i < 50; ++i) draw(*gRows[kind], image);
    decorated[kind] = showsItsDecoration(kind, image);
  }

  initializeWithInterleavedRepetitions(argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);

  RatioReporter::Times times[3];
  for (const RowKind kind : {Plain, RoundedAvatar, RoundedAvatarOnShadowedCard}) {
    if (!decorated[kind]) {
      verdicts.notMeasured(kRowNames[kind], "the drawn row does not show its decoration");
      continue;
    }
    times[kind] = reporter.medianOf(kRunNames[kind]);
    std::printf("%s: %.1f us by wall time, %.1f us by CPU time (median of 15)\n", kRowNames[kind], times[kind].real,
                times[kind].cpu);
  }
  std::printf("rounded-avatar row / plain row: %.2f by wall time, %.2f by CPU time\n",
              Verdicts::ratio(times[RoundedAvatar].real, times[Plain].real),
              Verdicts::ratio(times[RoundedAvatar].cpu, times[Plain].cpu));
  std::printf("shadowed-card row / plain row: %.2f by wall time, %.2f by CPU time\n",
              Verdicts::ratio(times[RoundedAvatarOnShadowedCard].real, times[Plain].real),
              Verdicts::ratio(times[RoundedAvatarOnShadowedCard].cpu, times[Plain].cpu));
  // A decoration only adds drawing: a decorated row measured cheaper than the plainer one shows an
  // unfair comparison, not a fast layer.
  verdicts.atLeast("rounded-avatar row / plain row", Verdicts::ratio(times[RoundedAvatar].real, times[Plain].real), 1);
  verdicts.atLeast("shadowed-card row / rounded-avatar row",
                   Verdicts::ratio(times[RoundedAvatarOnShadowedCard].real, times[RoundedAvatar].real), 1);
  // The feeds' rows have rounded avatars: a screenful of them must fit in one 16 ms frame.
  const double rowsOnAScreen = std::ceil(double(kScreenHeight) / kRowHeight);
  const double screenMs = times[RoundedAvatar].real > 0 ? times[RoundedAvatar].real * rowsOnAScreen / 1000 : NAN;
  verdicts.atMost("a screen of rounded-avatar rows", screenMs, 16, " ms");
  gRows[0].reset();
  gRows[1].reset();
  gRows[2].reset();
  benchmark::Shutdown();
  return verdicts.exitCode();
}

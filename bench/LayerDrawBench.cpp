// Drawing a list row at device scale 2 whose avatar is decorated by its layer (rounded, clipped,
// with a hairline border; then also with a shadow under the row's card) against the same row with
// a square avatar. Reports the time per drawn row and the ratio of each decorated row to the plain one.
#include "Platform/UI/Label.h"
#include "Platform/UI/Layer.h"
#include "Platform/UI/View.h"
#include "bench/support/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QWidget>

#include <cstdio>
#include <memory>

namespace {

enum RowKind { Plain = 0, RoundedAvatar = 1, RoundedAvatarOnShadowedCard = 2 };

std::unique_ptr<QWidget> makeRow(RowKind kind) {
  auto row = std::make_unique<QWidget>();
  row->resize(375, 80);
  View::setBackgroundColor(row.get(), Qt::white);
  auto* card = new QWidget(row.get());
  card->setGeometry(8, 4, 359, 72);
  View::setBackgroundColor(card, QColor(0xf7, 0xf7, 0xf7));
  auto* avatar = new QWidget(card);
  avatar->setGeometry(8, 6, 60, 60);
  View::setBackgroundColor(avatar, QColor(0xff, 0x8a, 0x65));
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

void BM_DrawRow(benchmark::State& state) {
  const auto row = makeRow(RowKind(state.range(0)));
  QImage image(row->size() * 2, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(2);
  for (auto _ : state) {
    image.fill(Qt::transparent);
    row->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    benchmark::DoNotOptimize(image.constBits());
  }
}

BENCHMARK(BM_DrawRow)->Arg(Plain)->Arg(RoundedAvatar)->Arg(RoundedAvatarOnShadowedCard)->Iterations(300);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double plain = reporter.timesOfRun("BM_DrawRow/0/iterations:300").real;
  if (plain > 0) {
    std::printf("row with a rounded avatar: %.2f times the plain row\n",
                reporter.timesOfRun("BM_DrawRow/1/iterations:300").real / plain);
    std::printf("and on a shadowed card: %.2f times the plain row\n",
                reporter.timesOfRun("BM_DrawRow/2/iterations:300").real / plain);
  }
  return 0;
}

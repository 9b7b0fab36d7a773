// Shrinking a 4000 x 3000 photo to a longest side of 1280 as JPEG quality 0.7, the way posts upload
// pictures (decode the file shrunk, then compressedImageByMaxSideLength), against a minimal program
// on libjpeg-turbo's own API (decode with DCT scaling, bilinear resize, encode) in the same run,
// medians of five repetitions, the two sides' repetitions in a random order. Before timing, both
// sides' JPEGs are read back: each must be the photo at 1280 x 960, or the two did not do the same
// job and neither figure counts.
#include "CoreLib/Utils/ImageCompression.h"
#include "Platform/Device/PhotoAsset.h"
#include "bench/support/ClientHeap.h"
#include "bench/support/InterleavedRepetitions.h"
#include "bench/support/RatioReporter.h"
#include "bench/support/Verdicts.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstdio>
#include <tuple>
#include <vector>

#include <jpeglib.h>

namespace {

constexpr int kMaxSide = 1280;
constexpr int kQuality = 70;

QString gPhotoPath;

// Smooth gradients with some texture and noise, closer to a camera picture than a flat colour.
void writePhoto(const QString& path) {
  QImage image(4000, 3000, QImage::Format_RGB32);
  QPainter painter(&image);
  QLinearGradient sky(0, 0, 4000, 3000);
  sky.setColorAt(0, QColor(40, 90, 200));
  sky.setColorAt(1, QColor(230, 180, 90));
  painter.fillRect(image.rect(), sky);
  QRandomGenerator random(7);
  for (int i = 0; i < 400; ++i) {
    painter.setBrush(QColor::fromRgb(random.generate() | 0xff000000u));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPointF(random.bounded(4000), random.bounded(3000)), random.bounded(10, 200),
                        random.bounded(10, 200));
  }
  painter.end();
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const int n = static_cast<int>(random.bounded(16)) - 8;
      line[x] = qRgb(qBound(0, qRed(line[x]) + n, 255), qBound(0, qGreen(line[x]) + n, 255),
                     qBound(0, qBlue(line[x]) + n, 255));
    }
  }
  image.save(path, "jpeg", 90);
}

QByteArray appPath() {
  const QImage decoded = PhotoAsset(gPhotoPath).image(kMaxSide);
  return ImageCompression::compressedImageByMaxSideLength(decoded, kMaxSide);
}

void BM_AppPath(benchmark::State& state) {
  for (auto _ : state) {
    QByteArray jpeg = appPath();
    benchmark::DoNotOptimize(jpeg.data());
    if (jpeg.isEmpty()) {
      state.SkipWithError("no JPEG");
      break;
    }
  }
}

// Bilinear resize of packed RGB rows in 8-bit fixed point, columns and weights worked out once.
std::vector<unsigned char> resize(const std::vector<unsigned char>& in, int w, int h, int ow, int oh) {
  struct Tap { int a, b, weight; };  // neighbouring source indexes and the weight (0..256) of b
  const auto taps = [](int from, int to) {
    std::vector<Tap> out(static_cast<size_t>(to));
    for (int i = 0; i < to; ++i) {
      const float f = std::max(0.f, (i + 0.5f) * from / to - 0.5f);
      const int a = std::min(from - 1, static_cast<int>(f));
      out[static_cast<size_t>(i)] = {a, std::min(from - 1, a + 1), static_cast<int>((f - a) * 256)};
    }
    return out;
  };
  const std::vector<Tap> xs = taps(w, ow), ys = taps(h, oh);
  std::vector<unsigned char> out(static_cast<size_t>(ow) * oh * 3);
  for (int y = 0; y < oh; ++y) {
    const Tap ty = ys[static_cast<size_t>(y)];
    const unsigned char* r0 = &in[static_cast<size_t>(ty.a) * w * 3];
    const unsigned char* r1 = &in[static_cast<size_t>(ty.b) * w * 3];
    unsigned char* o = &out[static_cast<size_t>(y) * ow * 3];
    for (const Tap& tx : xs) {
      for (int c = 0; c < 3; ++c) {
        const int top = r0[tx.a * 3 + c] * (256 - tx.weight) + r0[tx.b * 3 + c] * tx.weight;
        const int bottom = r1[tx.a * 3 + c] * (256 - tx.weight) + r1[tx.b * 3 + c] * tx.weight;
        *o++ = static_cast<unsigned char>((top * (256 - ty.weight) + bottom * ty.weight + (1 << 15)) >> 16);
      }
    }
  }
  return out;
}

// The JPEG written, copied into `kept` when one is given (outside the timing only).
void libjpegPath(const QByteArray& path, QByteArray* kept) {
  FILE* file = std::fopen(path.constData(), "rb");
  jpeg_decompress_struct dec{};
  jpeg_error_mgr decErr{};
  dec.err = jpeg_std_error(&decErr);
  jpeg_create_decompress(&dec);
  jpeg_stdio_src(&dec, file);
  jpeg_read_header(&dec, TRUE);
  const int longSide = static_cast<int>(std::max(dec.image_width, dec.image_height));
  unsigned denom = 1;
  while (denom < 8 && longSide / static_cast<int>(denom * 2) >= kMaxSide) denom *= 2;
  dec.scale_num = 1;
  dec.scale_denom = denom;
  dec.out_color_space = JCS_RGB;
  jpeg_start_decompress(&dec);
  const int w = static_cast<int>(dec.output_width), h = static_cast<int>(dec.output_height);
  std::vector<unsigned char> pixels(static_cast<size_t>(w) * h * 3);
  while (dec.output_scanline < dec.output_height) {
    JSAMPROW row = &pixels[static_cast<size_t>(dec.output_scanline) * w * 3];
    jpeg_read_scanlines(&dec, &row, 1);
  }
  jpeg_finish_decompress(&dec);
  jpeg_destroy_decompress(&dec);
  std::fclose(file);

  const int ow = w >= h ? kMaxSide : kMaxSide * w / h, oh = w >= h ? kMaxSide * h / w : kMaxSide;
  std::vector<unsigned char> small = resize(pixels, w, h, ow, oh);

  jpeg_compress_struct enc{};
  jpeg_error_mgr encErr{};
  enc.err = jpeg_std_error(&encErr);
  jpeg_create_compress(&enc);
  unsigned char* out = nullptr;
  unsigned long outSize = 0;
  jpeg_mem_dest(&enc, &out, &outSize);
  enc.image_width = static_cast<JDIMENSION>(ow);
  enc.image_height = static_cast<JDIMENSION>(oh);
  enc.input_components = 3;
  enc.in_color_space = JCS_RGB;
  jpeg_set_defaults(&enc);
  jpeg_set_quality(&enc, kQuality, TRUE);
  jpeg_start_compress(&enc, TRUE);
  while (enc.next_scanline < enc.image_height) {
    JSAMPROW row = &small[static_cast<size_t>(enc.next_scanline) * ow * 3];
    jpeg_write_scanlines(&enc, &row, 1);
  }
  jpeg_finish_compress(&enc);
  jpeg_destroy_compress(&enc);
  benchmark::DoNotOptimize(out);
  if (kept) *kept = QByteArray(reinterpret_cast<const char*>(out), static_cast<qsizetype>(outSize));
  std::free(out);
}

void BM_LibjpegPath(benchmark::State& state) {
  const QByteArray path = gPhotoPath.toLocal8Bit();
  for (auto _ : state) libjpegPath(path, nullptr);
}

// What is wrong with a side's JPEG, or nothing: it must read back as the photo shrunk to 1280 x 960.
QString wrongIn(const QByteArray& jpeg) {
  const QImage image = QImage::fromData(jpeg, "JPEG");
  if (image.isNull()) return QStringLiteral("no JPEG");
  if (image.size() != QSize(kMaxSide, kMaxSide * 3 / 4))
    return QStringLiteral("%1 x %2 instead of 1280 x 960").arg(image.width()).arg(image.height());
  return {};
}

// CPU time is the whole process's: Qt may spread a large picture's scaling over its worker threads,
// which the calling thread's own time would leave out.
BENCHMARK(BM_AppPath)->Unit(benchmark::kMillisecond)->MinTime(2.0)->Repetitions(5)->MeasureProcessCPUTime();
BENCHMARK(BM_LibjpegPath)->Unit(benchmark::kMillisecond)->MinTime(2.0)->Repetitions(5)->MeasureProcessCPUTime();

}  // namespace

int main(int argc, char** argv) {
  // Both sides on the heap the client runs on once its start-up is over, first thing.
  setUpHeapAsTheClient(ClientHeap::AfterStartUp);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  QTemporaryDir dir;
  gPhotoPath = dir.filePath("photo.jpg");
  writePhoto(gPhotoPath);

  QByteArray libjpegJpeg;
  libjpegPath(gPhotoPath.toLocal8Bit(), &libjpegJpeg);
  const QString appWrong = wrongIn(appPath());
  const QString libjpegWrong = wrongIn(libjpegJpeg);

  initializeWithInterleavedRepetitions(argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const RatioReporter::Times app_ = reporter.medianOf("BM_AppPath");
  const RatioReporter::Times baseline = reporter.medianOf("BM_LibjpegPath");
  Verdicts verdicts("ImageCompressBench");
  // Held to the target by either clock: wall time as a person waits, CPU time of every thread.
  for (const auto& [figure, app, libjpeg] : {std::tuple{"app path / libjpeg-turbo path", app_.real, baseline.real},
                                            std::tuple{"app path / libjpeg-turbo path, CPU", app_.cpu, baseline.cpu}}) {
    if (!appWrong.isEmpty())
      verdicts.notMeasured(figure, "the app's JPEG: " + appWrong.toStdString());
    else if (!libjpegWrong.isEmpty())
      verdicts.notMeasured(figure, "libjpeg-turbo's JPEG: " + libjpegWrong.toStdString());
    else
      verdicts.atMost(figure, Verdicts::ratio(app, libjpeg), 1.5);
  }
  benchmark::Shutdown();
  return verdicts.exitCode();
}

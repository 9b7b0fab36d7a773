// Converting a minute of voice recording (16-bit stereo PCM at 11025 Hz after a 4096-byte header)
// to MP3 through Mp3Converter, against a minimal program calling LAME directly on the same file in
// the same run (read blocks of 8192 frames, encode, flush, write), medians of five repetitions, the
// two sides' repetitions in a random order.
// With the same settings the two must write the same MP3: checked before timing, or neither figure
// counts.
#include "Platform/Media/CafFileWriter.h"
#include "Platform/Media/Mp3Converter.h"
#include "bench/support/ClientHeap.h"
#include "bench/support/InterleavedRepetitions.h"
#include "bench/support/RatioReporter.h"
#include "bench/support/Verdicts.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <tuple>
#include <vector>

#include <lame/lame.h>

namespace {

constexpr int kSeconds = 60;
constexpr int kRate = 11025;

QString gRecordingPath;
QString gMp3Path;

// A voice-like signal: a few harmonics whose pitch and loudness wander, with a little noise.
void writeRecording(const QString& path) {
  CafFileWriter writer;
  writer.open(path, AudioRecorderSettings());
  QRandomGenerator random(11);
  const int frames = kSeconds * kRate;
  QByteArray pcm(frames * 4, Qt::Uninitialized);
  double phase = 0;
  for (int f = 0; f < frames; ++f) {
    const double t = double(f) / kRate;
    phase += 2 * M_PI * (180 + 40 * std::sin(2 * M_PI * 0.7 * t)) / kRate;
    const double loudness = 0.3 + 0.25 * std::sin(2 * M_PI * 0.4 * t);
    const double s = loudness * (std::sin(phase) + 0.5 * std::sin(2 * phase) + 0.25 * std::sin(3 * phase)) +
                     0.01 * (random.generateDouble() - 0.5);
    const qint16 sample = qint16(std::lround(std::clamp(s, -1.0, 1.0) * 20000));
    qToLittleEndian<qint16>(sample, pcm.data() + 4 * f);
    qToLittleEndian<qint16>(sample, pcm.data() + 4 * f + 2);
  }
  writer.append(pcm.constData(), pcm.size());
  writer.finish();
}

void BM_AppPath(benchmark::State& state) {
  for (auto _ : state) {
    const bool ok = Mp3Converter::convert(gRecordingPath, gMp3Path);
    benchmark::DoNotOptimize(ok);
    if (!ok) {
      state.SkipWithError("conversion failed");
      break;
    }
  }
}

bool lamePath(const QByteArray& inPath, const QByteArray& outPath) {
  std::vector<short> pcm(8192 * 2);
  std::vector<unsigned char> mp3(8192 * 5 / 4 + 7200);
  std::FILE* in = std::fopen(inPath.constData(), "rb");
  std::FILE* out = std::fopen(outPath.constData(), "wb");
  if (!in || !out) {
    if (in) std::fclose(in);
    if (out) std::fclose(out);
    return false;
  }
  std::fseek(in, 4096, SEEK_SET);
  lame_t lame = lame_init();
  lame_set_in_samplerate(lame, kRate);
  lame_set_VBR(lame, vbr_default);
  lame_init_params(lame);
  size_t frames;
  do {
    frames = std::fread(pcm.data(), 4, 8192, in);
    const int written = frames > 0 ? lame_encode_buffer_interleaved(lame, pcm.data(), int(frames), mp3.data(), int(mp3.size()))
                                   : lame_encode_flush(lame, mp3.data(), int(mp3.size()));
    if (written > 0) std::fwrite(mp3.data(), 1, size_t(written), out);
  } while (frames > 0);
  lame_close(lame);
  std::fclose(out);
  std::fclose(in);
  return true;
}

void BM_LamePath(benchmark::State& state) {
  const QByteArray inPath = gRecordingPath.toLocal8Bit();
  const QByteArray outPath = gMp3Path.toLocal8Bit();
  for (auto _ : state) {
    if (!lamePath(inPath, outPath)) {
      state.SkipWithError("the files did not open");
      break;
    }
  }
}

QByteArray mp3Written() {
  QFile file(gMp3Path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Why the two sides did not write the same MP3, or nothing.
std::string differentJobs() {
  if (!Mp3Converter::convert(gRecordingPath, gMp3Path)) return "Mp3Converter failed";
  const QByteArray ours = mp3Written();
  if (!lamePath(gRecordingPath.toLocal8Bit(), gMp3Path.toLocal8Bit())) return "LAME's files did not open";
  const QByteArray lames = mp3Written();
  if (ours.isEmpty()) return "Mp3Converter wrote nothing";
  if (ours != lames) return "the two MP3s differ";
  return {};
}

// CPU time is the whole process's, so work handed to another thread would count too.
BENCHMARK(BM_AppPath)->Unit(benchmark::kMillisecond)->MinTime(2.0)->Repetitions(5)->MeasureProcessCPUTime();
BENCHMARK(BM_LamePath)->Unit(benchmark::kMillisecond)->MinTime(2.0)->Repetitions(5)->MeasureProcessCPUTime();

}  // namespace

int main(int argc, char** argv) {
  // Both sides on the heap the client runs on once its start-up is over, first thing.
  setUpHeapAsTheClient(ClientHeap::AfterStartUp);
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  gRecordingPath = dir.filePath("play.caf");
  gMp3Path = dir.filePath("record.mp3");
  writeRecording(gRecordingPath);

  const std::string different = differentJobs();

  initializeWithInterleavedRepetitions(argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const RatioReporter::Times ours = reporter.medianOf("BM_AppPath");
  const RatioReporter::Times baseline = reporter.medianOf("BM_LamePath");
  Verdicts verdicts("Mp3ConvertBench");
  // Held to the target by either clock: wall time as a person waits, CPU time of every thread.
  for (const auto& [figure, app, lame] : {std::tuple{"Mp3Converter / direct LAME", ours.real, baseline.real},
                                         std::tuple{"Mp3Converter / direct LAME, CPU", ours.cpu, baseline.cpu}}) {
    if (!different.empty())
      verdicts.notMeasured(figure, different);
    else
      verdicts.atMost(figure, Verdicts::ratio(app, lame), 1.2);
  }
  benchmark::Shutdown();
  return verdicts.exitCode();
}

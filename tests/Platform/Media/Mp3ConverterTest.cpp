#include "Platform/Media/CafFileWriter.h"
#include "Platform/Media/Mp3Converter.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <lame/lame.h>
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <functional>
#include <optional>
#include <vector>

namespace {

constexpr double kToneAmplitude = 8000;

// A recording of `frames` stereo frames of a 440 Hz tone (right channel a third quieter), plus
// `extraBytes` of a torn last frame.
void writeRecording(const QString& path, int frames, int extraBytes = 0) {
  CafFileWriter writer;
  ASSERT_TRUE(writer.open(path, AudioRecorderSettings()));
  QByteArray pcm(frames * 4 + extraBytes, '\0');
  for (int f = 0; f < frames; ++f) {
    const double s = kToneAmplitude * std::sin(2 * M_PI * 440 * f / 11025.0);
    qToLittleEndian<qint16>(qint16(std::lround(s)), pcm.data() + 4 * f);
    qToLittleEndian<qint16>(qint16(std::lround(s * 2 / 3)), pcm.data() + 4 * f + 2);
  }
  ASSERT_TRUE(writer.append(pcm.constData(), pcm.size()));
  ASSERT_TRUE(writer.finish());
}

struct Decoded {
  int sampleRate = 0;
  int channels = 0;
  std::vector<short> left;
  double rms() const {
    double sum = 0;
    for (short s : left) sum += double(s) * s;
    return left.empty() ? 0 : std::sqrt(sum / double(left.size()));
  }
};

// Decodes with LAME's own decoder, feeding the file in small pieces as a stream would arrive.
Decoded decode(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray mp3 = file.readAll();
  hip_t hip = hip_decode_init();
  Decoded out;
  std::vector<short> left(1 << 16), right(1 << 16);
  for (int at = 0; at < mp3.size(); at += 512) {
    auto* piece = reinterpret_cast<unsigned char*>(const_cast<char*>(mp3.constData())) + at;
    const int size = int(std::min<qsizetype>(512, mp3.size() - at));
    mp3data_struct info{};
    const int n = hip_decode_headers(hip, piece, size_t(size), left.data(), right.data(), &info);
    if (n < 0) break;
    if (info.header_parsed) {
      out.sampleRate = info.samplerate;
      out.channels = info.stereo;
    }
    out.left.insert(out.left.end(), left.begin(), left.begin() + n);
  }
  hip_decode_exit(hip);
  return out;
}

struct Conversion : testing::Test {
  QTemporaryDir dir;
  QString recording = dir.filePath(QStringLiteral("play.caf"));
  QString mp3 = dir.filePath(QStringLiteral("record.mp3"));
};

TEST_F(Conversion, TheMp3DecodesBackToTheRecordedSound) {
  // Full blocks, a short block, an exact multiple of the block, a torn frame, and nothing at all.
  struct Case {
    int frames;
    int extraBytes;
  };
  for (const Case c : {Case{3 * 11025, 0}, Case{2 * 8192, 0}, Case{8192 + 1000, 0}, Case{4000, 3}, Case{0, 0}}) {
    SCOPED_TRACE(testing::Message() << c.frames << " frames + " << c.extraBytes << " bytes");
    writeRecording(recording, c.frames, c.extraBytes);
    QString error;
    ASSERT_TRUE(Mp3Converter::convert(recording, mp3, &error)) << error.toStdString();
    EXPECT_TRUE(error.isEmpty());
    ASSERT_TRUE(QFile::exists(mp3));
    if (c.frames == 0) continue;  // only what the flush gives: may be nothing to decode
    const Decoded decoded = decode(mp3);
    EXPECT_EQ(decoded.sampleRate, 11025);
    EXPECT_EQ(decoded.channels, 2);
    // Whole MP3 frames of 576 samples: the recording plus the encoder's delay (over 576) and
    // padding. A lost block or header bytes read as sound fall outside.
    EXPECT_GE(int(decoded.left.size()), c.frames + 576);
    EXPECT_LE(int(decoded.left.size()), c.frames + 4 * 576);
    // The tone's RMS, spread over the added silence as well.
    const double expectedRms = kToneAmplitude / std::sqrt(2.0) * std::sqrt(double(c.frames) / double(decoded.left.size()));
    EXPECT_NEAR(decoded.rms(), expectedRms, 0.15 * kToneAmplitude);
  }
}

// While it lives, no file of this process grows beyond `bytes`: a write past that fails (EFBIG)
// instead of raising SIGXFSZ.
class ScopedFileSizeLimit {
 public:
  explicit ScopedFileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &previous_);
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = previous_;
    limit.rlim_cur = std::min(bytes, previous_.rlim_cur);
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~ScopedFileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previousHandler_);
  }
  ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
  ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;

 private:
  rlimit previous_{};
  void (*previousHandler_)(int) = SIG_DFL;
};

TEST_F(Conversion, AFailedConversionLeavesNoMp3AndSaysWhy) {
  QFile::remove(recording);
  struct Case {
    const char* name;
    std::function<void()> setUp;
    std::optional<rlim_t> fileSizeLimit;
  };
  const Case cases[] = {
      {"no recording", [] {}, std::nullopt},
      {"shorter than the header",
       [this] {
         QFile file(recording);
         ASSERT_TRUE(file.open(QIODevice::WriteOnly));
         file.write(CafFileWriter::header(AudioRecorderSettings()).left(100));
       },
       std::nullopt},
      // Three seconds encode to several kilobytes: the MP3 is made, then cannot be written whole.
      {"MP3 cannot be written whole", [this] { writeRecording(recording, 3 * 11025); }, rlim_t(1024)},
  };
  for (const Case& c : cases) {
    c.setUp();
    {
      QFile old(mp3);  // what the previous conversion left must not be posted instead
      ASSERT_TRUE(old.open(QIODevice::WriteOnly));
      old.write("an earlier clip");
    }
    QString error;
    bool converted = false;
    {
      std::optional<ScopedFileSizeLimit> limit;
      if (c.fileSizeLimit) limit.emplace(*c.fileSizeLimit);
      converted = Mp3Converter::convert(recording, mp3, &error);
    }
    EXPECT_FALSE(converted) << c.name;
    EXPECT_FALSE(error.isEmpty()) << c.name;
    EXPECT_FALSE(QFile::exists(mp3)) << c.name << ": a half-made or earlier MP3 is left";
    QFile::remove(mp3);
    QFile::remove(recording);
  }
}

}  // namespace

/*
 * Turns a recording into an MP3 by skipping its fixed-size header and feeding the 16-bit samples
 * to LAME block by block. convert() opens and checks the files, then encode() continues from the
 * read position it set. The header's fields are not consulted, so the audio must already have
 * Mp3Converter's sample rate and channel count.
 */
#include "Platform/Media/Mp3Converter.h"

#include "Platform/Media/LameLibrary.h"

#include <QFile>
#include <QtEndian>

#include <memory>
#include <vector>

namespace {

struct LameDeleter {
  void operator()(lame_global_flags* flags) const { LameLibrary::functions().lame_close(flags); }
};
using Lame = std::unique_ptr<lame_global_flags, LameDeleter>;

bool encode(QFile& in, QFile& out, QString& error) {
  const LameLibrary& encoder = LameLibrary::functions();
  // The unique_ptr closes the encoder on every return below.
  Lame lame(encoder.lame_init());
  if (!lame) {
    error = QStringLiteral("the MP3 encoder cannot be made");
    return false;
  }
  // Settings must be made before lame_init_params(), which puts them into effect.
  encoder.lame_set_in_samplerate(lame.get(), Mp3Converter::kSampleRate);
  encoder.lame_set_VBR(lame.get(), vbr_default);
  if (encoder.lame_init_params(lame.get()) < 0) {
    error = QStringLiteral("the MP3 encoder refuses its settings");
    return false;
  }

  constexpr int kFrameBytes = Mp3Converter::kChannels * 2;
  std::vector<short> pcm(size_t(Mp3Converter::kFramesPerBlock) * Mp3Converter::kChannels);
  std::vector<unsigned char> mp3(Mp3Converter::kMp3BufferBytes);
  for (;;) {
    // Whole frames only: a torn last frame is left out, as a frame-wise read would.
    const qint64 bytes = in.read(reinterpret_cast<char*>(pcm.data()), qint64(pcm.size()) * 2);
    if (bytes < 0) {
      error = QStringLiteral("cannot read the recording %1: %2").arg(in.fileName(), in.errorString());
      return false;
    }
    // With two channels a frame is 4 bytes, so a last read of 10 bytes encodes 2 frames and drops
    // 2 bytes.
    const int frames = int(bytes / kFrameBytes);
    if constexpr (Q_BYTE_ORDER == Q_BIG_ENDIAN) {
      for (int i = 0; i < frames * Mp3Converter::kChannels; ++i) pcm[size_t(i)] = qFromLittleEndian(pcm[size_t(i)]);
    }
    // No whole frame left means the end: the flush hands over what LAME still holds, and those
    // bytes are written below before the loop ends. A result of 0 is normal while LAME gathers
    // input; a negative one is an error, such as an output buffer that is too small.
    const int written =
        frames > 0 ? encoder.lame_encode_buffer_interleaved(lame.get(), pcm.data(), frames, mp3.data(), int(mp3.size()))
                   : encoder.lame_encode_flush(lame.get(), mp3.data(), int(mp3.size()));
    if (written < 0) {
      error = QStringLiteral("the MP3 encoder failed (%1)").arg(written);
      return false;
    }
    if (written > 0 && out.write(reinterpret_cast<const char*>(mp3.data()), written) != written) {
      error = QStringLiteral("cannot write the MP3 %1: %2").arg(out.fileName(), out.errorString());
      return false;
    }
    if (frames == 0) break;
  }
  // QFile buffers its writes, so a full disk may show only here.
  if (!out.flush()) {
    error = QStringLiteral("cannot write the MP3 %1: %2").arg(out.fileName(), out.errorString());
    return false;
  }
  return true;
}

}  // namespace

bool Mp3Converter::convert(const QString& recordingPath, const QString& mp3Path, QString* errorOUT) {
  // Removed first, so that a recording that cannot be opened does not leave an earlier MP3 to be
  // taken for the new one. The two paths must therefore differ.
  QFile::remove(mp3Path);
  QString error;
  bool ok = false;
  {
    // The inner scope closes both files before a failed MP3 is removed below.
    QFile in(recordingPath);
    QFile out(mp3Path);
    if (!in.open(QIODevice::ReadOnly)) {
      error = QStringLiteral("cannot open the recording %1: %2").arg(recordingPath, in.errorString());
    } else if (in.size() < kAudioDataOffset || !in.seek(kAudioDataOffset)) {
      error = QStringLiteral("the recording %1 is shorter than its %2-byte header").arg(recordingPath).arg(kAudioDataOffset);
    } else if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
      error = QStringLiteral("cannot create the MP3 %1: %2").arg(mp3Path, out.errorString());
    } else {
      ok = encode(in, out, error);
    }
  }
  if (!ok) {
    QFile::remove(mp3Path);
    if (errorOUT) *errorOUT = error;
  } else if (errorOUT) {
    errorOUT->clear();
  }
  return ok;
}

#pragma once

#include <QString>

// Converts a voice recording to MP3 with LAME: the interleaved 16-bit little-endian stereo PCM at
// 11025 Hz that starts at byte 4096 of the recording is encoded in blocks of 8192 frames, with
// LAME's default VBR and the output rate LAME chooses, then flushed once. The whole recording is
// never held in memory.
//
// The conversion answers whether it worked. On any failure (a recording that cannot be opened or
// is shorter than its header, an encoder that does not start or reports an error, a file that
// cannot be written) the MP3 is deleted, so nothing half-made is ever posted.
class Mp3Converter {
 public:
  static constexpr qint64 kAudioDataOffset = 4096;
  static constexpr int kSampleRate = 11025;
  static constexpr int kChannels = 2;
  static constexpr int kFramesPerBlock = 8192;
  // LAME's documented worst case for one call: 1.25 x samples per channel + 7200 bytes.
  static constexpr int kMp3BufferBytes = kFramesPerBlock * 5 / 4 + 7200;

  // Deletes any file at `mp3Path` first, then writes it anew.
  static bool convert(const QString& recordingPath, const QString& mp3Path, QString* errorOUT = nullptr);
};

#pragma once

#include "Platform/Media/AudioRecorderSettings.h"

#include <QFile>
#include <QString>

// Writes a recording as a Core Audio Format file whose audio data starts at byte 4096, where the
// MP3 conversion expects it. All header fields are big-endian, as the format wants; the samples are
// interleaved 16-bit little-endian integers.
//
//   offset  bytes  field
//        0      4  "caff"
//        4      2  file version 1
//        6      2  file flags 0
//        8      4  "desc"                 audio description chunk
//       12      8  chunk size 32
//       20      8  sample rate (IEEE double)
//       28      4  format id "lpcm"
//       32      4  format flags 2 (little-endian integers)
//       36      4  bytes per packet (= bytes per frame)
//       40      4  frames per packet 1
//       44      4  channels per frame
//       48      4  bits per channel 16
//       52      4  "free"                 padding chunk
//       56      8  chunk size 4016 (zeros follow)
//     4080      4  "data"                 audio data chunk
//     4084      8  chunk size: -1 (unknown) while recording, 4 + audio bytes once finished
//     4092      4  edit count 0
//     4096         audio data
class CafFileWriter {
 public:
  static constexpr qint64 kAudioDataOffset = 4096;
  static constexpr qint64 kDataChunkSizeOffset = 4084;

  CafFileWriter() = default;
  ~CafFileWriter();
  CafFileWriter(const CafFileWriter&) = delete;
  CafFileWriter& operator=(const CafFileWriter&) = delete;

  // Creates (or truncates) the file and writes the header.
  bool open(const QString& path, const AudioRecorderSettings& settings, QString* errorOUT = nullptr);
  // Appends whole frames; a trailing partial frame is the caller's to keep.
  bool append(const char* data, qint64 bytes, QString* errorOUT = nullptr);
  // Writes the data chunk's size and closes the file.
  bool finish(QString* errorOUT = nullptr);
  // Closes without finishing (the file is about to be deleted).
  void abandon();

  bool isOpen() const { return file_.isOpen(); }
  qint64 audioBytesWritten() const { return audioBytes_; }

  // The header for these settings: exactly kAudioDataOffset bytes, data size unknown.
  static QByteArray header(const AudioRecorderSettings& settings);

 private:
  QFile file_;
  qint64 audioBytes_ = 0;
};

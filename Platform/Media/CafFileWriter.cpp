/*
 * Writes a recording in three stages: open() puts down a full header with an unknown data size,
 * append() adds samples and counts their bytes, and finish() seeks back to store the real size.
 * The count in audioBytes_ links the last two. abandon(), also run by the destructor and by
 * open(), closes the file without storing that size.
 */
#include "Platform/Media/CafFileWriter.h"

#include <QtEndian>

#include <bit>
#include <cstring>

namespace {

void putBigEndian32(QByteArray& out, quint32 value) {
  char bytes[4];
  qToBigEndian(value, bytes);
  out.append(bytes, 4);
}

void putBigEndian64(QByteArray& out, quint64 value) {
  char bytes[8];
  qToBigEndian(value, bytes);
  out.append(bytes, 8);
}

QString fileError(const QFile& file, const char* what) {
  return QStringLiteral("cannot %1 the recording %2: %3").arg(QLatin1String(what), file.fileName(), file.errorString());
}

constexpr quint32 kLinearPcmLittleEndianFlag = 2;
constexpr qint64 kDescriptionChunkSize = 32;
// The data chunk's header and edit count sit right before the audio data.
constexpr qint64 kDataChunkStart = CafFileWriter::kAudioDataOffset - 16;

}  // namespace

CafFileWriter::~CafFileWriter() { abandon(); }

QByteArray CafFileWriter::header(const AudioRecorderSettings& settings) {
  QByteArray out;
  out.reserve(int(kAudioDataOffset));
  out.append("caff", 4);
  out.append('\0').append('\1');  // version 1
  out.append('\0').append('\0');  // flags
  out.append("desc", 4);
  putBigEndian64(out, kDescriptionChunkSize);
  // The double's bit pattern passes through the integer writer to get its big-endian order; a
  // conversion by value would store an integer instead.
  putBigEndian64(out, std::bit_cast<quint64>(double(settings.sampleRate)));
  out.append("lpcm", 4);
  putBigEndian32(out, kLinearPcmLittleEndianFlag);
  putBigEndian32(out, quint32(settings.bytesPerFrame()));
  putBigEndian32(out, 1);
  putBigEndian32(out, quint32(settings.numberOfChannels));
  putBigEndian32(out, quint32(settings.bitDepth));
  // Padding, so that the audio data lands on its fixed offset.
  const qint64 freeStart = out.size();
  out.append("free", 4);
  // A chunk's size leaves out its own 12-byte header: 4080 - 52 - 12 = 4016.
  putBigEndian64(out, quint64(kDataChunkStart - freeStart - 12));
  out.append(QByteArray(int(kDataChunkStart - out.size()), '\0'));
  out.append("data", 4);
  putBigEndian64(out, quint64(-1));
  putBigEndian32(out, 0);
  return out;
}

bool CafFileWriter::open(const QString& path, const AudioRecorderSettings& settings, QString* errorOUT) {
  abandon();
  // A reused writer must start from zero, or finish() would count the previous recording's audio
  // too.
  audioBytes_ = 0;
  file_.setFileName(path);
  if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    if (errorOUT) *errorOUT = fileError(file_, "create");
    return false;
  }
  // The header goes to disk at once: a recording cut short still reads as one.
  const QByteArray head = header(settings);
  if (file_.write(head) != head.size() || !file_.flush()) {
    // The message is built before abandon(), since closing clears the file's error text.
    if (errorOUT) *errorOUT = fileError(file_, "write");
    abandon();
    return false;
  }
  return true;
}

bool CafFileWriter::append(const char* data, qint64 bytes, QString* errorOUT) {
  if (!file_.isOpen()) {
    if (errorOUT) *errorOUT = QStringLiteral("the recording file is not open");
    return false;
  }
  if (bytes <= 0) return true;
  if (file_.write(data, bytes) != bytes) {
    if (errorOUT) *errorOUT = fileError(file_, "write");
    return false;
  }
  // Counted only after a full write, so a failed append adds nothing to the size.
  audioBytes_ += bytes;
  return true;
}

bool CafFileWriter::finish(QString* errorOUT) {
  if (!file_.isOpen()) {
    if (errorOUT) *errorOUT = QStringLiteral("the recording file is not open");
    return false;
  }
  char size[8];
  // The 4-byte edit count belongs to the chunk: one second at the default settings is 44100 audio
  // bytes, stored as 44104.
  qToBigEndian(quint64(4 + audioBytes_), size);
  const bool ok = file_.seek(kDataChunkSizeOffset) && file_.write(size, 8) == 8 && file_.flush();
  if (!ok && errorOUT) *errorOUT = fileError(file_, "finish");
  // Closed on failure too, so a second finish() reports that the file is not open.
  file_.close();
  return ok;
}

void CafFileWriter::abandon() {
  if (file_.isOpen()) file_.close();
}

/*
 * Builds a form body as three spans in a row: head_ and tail_ in memory, the file on disk between
 * them. open() fixes all three lengths, and read() walks them with position_, one offset over the
 * whole stream, so size() is known before the first byte leaves.
 */
#include "CoreLib/HttpEngine/MultipartUploadBody.h"

#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cstring>

namespace {

// A boundary no file is likely to hold: 24 random bytes in hex behind a fixed prefix.
QByteArray newBoundary() {
  quint32 words[6];
  QRandomGenerator::global()->fillRange(words);
  return "boundary_" + QByteArray(reinterpret_cast<const char*>(words), sizeof words).toHex();
}

// Copies what of `bytes` lies in [from, from + maxSize) of a stream where `bytes` starts at `at`.
qint64 copySpan(const QByteArray& bytes, qint64 at, qint64 from, char* data, qint64 maxSize) {
  // Negative while the stream has not yet reached `bytes`; that, like a span already passed,
  // copies nothing.
  const qint64 start = from - at;
  if (start < 0 || start >= bytes.size()) return 0;
  const qint64 count = std::min<qint64>(maxSize, bytes.size() - start);
  std::memcpy(data, bytes.constData() + start, size_t(count));
  return count;
}

}  // namespace

std::unique_ptr<MultipartUploadBody> MultipartUploadBody::open(const QList<QPair<QString, QByteArray>>& fields,
                                                               const FilePart& part, const QString& filePath) {
  // The constructor is private, which std::make_unique could not call.
  std::unique_ptr<MultipartUploadBody> body(new MultipartUploadBody);
  if (filePath.isEmpty() || !QFileInfo(filePath).isFile()) return nullptr;
  body->file_.setFileName(filePath);
  if (!body->file_.open(QIODevice::ReadOnly)) return nullptr;
  body->fileSize_ = body->file_.size();
  body->boundary_ = newBoundary();

  const QByteArray delimiter = "--" + body->boundary_ + "\r\n";
  for (const auto& [name, value] : fields) {
    body->head_ += delimiter + "Content-Disposition: form-data; name=\"" + name.toUtf8() + "\"\r\n\r\n" + value + "\r\n";
  }
  body->head_ += delimiter + "Content-Disposition: form-data; name=\"" + part.fieldName.toUtf8() + "\"; filename=\"" +
                 part.fileName.toUtf8() + "\"\r\nContent-Type: " + part.contentType + "\r\n\r\n";
  // The leading line break belongs to the closing boundary, not to the file's bytes.
  body->tail_ = "\r\n--" + body->boundary_ + "--\r\n";
  return body;
}

QByteArray MultipartUploadBody::contentType() const { return "multipart/form-data; boundary=" + boundary_; }

// One call may cross spans: with a head of 200 bytes and a file of 1000, a first read of 300 takes
// 200 from memory and 100 from the file.
qint64 MultipartUploadBody::read(char* data, qint64 maxSize) {
  qint64 done = copySpan(head_, 0, position_, data, maxSize);
  position_ += done;
  const qint64 fileEnd = head_.size() + fileSize_;
  if (done < maxSize && position_ < fileEnd) {
    const qint64 wanted = std::min(maxSize - done, fileEnd - position_);
    const qint64 read = file_.read(data + done, wanted);
    if (read <= 0) return -1;  // cut short or unreadable: the announced length can no longer be kept
    done += read;
    position_ += read;
  }
  // After a short file read position_ is still before fileEnd, so the tail adds nothing yet.
  const qint64 fromTail = copySpan(tail_, fileEnd, position_, data + done, maxSize - done);
  position_ += fromTail;
  return done + fromTail;
}

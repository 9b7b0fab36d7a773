#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QPair>
#include <QString>

#include <memory>

// A multipart/form-data body of text fields and one file, read front to back as it is sent: the
// fields and the file part's head come from memory, the file itself from disk piece by piece, so an
// upload never holds the file whole.
class MultipartUploadBody {
 public:
  struct FilePart {
    QString fieldName;
    QString fileName;
    QByteArray contentType;
  };

  // Opens filePath; nothing when the file cannot be read.
  static std::unique_ptr<MultipartUploadBody> open(const QList<QPair<QString, QByteArray>>& fields, const FilePart& part,
                                                   const QString& filePath);

  // "multipart/form-data; boundary=...", the value of the request's Content-Type.
  QByteArray contentType() const;
  qint64 size() const { return head_.size() + fileSize_ + tail_.size(); }
  qint64 position() const { return position_; }
  bool atEnd() const { return position_ >= size(); }
  QString filePath() const { return file_.fileName(); }

  // Copies up to maxSize of the next bytes into data; answers how many, or -1 when the file could no
  // longer be read as long as it was when opened (it changed under the upload).
  qint64 read(char* data, qint64 maxSize);

 private:
  MultipartUploadBody() = default;

  QByteArray boundary_;
  QByteArray head_;  // the fields, then the file part's own head
  QByteArray tail_;  // the end of the file part and of the form
  QFile file_;
  qint64 fileSize_ = 0;
  qint64 position_ = 0;
};

#pragma once

#include <QFile>
#include <QIODevice>

// A file opened for reading that keeps the length it had when opened. The multipart form lays out
// its parts by their sizes once and reads each file as it goes: a file cut short meanwhile would
// throw that layout off (Qt's form then reads out of bounds). Here the size never changes, and the
// first read that meets the file's end before that length fails, with none of its bytes handed out,
// instead of coming back short.
class FixedLengthFileDevice final : public QIODevice {
 public:
  explicit FixedLengthFileDevice(const QString& path, QObject* parent = nullptr);

  // Opens the file read-only; false when it is not a readable regular file.
  bool openFile();
  QString fileName() const { return file_.fileName(); }
  // True once a read met the end of the file before its length.
  bool wasCutShort() const { return cutShort_; }

  qint64 size() const override { return length_; }
  bool isSequential() const override { return false; }
  bool seek(qint64 pos) override;

 protected:
  qint64 readData(char* data, qint64 maxSize) override;
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  QFile file_;
  qint64 length_ = 0;
  bool cutShort_ = false;
};

#pragma once

#include "CoreLib/Models/LocalPhoto.h"
#include "support/SampleServerFixture/SampleServerFixture.h"

#include <QByteArray>
#include <QImage>
#include <QMutex>
#include <QTemporaryDir>

#include <memory>
#include <vector>

// Integration tests of posting: a sample server, a logged-in sample user, and photo files made on
// the fly. Uploads that reach a wrapped operation are kept, in arrival order.
class SubmissionFixture : public SampleServerFixture {
 protected:
  void SetUp() override;

  // A JPEG photo of width × height pixels in a colour of its own.
  std::shared_ptr<LocalPhoto> photo(int width, int height);

  // The server's own operation at `path`, keeping a copy of each uploaded file first; with
  // failOnCall > 0 that call (counted from 1) is refused with `failure` instead.
  void keepUploadsOf(const QString& path, int failOnCall = 0, const QString& failure = {});
  std::vector<QByteArray> uploads() const;

  static QString md5Of(const QByteArray& bytes);
  static QSize jpegSize(const QByteArray& bytes);
  static QStringList filesIn(const QString& folder);

  QTemporaryDir photos_;

 private:
  mutable QMutex mutex_;
  std::vector<QByteArray> uploads_;
  int nextColour_ = 0;
};

/*
 * Prepares the posting tests: SetUp() brings up the sample server first and then gives the engine
 * a session with a logged-in user, while the helpers make JPEG photos and inspect what arrived.
 * keepUploadsOf() wraps a server operation so that its files are copied into uploads_, and
 * uploads() returns a copy of that list; both hold mutex_ while they touch it.
 */
#include "SubmissionFixture.h"

#include "SampleServer/SampleOperationRegistry.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QImageReader>

namespace {

// A user of the sample data; the engine sends its id as userId and token.
const QString kSampleUserId = QStringLiteral("5a3c9e1d7b2f40c8e6d10001");

class LoggedInSession final : public INetRequestSession {
 public:
  std::optional<NetRequestSessionUser> latestLoginUser() const override {
    return NetRequestSessionUser{kSampleUserId, kSampleUserId, QStringLiteral("澜星")};
  }
};

}  // namespace

void SubmissionFixture::SetUp() {
  SampleServerFixture::SetUp();
  ASSERT_TRUE(photos_.isValid());
  seams().useSession(std::make_shared<LoggedInSession>());
}

std::shared_ptr<LocalPhoto> SubmissionFixture::photo(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  // The hue moves on by 67 degrees a photo: 0, 67, 134 and, for the seventh, 402 % 360 = 42.
  // Photos of equal size thus still differ in content.
  image.fill(QColor::fromHsv((nextColour_ * 67) % 360, 200, 220));
  const QString path = photos_.filePath(QStringLiteral("photo-%1.jpg").arg(nextColour_++));
  EXPECT_TRUE(image.save(path, "JPEG", 90));
  return std::make_shared<LocalPhoto>(PhotoAsset(path));
}

void SubmissionFixture::keepUploadsOf(const QString& path, int failOnCall, const QString& failure) {
  SampleOperationHandler original;
  for (const SampleOperationEntry& entry : SampleOperationRegistry::entries()) {
    if (entry.path == path) original = entry.handler;
  }
  // The handler is looked up before the wrapper takes over its path. Without one the helper stops
  // here, as calling an empty function later would throw.
  ASSERT_TRUE(original) << path.toStdString();
  // Shared by all copies of the handler, so they count together. With failOnCall 0 no call is
  // refused, since the first one already counts as 1.
  auto calls = std::make_shared<int>(0);
  server().addOperation(path, [this, original, calls, failOnCall, failure](SampleOperationRequest& request) {
    if (++*calls == failOnCall) return SampleOperationResult::fail(0, failure);
    {
      // Held for the copying alone; the original operation runs after the lock is released.
      QMutexLocker lock(&mutex_);
      for (const SampleUploadedPart& part : request.files) uploads_.push_back(part.content);
    }
    return original(request);
  });
}

std::vector<QByteArray> SubmissionFixture::uploads() const {
  QMutexLocker lock(&mutex_);
  return uploads_;
}

QString SubmissionFixture::md5Of(const QByteArray& bytes) {
  return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

QSize SubmissionFixture::jpegSize(const QByteArray& bytes) {
  QBuffer buffer;
  buffer.setData(bytes);
  QImageReader reader(&buffer, "JPEG");
  // Bytes that can't be read as a picture give an invalid size, which matches none of the expected
  // ones.
  return reader.size();
}

QStringList SubmissionFixture::filesIn(const QString& folder) {
  return QDir(folder).entryList(QDir::Files | QDir::Hidden);
}

#include "CoreLib/HttpEngine/HttpEngineOfAFNetworkingSingleton.h"
#include "CoreLib/HttpEngine/HttpEngineOfMKNetworkKitSingleton.h"
#include "NetLayerOutcome.h"
#include "support/SampleServerFixture/SampleServerFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

QByteArray fileBytes(int size) {
  QByteArray bytes(size, Qt::Uninitialized);
  for (int i = 0; i < size; ++i) bytes[i] = char((i * 7 + i / 251) & 0xff);
  return bytes;
}

QByteArray readFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void writeFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

class HttpEngineDownloadTest : public SampleServerFixture {
 protected:
  void SetUp() override {
    SampleServerFixture::SetUp();
    ASSERT_TRUE(folder_.isValid());
    server().addFile("files/picture.jpg", content_, "image/jpeg");
  }

  NetRequestHandle download(INetLayerInterface& layer, const QString& path, bool resume, NetLayerOutcome& outcome,
                            const QString& file = "files/picture.jpg") {
    return layer.requestDownloadFile(urlFor(file), "GET", {}, {}, nullptr, 0, resume, path, outcome.progressed(),
                                     outcome.successed(), outcome.failed());
  }
  QString savePath(const QString& name = "picture.jpg") const { return folder_.filePath(name); }

  const QByteArray content_ = fileBytes(300 * 1000);
  QTemporaryDir folder_;
};

TEST_F(HttpEngineDownloadTest, ResumeKeepsOnlyBytesTheServerContinues) {
  struct Case {
    const char* name;
    std::optional<QByteArray> onDisk;  // what the save path holds before
    bool resume;
    bool serverIgnoresRange;
    const char* expectedRange;  // "" when none is sent
    double firstProgressAtLeast;
  };
  const QByteArray head = content_.left(1000);
  const Case cases[] = {
      {"no partial file", std::nullopt, true, false, "", 0},
      {"partial file continued", head, true, false, "bytes=1000-", 1000.0 / content_.size() * 100},
      {"server ignores range", head, true, true, "bytes=1000-", 0},
      {"partial file that is not the start of the answer", QByteArray("stale", 5), true, true, "bytes=5-", 0},
      {"resume off deletes the old file", QByteArray(5000, 'x'), false, false, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server().clearOverrides();
    server().clearRequests();
    if (c.serverIgnoresRange) server().ignoreRange("files/picture.jpg");
    QFile::remove(savePath());
    if (c.onDisk) writeFile(savePath(), *c.onDisk);

    NetLayerOutcome outcome;
    download(HttpEngineOfAFNetworkingSingleton::sharedInstance(), savePath(), c.resume, outcome);
    ASSERT_TRUE(waitUntil([&] { return outcome.done(); }));
    EXPECT_TRUE(outcome.succeeded) << outcome.error.localizedDescription.toStdString();
    EXPECT_TRUE(readFile(savePath()) == content_);

    const auto seen = server().lastRequestTo("files/picture.jpg");
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->method, "GET");
    EXPECT_EQ(seen->header("Range"), c.expectedRange);
    if (*c.expectedRange) {
      EXPECT_EQ(seen->header("Accept-Encoding"), "identity");
    }
    ASSERT_FALSE(outcome.progress.empty());
    EXPECT_GE(outcome.progress.front(), c.firstProgressAtLeast);
    EXPECT_DOUBLE_EQ(outcome.progress.back(), 100.0);
    EXPECT_TRUE(std::is_sorted(outcome.progress.begin(), outcome.progress.end()));
    EXPECT_TRUE(outcome.onMainThread);
  }
}

TEST_F(HttpEngineDownloadTest, AFileAlreadyCompleteIsFetchedAgainWhole) {
  writeFile(savePath(), content_);
  NetLayerOutcome outcome;
  download(HttpEngineOfAFNetworkingSingleton::sharedInstance(), savePath(), true, outcome);
  ASSERT_TRUE(waitUntil([&] { return outcome.done(); }));
  EXPECT_TRUE(outcome.succeeded) << outcome.error.localizedDescription.toStdString();
  EXPECT_TRUE(readFile(savePath()) == content_);
  const auto seen = server().requestsTo("files/picture.jpg");
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].header("Range"), QStringLiteral("bytes=%1-").arg(content_.size()));
  EXPECT_EQ(seen[1].header("Range"), "");
  EXPECT_EQ(outcome.calls, 1);
}

TEST_F(HttpEngineDownloadTest, AFailedAnswerLeavesThePartialFileAsItWas) {
  const QByteArray head = content_.left(1000);
  writeFile(savePath(), head);
  server().answerHttpError("files/picture.jpg", 404, R"({"status":0,"msg":"gone"})");
  NetLayerOutcome outcome;
  download(HttpEngineOfAFNetworkingSingleton::sharedInstance(), savePath(), true, outcome);
  ASSERT_TRUE(waitUntil([&] { return outcome.done(); }));
  EXPECT_FALSE(outcome.succeeded);
  EXPECT_EQ(outcome.error.code, 404);
  EXPECT_EQ(readFile(savePath()), head);
}

TEST_F(HttpEngineDownloadTest, TheAlternativeLayerCreatesTheFolderOfTheSavePath) {
  const QString nested = folder_.filePath("a/b/picture.jpg");
  NetLayerOutcome outcome;
  download(HttpEngineOfMKNetworkKitSingleton::sharedInstance(), nested, true, outcome);
  ASSERT_TRUE(waitUntil([&] { return outcome.done(); }));
  EXPECT_TRUE(outcome.succeeded) << outcome.error.localizedDescription.toStdString();
  EXPECT_TRUE(readFile(nested) == content_);
}

TEST_F(HttpEngineDownloadTest, TheAlternativeLayerFailsAtOnceWhenItCannotPrepareTheTarget) {
  writeFile(folder_.filePath("plain-file"), "x");
  for (const QString& target : {QString(), folder_.filePath("plain-file/picture.jpg"), folder_.path()}) {
    SCOPED_TRACE(target.toStdString());
    NetLayerOutcome outcome;
    NetRequestHandle handle = download(HttpEngineOfMKNetworkKitSingleton::sharedInstance(), target, true, outcome);
    ASSERT_NE(handle, nullptr);
    EXPECT_FALSE(handle->isBusy());
    ASSERT_TRUE(outcome.done());
    EXPECT_EQ(outcome.error.code, 1006);
    EXPECT_EQ(outcome.error.localizedDescription, "创建下载文件失败!");
  }
  EXPECT_TRUE(server().requests().empty());
}

}  // namespace

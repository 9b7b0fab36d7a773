#include "CoreLib/HttpEngine/HttpEngineOfAFNetworkingSingleton.h"
#include "CoreLib/HttpEngine/HttpEngineOfMKNetworkKitSingleton.h"
#include "NetLayerOutcome.h"
#include "support/SampleServerFixture/SampleServerFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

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

// Longer than the network access manager's 100 ms between progress reports.
constexpr int kPastFirstProgressMs = 110;

class HttpEngineDownloadTest : public SampleServerFixture {
 protected:
  void SetUp() override {
    SampleServerFixture::SetUp();
    ASSERT_TRUE(folder_.isValid());
    server().addFile("files/picture.jpg", content_, "image/jpeg");
  }

  NetRequestHandle download(INetLayerInterface& layer, const QString& path, bool resume, NetLayerOutcome& outcome,
                            const QString& file = "files/picture.jpg", const QVariantMap& headers = {}) {
    return layer.requestDownloadFile(urlFor(file), "GET", headers, {}, nullptr, 0, resume, path, outcome.progressed(),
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
    double keptPercent;         // the share of the file the first progress report starts from
  };
  // The network access manager reports progress at most every 100 ms from the request's start. The
  // answer starts later than that, and its first piece is all there is until the test has seen the
  // first report, which so covers the kept bytes and that piece, however busy the machine: a report
  // that counted bytes the server did not continue would start at least half a file too high.
  const int piece = content_.size() / 10;
  const QByteArray half = content_.left(content_.size() / 2);
  const Case cases[] = {
      {"no partial file", std::nullopt, true, false, "", 0},
      {"partial file continued", half, true, false, "bytes=150000-", 50},
      {"server ignores range", half, true, true, "bytes=150000-", 0},
      {"partial file that is not the start of the answer", QByteArray("stale", 5), true, true, "bytes=5-", 0},
      {"resume off deletes the old file", QByteArray(5000, 'x'), false, false, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server().clearOverrides();
    server().clearRequests();
    server().answerAfterDelay("files/picture.jpg", kPastFirstProgressMs);
    server().answerInPieces("files/picture.jpg", piece);
    server().holdAfterFirstPiece("files/picture.jpg");
    if (c.serverIgnoresRange) server().ignoreRange("files/picture.jpg");
    QFile::remove(savePath());
    if (c.onDisk) writeFile(savePath(), *c.onDisk);

    NetLayerOutcome outcome;
    download(HttpEngineOfAFNetworkingSingleton::sharedInstance(), savePath(), c.resume, outcome);
    ASSERT_TRUE(waitUntil([&] { return !outcome.progress.empty() || outcome.done(); }));
    server().releaseHeldPieces();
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
    EXPECT_GE(outcome.progress.front(), c.keptPercent);
    EXPECT_LT(outcome.progress.front(), c.keptPercent + 50);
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

// An answer waits in the reply in a bounded buffer, which the operation drains as it fills: a body
// many times that buffer arrives whole, and an error page as long, which stays in the reply for its
// error, still ends as that error rather than at the time-out.
TEST_F(HttpEngineDownloadTest, AnswersManyTimesTheReadBufferEndWholeOrAsTheirError) {
  const QByteArray large = fileBytes(6 * 1000 * 1000);
  server().addFile("files/large.bin", large);
  // Bytes that do not compress: a compressed page would be short on the wire.
  server().answerHttpError("files/error.bin", 404, large, QStringLiteral("application/octet-stream"));
  const struct {
    const char* name;
    const char* file;
    bool succeeds;
    int code;
  } cases[] = {{"a whole body", "files/large.bin", true, 0}, {"an error page", "files/error.bin", false, 404}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NetLayerOutcome outcome;
    download(HttpEngineOfAFNetworkingSingleton::sharedInstance(), savePath("large.bin"), false, outcome,
             QString::fromLatin1(c.file));
    ASSERT_TRUE(waitUntil([&] { return outcome.done(); }));
    EXPECT_EQ(outcome.succeeded, c.succeeds) << outcome.error.localizedDescription.toStdString();
    if (c.succeeds) {
      EXPECT_TRUE(readFile(savePath("large.bin")) == large) << readFile(savePath("large.bin")).size();
    } else {
      EXPECT_EQ(outcome.error.code, c.code) << outcome.error.localizedDescription.toStdString();
    }
  }
}

TEST_F(HttpEngineDownloadTest, AFailedResumeKeepsWhatWasOnDiskAndTheNextOneCompletes) {
  struct Case {
    const char* name;
    std::function<void(SampleServer&)> misbehave;
    int expectedCode;
    qint64 keptAfter;  // the bytes of the file on disk after the failure
    bool reportsProgress;
  };
  const qint64 head = 1000;
  const QString path = "files/picture.jpg";
  const Case cases[] = {
      {"an error page", [&](SampleServer& s) { s.answerHttpError(path, 404, R"({"status":0,"msg":"gone"})"); }, 404,
       head, false},
      {"a range that starts elsewhere", [&](SampleServer& s) { s.answerRangeFromStart(path); }, -1011, head, false},
      {"connection closed mid-body", [&](SampleServer& s) { s.closeAfterBytes(path, 50000); }, -1005, head + 50000, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server().clearOverrides();
    writeFile(savePath(), content_.left(head));
    c.misbehave(server());

    NetLayerOutcome failed;
    download(HttpEngineOfAFNetworkingSingleton::sharedInstance(), savePath(), true, failed);
    ASSERT_TRUE(waitUntil([&] { return failed.done(); }));
    EXPECT_FALSE(failed.succeeded);
    EXPECT_EQ(failed.error.code, c.expectedCode) << failed.error.localizedDescription.toStdString();
    EXPECT_TRUE(readFile(savePath()) == content_.left(c.keptAfter)) << readFile(savePath()).size();
    EXPECT_EQ(!failed.progress.empty(), c.reportsProgress) << "progress counts only a body that is kept";

    server().clearOverrides();
    server().clearRequests();
    NetLayerOutcome next;
    // Marked, so its request is told apart from whatever the failed one's connection still sends.
    download(HttpEngineOfAFNetworkingSingleton::sharedInstance(), savePath(), true, next, path,
             {{QStringLiteral("X-Download"), QStringLiteral("next")}});
    ASSERT_TRUE(waitUntil([&] { return next.done(); }));
    EXPECT_TRUE(next.succeeded) << next.error.localizedDescription.toStdString();
    EXPECT_TRUE(readFile(savePath()) == content_);
    std::vector<SampleRecordedRequest> nextRequests;
    for (const SampleRecordedRequest& seen : server().requestsTo(path))
      if (seen.header("X-Download") == "next") nextRequests.push_back(seen);
    ASSERT_EQ(nextRequests.size(), 1u);
    EXPECT_EQ(nextRequests.front().header("Range"), QStringLiteral("bytes=%1-").arg(c.keptAfter));
  }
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

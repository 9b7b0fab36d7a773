/*
 * Uploads files from a temporary folder through the shared layer, then checks the multipart form
 * the server received, the progress reported and which answers count as a success. Each test
 * writes its file first, since the upload reads it from disk by path. An upload is stricter than a
 * plain request: its answer must be JSON in both type and content. A file that cannot be read is
 * reported through the failure block, not by a null handle.
 */
#include "CoreLib/HttpEngine/HttpEngineOfAFNetworkingSingleton.h"
#include "CoreLib/HttpEngine/HttpEngineOfMKNetworkKitSingleton.h"
#include "NetLayerOutcome.h"
#include "support/SampleServerFixture/SampleServerFixture.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

namespace {

class HttpEngineUploadTest : public SampleServerFixture {
 protected:
  void SetUp() override {
    SampleServerFixture::SetUp();
    // A fatal failure in SetUp keeps the test body from running, so no test works with a folder
    // that was not created.
    ASSERT_TRUE(folder_.isValid());
  }

  QString fileWith(const QString& name, const QByteArray& bytes) {
    const QString path = folder_.filePath(name);
    // Closed by its destructor on return, which puts the bytes on disk before the caller uploads
    // the path.
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
  }

  NetRequestHandle upload(const QString& path, const QString& filePath, const QString& key, const QVariantMap& params,
                          NetLayerOutcome& outcome) {
    return HttpEngineOfAFNetworkingSingleton::sharedInstance().requestUploadFile(
        urlFor(path), params, key, filePath, outcome.progressed(), outcome.successed(), outcome.failed());
  }

  QTemporaryDir folder_;
};

TEST_F(HttpEngineUploadTest, SendsEveryParameterAndTheFileAsParts) {
  // Bytes that differ along the file, so a shifted or cut copy changes the digest the server answers.
  QByteArray picture(200 * 1000, Qt::Uninitialized);
  // The pattern repeats every 251 bytes, which no power-of-two block is a multiple of: a lost
  // block of 1024 bytes moves the rest by 1024 % 251 = 20 places and so changes the digest.
  for (qsizetype i = 0; i < picture.size(); ++i) picture[i] = char(i % 251);
  NetLayerOutcome outcome;
  upload("uploadimage", fileWith("Photo.JPG", picture), "image", {{"userId", "7"}, {"token", "a+b&c"}}, outcome);
  ASSERT_TRUE(waitUntil([&] { return outcome.done(); }));
  ASSERT_TRUE(outcome.succeeded) << outcome.error.localizedDescription.toStdString();
  // The sample server names a stored upload by the MD5 of the bytes it received.
  EXPECT_EQ(QJsonDocument::fromJson(outcome.body).object().value("data")["_id"].toString(),
            QString::fromLatin1(QCryptographicHash::hash(picture, QCryptographicHash::Md5).toHex()));
  ASSERT_FALSE(outcome.progress.empty());
  EXPECT_DOUBLE_EQ(outcome.progress.back(), 100.0);

  const auto seen = server().lastRequestTo("uploadimage");
  ASSERT_TRUE(seen);
  EXPECT_EQ(seen->method, "POST");
  EXPECT_TRUE(seen->header("Content-Type").startsWith("multipart/form-data"));
  // Parts of a multipart form are not percent-encoded, so "a+b&c" has to arrive as it was given.
  EXPECT_EQ(seen->fields, (QMap<QString, QString>{{"userId", "7"}, {"token", "a+b&c"}}));
  const auto file = std::find_if(seen->parts.begin(), seen->parts.end(), [](const auto& p) { return p.name == "image"; });
  ASSERT_NE(file, seen->parts.end());
  // The local name "Photo.JPG" is not sent. Its extension still sets the type, whatever its case;
  // the bytes are no JPEG, so the type cannot come from them.
  EXPECT_EQ(file->filename, "uploadfile");
  EXPECT_EQ(file->contentType, "image/jpeg");
  EXPECT_EQ(file->size, picture.size());
}

TEST_F(HttpEngineUploadTest, OnlyAJsonAnswerCounts) {
  const QByteArray json = R"({"status":1,"msg":"","data":{"_id":"abc"}})";
  struct Case {
    const char* name;
    QByteArray body;
    QString contentType;
    bool succeeds;
  };
  // Type and content both have to be JSON: the third row has only the content right, the fourth
  // only the type.
  const Case cases[] = {
      {"json", json, "application/json; charset=utf-8", true},
      {"text/json", json, "text/json", true},
      {"json sent as html", json, "text/html", false},
      {"not json at all", "<html>", "application/json", false},
  };
  const QString file = fileWith("voice.mp3", "ID3");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server().answerBody("uploadaudio", c.body, c.contentType);
    NetLayerOutcome outcome;
    upload("uploadaudio", file, "audio", {}, outcome);
    ASSERT_TRUE(waitUntil([&] { return outcome.done(); }));
    EXPECT_EQ(outcome.succeeded, c.succeeds);
    if (c.succeeds) {
      EXPECT_EQ(outcome.body, c.body);
    }
  }
}

TEST_F(HttpEngineUploadTest, AFileThatCannotBeReadFailsWithoutSendingAnything) {
  // A file that does not exist, a folder in place of a file, and no path at all.
  for (const QString& path : {folder_.filePath("missing.jpg"), folder_.path(), QString()}) {
    SCOPED_TRACE(path.toStdString());
    NetLayerOutcome outcome;
    NetRequestHandle handle = upload("uploadimage", path, "image", {{"userId", "7"}}, outcome);
    ASSERT_NE(handle, nullptr);
    ASSERT_TRUE(waitUntil([&] { return outcome.done(); }));
    EXPECT_FALSE(outcome.succeeded);
    EXPECT_NE(outcome.error.code, 0);
    EXPECT_FALSE(outcome.error.localizedDescription.isEmpty());
    EXPECT_FALSE(handle->isBusy());
  }
  // Checked after the loop, so it covers all three paths.
  EXPECT_TRUE(server().requests().empty());
}

TEST_F(HttpEngineUploadTest, TheAlternativeLayerOffersNoUpload) {
  NetLayerOutcome outcome;
  // An upload this layer does not offer gives a null handle at once, unlike the unreadable file
  // above.
  EXPECT_EQ(HttpEngineOfMKNetworkKitSingleton::sharedInstance().requestUploadFile(
                urlFor("uploadimage"), {}, "image", fileWith("a.jpg", "x"), {}, outcome.successed(), outcome.failed()),
            nullptr);
}

}  // namespace

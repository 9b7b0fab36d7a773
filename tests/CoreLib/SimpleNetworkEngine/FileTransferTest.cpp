/*
 * Runs picture uploads, voice uploads and downloads against the sample server, and checks both
 * what the caller's blocks receive and what the server recorded. The input files are written to a
 * temporary folder that belongs to the fixture. A transfer is started with blocks made by an
 * Outcome, the test waits until that Outcome has been called, and then it looks at the value, the
 * error and the server's last request. Prepared server answers have to be set before the transfer
 * starts, and an Outcome has to outlive the transfer because the blocks write into it.
 */
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/EngineHelperSingleton.h"
#include "CoreLib/SimpleNetworkEngine/ForVantro.h"
#include "support/SampleServerFixture/SampleServerFixture.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>

namespace {

// What the caller's blocks of one file transfer received.
struct Outcome {
  // Success and failure both count here, so a value of 1 shows that a transfer did not report both
  // or report twice.
  int calls = 0;
  QString value;  // save path, response text or file id
  std::optional<ErrorBean> error;
  std::vector<double> progress;

  // Also true after a failure, so callers look at error next.
  bool done() const { return calls > 0; }
  // The blocks made here and below hold this object's address. It must not be moved, copied in
  // place of the original or destroyed while a transfer can still call them.
  SimpleNetworkEngineSingleton::FailedBlock failed() {
    return [this](const ErrorBean& e) { ++calls, error = e; };
  }
  SimpleNetworkEngineSingleton::ProgressBlock progressed() {
    return [this](double percent) { progress.push_back(percent); };
  }
  std::function<void(const QString&)> succeeded() {
    return [this](const QString& v) { ++calls, value = v; };
  }
};

// Returns the first part of that name, or null if there is none. The pointer leads into
// request.parts, so the request has to be kept alive while it is used.
const SampleRecordedPart* partNamed(const SampleRecordedRequest& request, const QString& name) {
  for (const SampleRecordedPart& part : request.parts)
    if (part.name == name) return &part;
  return nullptr;
}

class FileTransferTest : public SampleServerFixture {
 protected:
  void SetUp() override {
    SampleServerFixture::SetUp();
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without a
    // usable folder.
    ASSERT_TRUE(folder_.isValid());
  }
  // Writes the bytes under that name, replacing an earlier file, and returns the full path. The
  // QFile closes when the function ends, so the bytes are written out before a transfer opens the
  // file. The check is an EXPECT because ASSERT cannot be used in a function that returns a value.
  QString fileWith(const QString& name, const QByteArray& bytes) {
    QFile f(folder_.filePath(name));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return f.fileName();
  }
  static SimpleNetworkEngineSingleton& engine() { return SimpleNetworkEngineSingleton::sharedInstance(); }

  // A member and not a local, so the files stay until the fixture is destroyed, which also removes
  // the folder.
  QTemporaryDir folder_;
};

TEST_F(FileTransferTest, PictureUploadSendsThePublicParametersAndAnswersTheStoredId) {
  const QByteArray picture(64 * 1024, 'j');
  Outcome outcome;
  ForVantro::requestImageUploadWithUploadFilePath(fileWith("a.jpeg", picture), outcome.progressed(), outcome.succeeded(),
                                                  outcome.failed());
  ASSERT_TRUE(waitUntil([&] { return outcome.done(); }));
  ASSERT_FALSE(outcome.error) << outcome.error->errorMessage().toStdString();
  // The expected id is the MD5 of the picture in hex, so a match also shows that the bytes arrived
  // unchanged.
  EXPECT_EQ(outcome.value, QCryptographicHash::hash(picture, QCryptographicHash::Md5).toHex());
  EXPECT_DOUBLE_EQ(outcome.progress.back(), 100.0);

  const auto seen = server().lastRequestTo("uploadimage");
  ASSERT_TRUE(seen);
  const QVariantMap publicParams =
      *EngineHelperSingleton::sharedInstance().netRequestPublicParamsFunction()->publicParamsWithErrorOUT(nullptr);
  // With an empty map the loop below would check nothing and still pass.
  ASSERT_FALSE(publicParams.isEmpty());
  for (auto it = publicParams.cbegin(); it != publicParams.cend(); ++it) {
    EXPECT_EQ(seen->fields.value(it.key()), it.value().toString()) << it.key().toStdString();
  }
  // One part for each public parameter plus one for the file, so nothing else may have been sent
  // along.
  ASSERT_EQ(seen->parts.size(), size_t(publicParams.size() + 1));
  const SampleRecordedPart* file = partNamed(*seen, "image");
  ASSERT_NE(file, nullptr);
  // The server sees a fixed name and not the local "a.jpeg".
  EXPECT_EQ(file->filename, "uploadfile");
  EXPECT_EQ(file->contentType, "image/jpeg");
  EXPECT_EQ(file->size, picture.size());
}

TEST_F(FileTransferTest, VoiceUploadAnswersBecomeIdsOrErrors) {
  struct Case {
    const char* name;
    QByteArray body;
    QString contentType;
    QString id;
    qint64 errorCode;
    // A null string, written {} in the table, leaves the message unchecked. A null id in the same
    // way marks a case that must fail.
    QString errorMessage;  // checked when not null
  };
  // The last two cases carry a status of 1 and still fail: one because the id 7 is a number and
  // not text, the other because a good JSON body arrives as text/html.
  const Case cases[] = {
      {"stored", R"({"status":1,"msg":"","data":{"_id":"v1"}})", "application/json", "v1", 0, {}},
      {"refused", R"({"status":0,"msg":"文件格式不对"})", "application/json", {}, -1, "文件格式不对"},
      {"id is a number", R"({"status":1,"data":{"_id":7}})", "application/json", {}, -1, "服务器返回 _id 为空."},
      {"json sent as html", R"({"status":1,"data":{"_id":"v1"}})", "text/html", {}, -1016, {}},
  };
  const QString voice = fileWith("voice.mp3", "ID3voice");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set before the upload starts, so each case meets its own answer.
    server().answerBody("uploadaudio", c.body, c.contentType);
    Outcome outcome;
    ForVantro::requestAudioUploadWithUploadFilePath(voice, {}, outcome.succeeded(), outcome.failed());
    ASSERT_TRUE(waitUntil([&] { return outcome.done(); }));
    EXPECT_EQ(outcome.calls, 1);
    // Covers the failing cases too: value is then still untouched and equals the null id.
    EXPECT_EQ(outcome.value, c.id);
    if (c.id.isNull()) {
      ASSERT_TRUE(outcome.error);
      EXPECT_EQ(outcome.error->errorCode(), c.errorCode);
      if (!c.errorMessage.isNull()) {
        EXPECT_EQ(outcome.error->errorMessage(), c.errorMessage);
      }
    }
    // The upload must have reached the server in each case, including those whose answer is turned
    // into an error.
    const auto seen = server().lastRequestTo("uploadaudio");
    ASSERT_TRUE(seen);
    ASSERT_NE(partNamed(*seen, "audio"), nullptr);
    EXPECT_EQ(partNamed(*seen, "audio")->contentType, "audio/mp3");
  }
}

TEST_F(FileTransferTest, AnUnreadableFileFailsBeforeTheCallReturnsAndSendsNothing) {
  Outcome outcome;
  NetRequestHandle handle = ForVantro::requestImageUploadWithUploadFilePath(folder_.filePath("gone.jpg"), {},
                                                                            outcome.succeeded(), outcome.failed());
  // Checked without waiting: the failure block has to run before the request function returns.
  ASSERT_TRUE(outcome.done());
  ASSERT_TRUE(outcome.error);
  EXPECT_FALSE(outcome.error->errorMessage().isEmpty());
  // The caller still gets a handle it can ask, one that is no longer busy.
  ASSERT_NE(handle, nullptr);
  EXPECT_FALSE(handle->isBusy());
  EXPECT_TRUE(server().requests().empty());
}

TEST_F(FileTransferTest, ACancelledUploadCallsNothing) {
  const QString picture = fileWith("a.jpg", QByteArray(1024, 'x'));
  Outcome cancelled, later;
  ForVantro::requestImageUploadWithUploadFilePath(picture, {}, cancelled.succeeded(), cancelled.failed())->cancel();
  // A second upload started afterwards answers after whatever the first one could still deliver.
  ForVantro::requestImageUploadWithUploadFilePath(picture, {}, later.succeeded(), later.failed());
  ASSERT_TRUE(waitUntil([&] { return later.done(); }));
  EXPECT_FALSE(later.error);
  EXPECT_EQ(cancelled.calls, 0);
}

TEST_F(FileTransferTest, DownloadContinuesAPartialFileAndReportsItsPath) {
  QByteArray content(100 * 1000, Qt::Uninitialized);
  // The bytes repeat every 253 positions, which does not divide the piece size of 10000, so a lost
  // or misplaced piece shows. Byte 40000 is 26, for instance, while a download wrongly restarted
  // there would write 0.
  for (int i = 0; i < content.size(); ++i) content[i] = char(i % 253);
  server().addFile("files/big.jpg", content, "image/jpeg");
  // Puts the first 40000 of 100000 bytes at the target path, as an interrupted download would
  // leave them.
  const QString path = fileWith("big.jpg", content.left(40 * 1000));
  server().answerInPieces("files/big.jpg", 10 * 1000);

  Outcome outcome;
  engine().requestDownloadFileWithUrl(urlFor("files/big.jpg"), path, outcome.progressed(), outcome.succeeded(),
                                      outcome.failed());
  ASSERT_TRUE(waitUntil([&] { return outcome.done(); }));
  ASSERT_FALSE(outcome.error) << outcome.error->errorMessage().toStdString();
  EXPECT_EQ(outcome.value, path);
  QFile saved(path);
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  // Comparing inside EXPECT_TRUE keeps a failure from printing both arrays of 100000 bytes.
  EXPECT_TRUE(saved.readAll() == content);
  // Progress counts the kept 40 % from the first report on, never falls back, and ends whole
  // (how many reports come between depends on how the pieces arrive, so that is not checked).
  ASSERT_FALSE(outcome.progress.empty());
  EXPECT_GE(outcome.progress.front(), 40.0);
  EXPECT_TRUE(std::is_sorted(outcome.progress.begin(), outcome.progress.end()));
  EXPECT_DOUBLE_EQ(outcome.progress.back(), 100.0);
  // Offsets in a Range header start at 0, so with 40000 bytes kept the first one needed is number
  // 40000. The open end asks for everything after it.
  EXPECT_EQ(server().lastRequestTo("files/big.jpg")->header("Range"), "bytes=40000-");

  Outcome missing;
  engine().requestDownloadFileWithUrl(urlFor("files/none.jpg"), folder_.filePath("none.jpg"), {}, missing.succeeded(),
                                      missing.failed());
  ASSERT_TRUE(waitUntil([&] { return missing.done(); }));
  ASSERT_TRUE(missing.error);
  // An HTTP failure keeps its status as the error code.
  EXPECT_EQ(missing.error->errorCode(), 404);
}

}  // namespace

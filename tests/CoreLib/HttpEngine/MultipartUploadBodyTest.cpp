#include "CoreLib/HttpEngine/MultipartUploadBody.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <QFile>
#include <QTemporaryDir>

#include <map>
#include <string>
#include <thread>

namespace {

using Fields = QList<QPair<QString, QByteArray>>;

const MultipartUploadBody::FilePart kPart{"image", "uploadfile", "image/jpeg"};

class MultipartUploadBodyTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(folder_.isValid()); }

  // The file is closed on return, so a body opened next sees all its bytes. Reusing a name
  // overwrites the earlier content.
  QString fileWith(const QString& name, const QByteArray& bytes) {
    const QString path = folder_.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    return path;
  }

  // The body read front to back in pieces of at most pieceSize; empty after a failed read.
  static QByteArray readAll(MultipartUploadBody& body, qint64 pieceSize) {
    QByteArray bytes;
    QByteArray piece(pieceSize, Qt::Uninitialized);
    while (!body.atEnd()) {
      const qint64 n = body.read(piece.data(), pieceSize);
      // A 0 before atEnd() is treated as a failure like -1; otherwise this loop would never
      // finish.
      if (n <= 0) {
        ADD_FAILURE() << "read " << n << " at " << body.position() << " of " << body.size();
        return {};
      }
      EXPECT_LE(n, pieceSize);
      bytes.append(piece.constData(), n);
    }
    EXPECT_EQ(body.read(piece.data(), pieceSize), 0) << "read past the end";
    return bytes;
  }

  QTemporaryDir folder_;
};

// The parts a web server's multipart parser finds in the body, sent to one on 127.0.0.1, by name.
std::multimap<std::string, httplib::MultipartFormData> partsAsServerReadsThem(const QByteArray& body,
                                                                              const QByteArray& contentType) {
  httplib::Server server;
  std::multimap<std::string, httplib::MultipartFormData> parts;
  server.Post("/form", [&](const httplib::Request& request, httplib::Response& response) {
    // The request is gone once the handler returns, so its parts are copied out. The handler runs
    // on the serving thread, and the caller gets the map only after that thread is joined.
    parts = {request.files.begin(), request.files.end()};
    response.set_content("{}", "application/json");
  });
  server.set_keep_alive_max_count(1);  // one request a connection, so stop() waits for nobody
  const int port = server.bind_to_any_port("127.0.0.1");
  if (port <= 0) {
    ADD_FAILURE() << "no port on 127.0.0.1";
    return parts;
  }
  // The port is bound before the thread starts, so it is known here. The wait below matters for
  // stop(): called before the server runs, it could have no effect and join() would wait forever.
  std::thread serving([&] { server.listen_after_bind(); });
  while (!server.is_running()) std::this_thread::yield();
  httplib::Client client("127.0.0.1", port);
  // toStdString() copies by length, so the zero bytes in the picture don't end the body early.
  const auto result = client.Post("/form", body.toStdString(), contentType.toStdString());
  server.stop();
  // The join comes before the result is checked, so a failed request leaves no thread running. It
  // gives an empty map, which the caller's count of parts then catches.
  serving.join();
  EXPECT_TRUE(result && result->status == 200);
  return parts;
}

TEST_F(MultipartUploadBodyTest, EveryPieceSizeReadsTheSameFormWithTheFieldsAndTheFile) {
  // Bytes that differ along the file, and a field value that looks like a part's end, so a shifted,
  // cut or doubled piece shows.
  QByteArray picture(200 * 1000, Qt::Uninitialized);
  // The pattern repeats every 251 bytes, out of step with the piece sizes: 65536 % 251 is 25, so a
  // lost 64 KiB piece changes what follows.
  for (qsizetype i = 0; i < picture.size(); ++i) picture[i] = char(i % 251);
  const Fields fields = {{"userId", "7"}, {"note", "line one\r\n--not the boundary\r\nline two"}, {"empty", ""}};
  const QList<std::pair<const char*, QByteArray>> files = {{"a picture", picture}, {"an empty file", ""}};

  for (const auto& [fileName, content] : files) {
    SCOPED_TRACE(fileName);
    const QString path = fileWith("upload.bin", content);
    QByteArray first;
    QByteArray contentType;
    // Single bytes stop at every join between parts, and 7 falls across them unevenly. 64 KiB
    // needs several reads for the picture (200,000 is 3 * 65,536 + 3,392), and the last size has
    // room for the whole form at once.
    for (const qint64 pieceSize : {qint64(1), qint64(7), qint64(64 * 1024), qint64(content.size() + 64 * 1024)}) {
      SCOPED_TRACE("pieces of " + std::to_string(pieceSize));
      const auto body = MultipartUploadBody::open(fields, kPart, path);
      ASSERT_TRUE(body);
      const QByteArray bytes = readAll(*body, pieceSize);
      EXPECT_EQ(bytes.size(), body->size());
      EXPECT_EQ(body->position(), body->size());
      // Only the first piece size finds this empty; its bytes become the form that the later ones
      // are compared with.
      if (first.isEmpty()) {
        first = bytes;
        contentType = body->contentType();
      } else {
        // Each body has a boundary of its own.
        const QByteArray boundary = body->contentType().split('=').last();
        // Both boundaries are replaced by "B", so that only the rest of the form is compared.
        EXPECT_EQ(QByteArray(bytes).replace(boundary, "B"),
                  QByteArray(first).replace(contentType.split('=').last(), "B"));
      }
    }

    const QByteArray boundary = contentType.split('=').last();
    ASSERT_TRUE(contentType.startsWith("multipart/form-data; boundary=") && !boundary.isEmpty())
        << contentType.toStdString();
    EXPECT_TRUE(first.endsWith("\r\n--" + boundary + "--\r\n")) << "the form's closing delimiter";
    const auto parts = partsAsServerReadsThem(first, contentType);
    ASSERT_EQ(parts.size(), fields.size() + 1);
    for (const auto& [name, value] : fields) {
      // Asserted before find(), whose result is dereferenced without a check.
      ASSERT_EQ(parts.count(name.toStdString()), 1u) << name.toStdString();
      const httplib::MultipartFormData& part = parts.find(name.toStdString())->second;
      EXPECT_EQ(part.content, value.toStdString()) << name.toStdString();
      EXPECT_TRUE(part.filename.empty());
    }
    ASSERT_EQ(parts.count("image"), 1u);
    const httplib::MultipartFormData& file = parts.find("image")->second;
    EXPECT_EQ(file.filename, "uploadfile");
    EXPECT_EQ(file.content_type, "image/jpeg");
    // Compared inside EXPECT_TRUE so that a mismatch prints the sizes and not 200,000 bytes.
    EXPECT_TRUE(file.content == content.toStdString())
        << "the file part differs from the file, " << file.content.size() << " bytes of " << content.size();
  }
}

TEST_F(MultipartUploadBodyTest, NothingOpensWithoutAReadableFile) {
  // A folder does exist, so testing for existence alone would let it through. Each path must give
  // a null body at once, not one that fails later when read.
  const QList<std::pair<const char*, QString>> paths = {
      {"missing file", folder_.filePath("missing.jpg")},
      {"folder", folder_.path()},
      {"empty path", QString()},
  };
  for (const auto& [what, path] : paths) {
    EXPECT_EQ(MultipartUploadBody::open({{"userId", "7"}}, kPart, path), nullptr) << what;
  }
}

// The body's length is announced before it is sent: a file that shrinks under the upload must end it
// with an error, not with a short body the server would take for the whole file. A file that grows
// still gives the bytes it had when opened.
TEST_F(MultipartUploadBodyTest, AFileChangedAfterOpeningNeverGivesABodyOfAnotherLength) {
  QByteArray content(100 * 1000, Qt::Uninitialized);
  for (qsizetype i = 0; i < content.size(); ++i) content[i] = char(i % 13);
  struct Case {
    const char* name;
    qint64 newSize;
    bool fails;
  };
  const Case cases[] = {
      {"cut short", 10 * 1000, true},
      {"emptied", 0, true},
      {"one byte short", content.size() - 1, true},
      {"grown", content.size() + 5000, false},
  };
  for (const Case& c : cases) {
    for (const qint64 pieceSize : {qint64(7), qint64(64 * 1024)}) {
      SCOPED_TRACE(std::string(c.name) + ", pieces of " + std::to_string(pieceSize));
      // Each round needs the full file again, since the round before left it resized.
      const QString path = fileWith("changing.bin", content);
      const auto body = MultipartUploadBody::open({{"userId", "7"}}, kPart, path);
      ASSERT_TRUE(body);
      // Taken before the resize: this is the length a server would have been told.
      const qint64 announced = body->size();
      ASSERT_TRUE(QFile::resize(path, c.newSize));

      QByteArray bytes;
      QByteArray piece(pieceSize, Qt::Uninitialized);
      qint64 n = 0;
      while (!body->atEnd() && (n = body->read(piece.data(), pieceSize)) > 0) bytes.append(piece.constData(), n);
      if (c.fails) {
        // The loop also stops on 0, so the value matters: 0 would look like a normal end, and only
        // -1 tells the sender that the body is incomplete.
        EXPECT_EQ(n, -1);
        EXPECT_LT(body->position(), announced);
      } else {
        EXPECT_EQ(bytes.size(), announced);
        EXPECT_TRUE(bytes.contains(content)) << "the file's bytes as they were when opened";
        // QFile::resize() fills the added 5000 bytes with zeros, so a zero right after the content
        // would mean that the growth leaked into the body.
        EXPECT_FALSE(bytes.contains(content + char(0)));
      }
    }
  }
}

}  // namespace

/*
 * Drives the sample server through a real HTTP client and checks both what goes back and what the
 * server recorded of each request. Tests register small operations or files, set overrides on a
 * path, then compare status, headers and body. The concurrency tests hold handlers or answers in
 * place and wait for a known state before the next step, so their outcome rests on order and not
 * on timing. The last test needs a data folder of its own and therefore starts its servers itself.
 */
#include "AnswerJson.h"
#include "support/SampleServerFixture/SampleServerFixture.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace {

class SampleServerTest : public SampleServerFixture {
 protected:
  // Each call builds a new client, so the threads of the concurrency tests don't share a
  // connection.
  httplib::Client client() { return httplib::Client("127.0.0.1", server().port()); }
  // Sends back the method and fields the handler was given, so a test can read from the answer
  // what reached it.
  void addEcho() {
    server().addOperation("echo", [](SampleOperationRequest& r) {
      QJsonObject fields;
      for (auto it = r.fields.cbegin(); it != r.fields.cend(); ++it) fields.insert(it.key(), it.value());
      return SampleOperationResult::ok(QJsonObject{{"method", r.method}, {"fields", fields}});
    });
  }
};

TEST_F(SampleServerTest, HandlersSeeDecodedFormFieldsOfEveryMethodAndAnswerTheEnvelope) {
  addEcho();
  httplib::Client c = client();
  // The value of b decodes to "x+y&z=". Its escaped & and = must not split the pair, so fields
  // have to be separated before they are decoded. The value of c is the UTF-8 of one Chinese
  // character.
  const std::string form = "a=1&b=x%2By%26z%3D&c=%E6%98%9F";
  struct Case { const char* method; httplib::Result result; };
  // The requests go out while this array is initialised, in the order written. The indexes into
  // the recorded requests below depend on that: 0 is GET, 1 is POST, 2 is PUT.
  Case cases[] = {{"GET", c.Get("/echo?" + form)},
                  {"POST", c.Post("/echo", form, "application/x-www-form-urlencoded")},
                  {"PUT", c.Put("/echo", form, "application/x-www-form-urlencoded")}};
  for (Case& k : cases) {
    SCOPED_TRACE(k.method);
    ASSERT_TRUE(k.result);
    EXPECT_EQ(k.result->status, 200);
    const QJsonObject answer = json(k.result->body);
    EXPECT_EQ(answer["status"].toInt(), 1);
    EXPECT_EQ(answer["msg"].toString(), "");
    EXPECT_EQ(answer["data"]["method"].toString(), k.method);
    const QJsonObject expected{{"a", "1"}, {"b", "x+y&z="}, {"c", "星"}};
    EXPECT_EQ(answer["data"]["fields"].toObject(), expected);
  }

  const std::vector<SampleRecordedRequest> seen = server().requestsTo("echo");
  ASSERT_EQ(seen.size(), 3u);
  // Query and body are recorded as sent, still encoded, while the recorded fields are decoded.
  EXPECT_EQ(seen[0].query, QString::fromStdString(form));
  EXPECT_EQ(seen[1].body, QByteArray::fromStdString(form));
  EXPECT_EQ(seen[2].method, "PUT");
  EXPECT_EQ(seen[2].fields.value("b"), "x+y&z=");
  EXPECT_EQ(seen[2].header("Content-Type"), "application/x-www-form-urlencoded");
}

TEST_F(SampleServerTest, OverridesReplaceTheUsualAnswerOfOnePathOnly) {
  addEcho();
  server().addOperation("other", [](SampleOperationRequest&) { return SampleOperationResult::ok(QJsonObject{}); });
  httplib::Client c = client();

  server().answerStatus("echo", 300011, "token 失效");
  auto r = c.Get("/echo");
  ASSERT_TRUE(r);
  // The whole object is compared, so a "data" member in the answer would fail here.
  EXPECT_EQ(json(r->body), (QJsonObject{{"status", 300011}, {"msg", "token 失效"}}));

  // The body reads like a success on purpose: it has to arrive unchanged although the HTTP status
  // says 503.
  server().answerHttpError("echo", 503, R"({"status":1,"msg":"","data":{}})");
  r = c.Get("/echo");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 503);
  EXPECT_EQ(r->body, R"({"status":1,"msg":"","data":{}})");

  server().answerBody("echo", "", "application/json");
  r = c.Get("/echo");
  ASSERT_TRUE(r);
  // The 503 set before must not linger once a plain body is asked for.
  EXPECT_EQ(r->status, 200);
  EXPECT_TRUE(r->body.empty());

  server().answerBody("echo", "<html>oops", "text/html");
  r = c.Get("/echo");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->body, "<html>oops");
  EXPECT_EQ(r->get_header_value("Content-Type"), "text/html");

  // Asked while "echo" is still overridden, to show that the override stays with its own path.
  r = c.Get("/other");
  ASSERT_TRUE(r);
  EXPECT_EQ(json(r->body)["status"].toInt(), 1);

  server().clearOverrides();
  r = c.Get("/echo");
  ASSERT_TRUE(r);
  EXPECT_EQ(json(r->body)["status"].toInt(), 1);
}

TEST_F(SampleServerTest, OverridesOfOnePathCombine) {
  addEcho();
  httplib::Client c = client();
  const auto elapsedMs = [](auto since) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - since).count();
  };
  // Set once and never repeated: the delay has to survive both the status answer and the HTTP
  // error that follow.
  server().answerAfterDelay("echo", 60);
  server().answerStatus("echo", 300011, "token 失效");
  auto start = std::chrono::steady_clock::now();
  auto r = c.Get("/echo");
  ASSERT_TRUE(r);
  // Only a lower bound is checked, so a slow machine can't fail the test.
  EXPECT_GE(elapsedMs(start), 60) << "the status kept the delay";
  EXPECT_EQ(json(r->body)["status"].toInt(), 300011);

  server().answerHttpError("echo", 503, "busy", "text/plain");
  start = std::chrono::steady_clock::now();
  r = c.Get("/echo");
  ASSERT_TRUE(r);
  EXPECT_GE(elapsedMs(start), 60) << "the HTTP error kept the delay";
  EXPECT_EQ(r->status, 503);
  EXPECT_EQ(r->body, "busy");

  server().answerStatus("echo", 0, "no");
  r = c.Get("/echo");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 200) << "a status answer replaces the earlier HTTP error";
  EXPECT_EQ(json(r->body)["msg"].toString(), "no");
}

TEST_F(SampleServerTest, UnknownPathIsA404WithAnEnvelope) {
  auto r = client().Get("/nothing-here");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 404);
  EXPECT_EQ(json(r->body)["status"].toInt(), 0);
}

// Operations that only read the data answer side by side; one that changes it waits until no other
// is running. Each handler here is held inside until the test lets it go.
TEST_F(SampleServerTest, ReadingOperationsRunSideBySideAndAChangingOneAlone) {
  // Guards inside and letGo, which the handlers and the test's thread share.
  std::mutex m;
  // Serves both directions: handlers announce that they came in, and the test announces that they
  // may go. With different waiters on one condition, notify_all is needed, as a single wake-up
  // could reach the wrong one.
  std::condition_variable changed;
  std::vector<std::string> inside;  // the operations running now, in the order they came in
  bool letGo = false;
  const auto held = [&](SampleOperationRequest& r) {
    std::unique_lock guard(m);
    inside.push_back(r.path.toStdString());
    changed.notify_all();
    // Waiting gives up the mutex, so other handlers can come in and the test can look at inside
    // meanwhile.
    changed.wait(guard, [&] { return letGo; });
    // Looked up again by path, since other handlers may have come or gone during the wait.
    inside.erase(std::find(inside.begin(), inside.end(), r.path.toStdString()));
    return SampleOperationResult::ok(QJsonObject{});
  };
  server().addOperation("read", held, SampleDataAccess::Reads);
  server().addOperation("readToo", held, SampleDataAccess::Reads);
  // No access is named here, and the test expects such an operation to run alone, like one that
  // changes the data.
  server().addOperation("change", held);
  const auto ask = [this](const char* path) { return std::thread([this, path] { client().Post(path); }); };
  // True once pred holds; false after a while, when it never will.
  const auto eventually = [&](const std::function<bool()>& pred) {
    std::unique_lock guard(m);
    return changed.wait_for(guard, std::chrono::seconds(20), pred);
  };

  std::thread first = ask("/read");
  // The first reader must be inside before the others are asked; otherwise the changing one could
  // get in first and keep both readers out.
  ASSERT_TRUE(eventually([&] { return inside.size() == 1; }));
  std::thread second = ask("/readToo");
  std::thread third = ask("/change");
  EXPECT_TRUE(eventually([&] { return inside.size() == 2; })) << "the two readers answer together";
  // The changing one has come in and waits for the readers.
  EXPECT_TRUE(waitUntil([this] { return !server().requestsTo("change").empty(); })) << "the changing one never came in";
  {
    // The check and the release share one lock, so no handler can leave between them. Setting
    // letGo under the mutex also keeps a handler about to wait from missing the change.
    std::lock_guard guard(m);
    EXPECT_EQ(std::count(inside.begin(), inside.end(), "change"), 0);
    letGo = true;
  }
  changed.notify_all();
  // The handlers use this function's locals by reference, so all requests must be finished before
  // it returns.
  for (std::thread* t : {&first, &second, &third}) t->join();
  EXPECT_EQ(server().requestsTo("change").size(), 1u);
}

// Answers held after their operation acted go back one by one, in the order the test lets them go:
// the data has changed for both before either answer leaves.
TEST_F(SampleServerTest, AnswersHeldAfterActingGoBackInTheOrderTheyAreLetGo) {
  std::mutex m;
  int acted = 0;
  server().addOperation("count", [&](SampleOperationRequest&) {
    std::lock_guard guard(m);
    // The count names the request in its answer: the first to act gets 1, the second gets 2.
    return SampleOperationResult::ok(QJsonObject{{"count", ++acted}});
  });
  server().holdAnswersAfterActing("count");
  std::condition_variable answered;
  std::vector<int> heard;  // the counts, in the order their answers arrived
  const auto ask = [&] {
    return std::thread([&] {
      // The request is made before the mutex is taken. Holding it here would block the handler,
      // which needs the same mutex, and the answer would never come.
      const auto r = client().Post("/count");
      std::lock_guard guard(m);
      heard.push_back(r ? json(r->body).value("data").toObject().value("count").toInt() : -1);
      answered.notify_all();
    });
  };
  const auto eventually = [&](const std::function<bool()>& pred) {
    std::unique_lock guard(m);
    return answered.wait_for(guard, std::chrono::seconds(20), pred);
  };

  std::thread first = ask();
  // Waiting for the first answer to be held before asking again fixes the order: index 0 holds
  // count 1 and index 1 holds count 2.
  EXPECT_TRUE(waitUntil([this] { return server().answersHeldAfterActing() >= 1; })) << "the first answer was never held";
  std::thread second = ask();
  EXPECT_TRUE(waitUntil([this] { return server().answersHeldAfterActing() >= 2; })) << "the second answer was never held";
  {
    std::lock_guard guard(m);
    EXPECT_EQ(acted, 2) << "both acted while their answers wait";
    EXPECT_TRUE(heard.empty());
  }
  // Only indexes 0 and 1 are held, so 5 must let nothing go.
  server().releaseAnswerHeldAfterActing(5);
  EXPECT_EQ(server().answersHeldAfterActing(), 2u) << "nothing held there";
  server().releaseAnswerHeldAfterActing(1);
  // The later answer must be heard before the other is released, or the two threads could add
  // their counts in either order.
  EXPECT_TRUE(eventually([&] { return heard.size() == 1; }));
  EXPECT_EQ(server().answersHeldAfterActing(), 1u);
  // With index 1 gone, the remaining answer, count 1, is still at index 0.
  server().releaseAnswerHeldAfterActing(0);
  first.join();
  second.join();
  EXPECT_EQ(heard, (std::vector<int>{2, 1})) << "the later answer first";
}

TEST_F(SampleServerTest, UploadRecordsItsPartsAndAnswersTheStoredId) {
  // Each item is name, content, file name and content type. The first has no file name, so it is a
  // plain form field; it is expected among the fields as well as among the parts.
  httplib::MultipartFormDataItems items = {
      {"userId", "42", "", ""},
      {"image", std::string(1234, 'x'), "uploadfile", "image/jpeg"},
  };
  auto r = client().Post("/uploadimage", items);
  ASSERT_TRUE(r);
  // rfind from position 0 tests for a prefix, so a charset after the type is accepted.
  EXPECT_EQ(r->get_header_value("Content-Type").rfind("application/json", 0), 0u);
  const QJsonObject answer = json(r->body);
  EXPECT_EQ(answer["status"].toInt(), 1);
  const QString id = answer["data"]["_id"].toString();
  EXPECT_EQ(id.size(), 32);
  // The returned id is also the name the upload is served under, with the content type its part
  // was sent with.
  const auto stored = client().Get("/files/uploads/" + id.toStdString());
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->body, std::string(1234, 'x'));
  EXPECT_EQ(stored->get_header_value("Content-Type"), "image/jpeg");

  const auto seen = server().lastRequestTo("uploadimage");
  ASSERT_TRUE(seen);
  EXPECT_EQ(seen->fields.value("userId"), "42");
  ASSERT_EQ(seen->parts.size(), 2u);
  const auto file = std::find_if(seen->parts.begin(), seen->parts.end(), [](auto& p) { return p.name == "image"; });
  ASSERT_NE(file, seen->parts.end());
  EXPECT_EQ(file->filename, "uploadfile");
  EXPECT_EQ(file->contentType, "image/jpeg");
  EXPECT_EQ(file->size, 1234);

  // The voice upload wants its own part name.
  r = client().Post("/uploadaudio", httplib::MultipartFormDataItems{{"image", "x", "uploadfile", "image/jpeg"}});
  ASSERT_TRUE(r);
  // Any status but 1 counts as a refusal; the exact number is left open.
  EXPECT_NE(json(r->body)["status"].toInt(), 1);
}

TEST_F(SampleServerTest, FilesHonourRangeUnlessToldToIgnoreIt) {
  std::string bytes;
  // The letters repeat every 26 bytes, so byte 60 is 'i' (60 % 26 = 8) while byte 0 is 'a'. A body
  // from the wrong start can't pass for the right one.
  for (int i = 0; i < 100; ++i) bytes.push_back(char('a' + i % 26));
  server().addFile("files/a.bin", QByteArray::fromStdString(bytes));
  httplib::Client c = client();

  auto whole = c.Get("/files/a.bin");
  ASSERT_TRUE(whole);
  EXPECT_EQ(whole->status, 200);
  EXPECT_EQ(whole->body, bytes);

  auto tail = c.Get("/files/a.bin", {{"Range", "bytes=60-"}});
  ASSERT_TRUE(tail);
  EXPECT_EQ(tail->status, 206);
  // The last position is inclusive: 60-99 is 40 bytes out of 100.
  EXPECT_EQ(tail->get_header_value("Content-Range"), "bytes 60-99/100");
  EXPECT_EQ(tail->body, bytes.substr(60));

  server().ignoreRange("files/a.bin");
  auto ignored = c.Get("/files/a.bin", {{"Range", "bytes=60-"}});
  ASSERT_TRUE(ignored);
  // A server may disregard Range, and 200 without Content-Range is how the client can tell that it
  // got the whole file.
  EXPECT_EQ(ignored->status, 200);
  EXPECT_EQ(ignored->body, bytes);
  EXPECT_FALSE(ignored->has_header("Content-Range"));
}

TEST_F(SampleServerTest, FilesCanComeInPiecesCutShortOrFromTheWrongStart) {
  std::string bytes;
  for (int i = 0; i < 100; ++i) bytes.push_back(char('a' + i % 26));
  server().addFile("files/a.bin", QByteArray::fromStdString(bytes));
  struct Case {
    const char* name;
    std::function<void(SampleServer&)> misbehave;
    const char* range;  // "" for none
    int status;         // 0: the body ends short and the client reports a failure
    std::string contentRange;
    std::string body;
    // Counts the pauses between pieces at 10 ms or more each: 100 bytes by 25 make four pieces and
    // three pauses, so 30; the 40 bytes of the range make 25 and 15, one pause, so 10.
    int atLeastMs;
  };
  const Case cases[] = {
      {"pieces", [](SampleServer& s) { s.answerInPieces("files/a.bin", 25); }, "", 200, "", bytes, 30},
      {"pieces of a range", [](SampleServer& s) { s.answerInPieces("files/a.bin", 25); }, "bytes=60-", 206,
       "bytes 60-99/100", bytes.substr(60), 10},
      {"pieces ignoring the range",
       [](SampleServer& s) {
         // Both settings apply to the same file together: the whole 100 bytes come, in two pieces
         // of 50.
         s.ignoreRange("files/a.bin");
         s.answerInPieces("files/a.bin", 50);
       },
       "bytes=60-", 200, "", bytes, 10},
      {"range from the start", [](SampleServer& s) { s.answerRangeFromStart("files/a.bin"); }, "bytes=60-", 206,
       "bytes 0-99/100", bytes, 0},
      {"range past the end", [](SampleServer& s) { s.answerInPieces("files/a.bin", 25); }, "bytes=100-", 416, "bytes */100", "",
       0},
      {"cut short", [](SampleServer& s) { s.closeAfterBytes("files/a.bin", 30); }, "bytes=60-", 0, "", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Drops the previous case's behaviour; the file itself stays served, as it is added only once
    // above.
    server().clearOverrides();
    c.misbehave(server());
    httplib::Headers headers;
    // An empty range sends no header at all.
    if (*c.range) headers.emplace("Range", c.range);
    std::string received;
    const auto start = std::chrono::steady_clock::now();
    // Bytes are gathered as they arrive, because a transfer that breaks off gives no result to
    // read a body from. Returning true keeps the transfer going.
    auto r = client().Get("/files/a.bin", headers, [&](const char* data, size_t length) {
      received.append(data, length);
      return true;
    });
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    if (c.status == 0) {
      EXPECT_FALSE(r);
      // The cut counts from the start of the range, not of the file: 30 bytes from 60 on, so 60 to
      // 89.
      EXPECT_EQ(received, bytes.substr(60, 30));
      continue;
    }
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, c.status);
    EXPECT_EQ(r->get_header_value("Content-Range"), c.contentRange);
    EXPECT_EQ(received, c.body);
    EXPECT_GE(elapsed.count(), c.atLeastMs) << "a pause between pieces";
  }
}

TEST(SampleServerData, LoadsEveryJsonFileOfItsFolderAndRefusesABrokenOne) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // The file is closed when f goes out of scope, so its content is on disk before a server reads
  // the folder.
  auto write = [&](const QString& name, const QByteArray& text) {
    QFile f(dir.filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
  };
  write("topics.json", R"([{"id":"1"}])");
  write("notes.txt", "not data");
  ASSERT_TRUE(QDir(dir.path()).mkpath("files/images"));
  write("files/images/a.png", "PNGDATA");
  {
    // The inner block ends this server before the folder gets its broken file.
    SampleServer server(dir.path());
    // Port 0 lets the system choose a free port, which is why the client asks the server for it.
    ASSERT_TRUE(server.start(0)) << server.lastError().toStdString();
    EXPECT_EQ(server.dataValue("topics").toArray().size(), 1);
    // Only the .json file becomes data; the text file beside it is passed over without failing the
    // start.
    EXPECT_TRUE(server.dataValue("notes").isUndefined());
    const auto served = httplib::Client("127.0.0.1", server.port()).Get("/files/images/a.png");
    ASSERT_TRUE(served);
    EXPECT_EQ(served->body, "PNGDATA");
    EXPECT_EQ(served->get_header_value("Content-Type"), "image/png");
  }
  // An object that is never closed doesn't parse. One such file must stop the whole start, even
  // though topics.json is still good, and the error has to name it.
  write("broken.json", "{");
  SampleServer server(dir.path());
  EXPECT_FALSE(server.start(0));
  EXPECT_TRUE(server.lastError().contains("broken.json"));
  EXPECT_FALSE(server.isRunning());
}

}  // namespace

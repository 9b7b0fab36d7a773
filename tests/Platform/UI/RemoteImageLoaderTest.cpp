/*
 * Exercises a picture loader against small local servers and tells by pixels and request counts
 * whether an answer came from memory, from disk or from a download. A typical test serves a
 * picture, starts a load that records its answer in an Outcome, waits on the main thread, and then
 * asks the server how often it was asked. Loaders made within one test share the fixture's engine
 * and folder, so files on disk outlast a replaced loader. Tests that set the process-wide default
 * loader or engine clear it again before the object behind it goes away.
 */
#include "Platform/UI/RemoteImageLoader.h"

#include "Platform/Device/ImageDownloadEngine.h"
#include "Platform/Runtime/GlobalQueue.h"
#include "Platform/Runtime/MainQueue.h"
#include "Platform/UI/ImageLoaderRegistry.h"
#include "Platform/UI/ImageView.h"
#include "support/LocalHttpPeers/ScriptedHttpServer.h"
#include "support/PictureBytes/PngBytes.h"
#include "support/SampleServerFixture/SampleServerFixture.h"
#include "support/SelfSignedHttpsServer/SelfSignedHttpsServer.h"
#include "FakeImageLoader.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QNetworkAccessManager>
#include <QTemporaryDir>

#include <optional>

namespace {

// What one load answered, and how often.
struct Outcome {
  int calls = 0;
  // Set by start() once the load call has returned. A completion that still finds it false ran
  // inside the call, and that is how answeredAtOnce is worked out.
  bool loadReturned = false;
  bool answeredAtOnce = false;
  bool onMainThread = false;
  QImage image;
  ImageLoadError error;
};

// A 40 x 40 picture of one colour: 6,400 bytes of pixels in memory.
QImage square(QColor color) {
  QImage image(40, 40, QImage::Format_ARGB32);
  image.fill(color);
  return image;
}

// Server, cache folder, engine and loader for one test. Much of it is public because the failure
// cases are plain lambdas outside the class: they reach urlFor, serve, folder and loader through a
// reference to the test.
class RemoteImageLoaderTest : public SampleServerFixture {
 public:
  using SampleServerFixture::urlFor;

 protected:
  void SetUp() override {
    SampleServerFixture::SetUp();
    ASSERT_TRUE(folder.isValid());
  }

  void TearDown() override {
    // The loader goes first, so that no new work starts. Pool work that has begun then ends, and
    // what it posted to the main thread runs, while the folder, the engine and the server still
    // exist.
    loader.reset();
    GlobalQueue::waitForIdle();
    MainQueue::drain();
    SampleServerFixture::TearDown();
  }

 public:
  // Each loader made here uses the same folder, so one made in the middle of a test finds the
  // files of the one before but starts with an empty memory cache.
  std::unique_ptr<RemoteImageLoader> makeLoader(qint64 memoryLimit = RemoteImageLoader::kDefaultMemoryLimitBytes) {
    return std::make_unique<RemoteImageLoader>(&engine, folder.path(), memoryLimit);
  }

  // Serves a picture at files/<name> and answers its address.
  QUrl serve(const QString& name, const QImage& picture) {
    server().addFile("files/" + name, pngBytes(picture), "image/png");
    return QUrl(urlFor("files/" + name));
  }

  // The server records paths without the leading slash, so mid(1) turns "/files/images/red.png"
  // into "files/images/red.png".
  int requestsFor(const QUrl& url) { return static_cast<int>(server().requestsTo(url.path().mid(1)).size()); }

  // Starts a load and records its answer into outcome.
  Disposable start(RemoteImageLoader& on, const QUrl& url, Outcome& outcome) {
    // The completion holds outcome by reference, so the Outcome has to outlive the load or the
    // load has to be disposed first.
    Disposable handle = on.loadImageWithURL(url, [&outcome](const QImage& image, const ImageLoadError& error) {
      ++outcome.calls;
      outcome.answeredAtOnce = !outcome.loadReturned;
      outcome.onMainThread = MainQueue::isMainThread();
      outcome.image = image;
      outcome.error = error;
    });
    // Has to come after the load call: set any earlier, an answer from memory would look like a
    // late one.
    outcome.loadReturned = true;
    return handle;
  }

  // Drops the handle that start() returns and still expects an answer: letting go of a Disposable
  // does not cancel the load, only dispose() does.
  Outcome load(RemoteImageLoader& on, const QUrl& url) {
    Outcome outcome;
    start(on, url, outcome);
    EXPECT_TRUE(waitUntil([&] { return outcome.calls > 0; })) << url.toString().toStdString();
    return outcome;
  }

  // Lets every disk read and decode under way end and their answers reach the main thread.
  static void settle() {
    // The order matters: pool work posts its answers to the main queue, so draining first would
    // miss those posted by work still running.
    GlobalQueue::waitForIdle();
    MainQueue::drain();
  }

  // Declared before the loader, whose initializer calls makeLoader() and needs the folder's path
  // and the engine's address. Members are destroyed in reverse order, so both also outlive it.
  QTemporaryDir folder;
  QNetworkAccessManager engine;
  std::unique_ptr<RemoteImageLoader> loader = makeLoader();
};

TEST_F(RemoteImageLoaderTest, ADownloadedPictureIsKeptInMemoryAndOnDisk) {
  const QUrl url = serve("images/red.png", square(Qt::red));
  EXPECT_FALSE(loader->diskImageExistsWithURL(url));

  const Outcome first = load(*loader, url);
  EXPECT_EQ(first.calls, 1);
  EXPECT_TRUE(first.onMainThread);
  EXPECT_FALSE(first.error.isError());
  EXPECT_EQ(first.image.size(), QSize(40, 40));
  EXPECT_EQ(first.image.pixelColor(20, 20), QColor(Qt::red));
  EXPECT_EQ(requestsFor(url), 1);

  // The disk cache answers by address and by key.
  EXPECT_TRUE(loader->diskImageExistsWithURL(url));
  const QImage fromDisk = loader->imageFromDiskCacheForKey(IImageLoader::cacheKeyForURL(url));
  EXPECT_EQ(fromDisk.pixelColor(5, 5), QColor(Qt::red));
  // An address that was never loaded is a miss, answered with a null image.
  EXPECT_TRUE(loader->imageFromDiskCacheForKey("http://127.0.0.1:1/never.png").isNull());

  // From memory: before the call returns, without asking the server.
  Outcome second;
  start(*loader, url, second);
  // Nothing waits between the call and this check, so a count of one proves the completion ran
  // inside the call.
  EXPECT_EQ(second.calls, 1);
  EXPECT_TRUE(second.answeredAtOnce);
  EXPECT_EQ(second.image.pixelColor(20, 20), QColor(Qt::red));
  EXPECT_EQ(requestsFor(url), 1);
}

// A picture is fetched by its address wherever that moves, also to another server; never from
// https to plain http, which fails with the redirect's status and asks the plain address nothing.
TEST_F(RemoteImageLoaderTest, APictureFollowsItsAddressToAnotherServerButNotFromHttpsToPlainHttp) {
  // The final home of the picture for both halves of the test. Its request count is the evidence:
  // one after the first redirect, and still one after the refused one.
  const QUrl moved = serve("images/moved.png", square(Qt::blue));
  const QByteArray redirect = "HTTP/1.1 302 Found\r\nLocation: " + moved.toEncoded() + "\r\nContent-Length: 0\r\n\r\n";
  ScriptedHttpServer elsewhere({redirect});
  const Outcome followed = load(*loader, QUrl(elsewhere.url("/red.png")));
  EXPECT_FALSE(followed.error.isError()) << followed.error.message.toStdString();
  EXPECT_EQ(followed.image.pixelColor(20, 20), QColor(Qt::blue));
  EXPECT_EQ(requestsFor(moved), 1);

  SelfSignedHttpsServer https;
  // The address is captured by value, as a string, so the handler does not depend on the test's
  // QUrl when a request comes in.
  https.routes().Get("/picture.png", [location = moved.toString().toStdString()](const httplib::Request&, httplib::Response& res) {
    res.status = 302;
    res.set_header("Location", location);
  });
  ASSERT_TRUE(https.start()) << https.error().toStdString();
  // Qt rejects a self-signed certificate by default. The trust has to be in place before the load,
  // so that the failure comes from the redirect (code 302) and not from the handshake.
  const SelfSignedHttpsServer::ScopedTrust trusted(https);
  const Outcome refused = load(*loader, QUrl(https.url("/picture.png")));
  EXPECT_EQ(refused.error.code, 302) << refused.error.message.toStdString();
  EXPECT_TRUE(refused.image.isNull());
  EXPECT_EQ(requestsFor(moved), 1);
}

struct FailureCase {
  const char* name;
  // Makes the address fail; may change the server or leave the loader without an engine.
  std::function<QUrl(RemoteImageLoaderTest&, SampleServer&)> address;
  int expectedCode;
  bool answeredAtOnce;
};

// GoogleTest finds this by argument type and prints the case's name in place of the raw bytes of
// the struct.
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

// A type of its own, so that the parameterized cases run on the same fixture while the plain
// TEST_F tests stay without a parameter.
class RemoteImageLoaderFailureTest : public RemoteImageLoaderTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(RemoteImageLoaderFailureTest, ReachesTheCompletionAsAnErrorAndCachesNothing) {
  const FailureCase& c = GetParam();
  const QUrl url = c.address(*this, server());
  // Bound only after the case's address function has run: the NoEngine case replaces the loader,
  // and a reference taken earlier would point at the destroyed one.
  RemoteImageLoader& on = *loader;

  Outcome outcome;
  start(on, url, outcome);
  // Checked before any waiting. Only the addresses refused as bad URLs answer inside the call; a
  // missing engine is reported later, although it involves no network.
  EXPECT_EQ(outcome.calls > 0, c.answeredAtOnce);
  ASSERT_TRUE(waitUntil([&] { return outcome.calls > 0; }));
  // Gives a second, unwanted answer the time to arrive before the count is compared with one.
  settle();

  EXPECT_EQ(outcome.calls, 1);
  EXPECT_TRUE(outcome.onMainThread);
  EXPECT_TRUE(outcome.image.isNull());
  EXPECT_EQ(outcome.error.code, c.expectedCode) << outcome.error.message.toStdString();
  EXPECT_FALSE(outcome.error.message.isEmpty());
  EXPECT_FALSE(on.diskImageExistsWithURL(url));
  EXPECT_EQ(on.memoryCache().count(), 0);
  EXPECT_EQ(on.loadsInFlight(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, RemoteImageLoaderFailureTest,
    ::testing::Values(
        FailureCase{"NotFound", [](auto& t, auto&) { return QUrl(t.urlFor("files/images/nothing-here.png")); }, 404, false},
        FailureCase{"ServerError",
                    [](auto& t, auto& server) {
                      // The picture itself is sound and is served first; the error answer is then
                      // laid over the same path, so the status alone makes the load fail.
                      const QUrl url = t.serve("images/broken.png", square(Qt::red));
                      server.answerHttpError("files/images/broken.png", 500, "oops", "text/plain");
                      return url;
                    },
                    500, false},
        FailureCase{"NotAPicture",
                    [](auto& t, auto& server) {
                      // The server claims image/png for a body of HTML, so the expected error has
                      // to come from decoding the bytes and not from the content type.
                      server.addFile("files/images/fake.png", "<html>not a picture</html>", "image/png");
                      return QUrl(t.urlFor("files/images/fake.png"));
                    },
                    ImageLoadErrorCodeCannotDecodeContentData, false},
        FailureCase{"NobodyListens", [](auto&, auto&) { return QUrl("http://127.0.0.1:1/a.png"); },
                    ImageLoadErrorCodeCannotConnectToHost, false},
        FailureCase{"EmptyAddress", [](auto&, auto&) { return QUrl(); }, ImageLoadErrorCodeBadURL, true},
        FailureCase{"NotAnAddress", [](auto&, auto&) { return QUrl("just some words"); }, ImageLoadErrorCodeBadURL, true},
        FailureCase{"OtherScheme", [](auto&, auto&) { return QUrl("ftp://127.0.0.1/a.png"); }, ImageLoadErrorCodeBadURL,
                    true},
        FailureCase{"NoEngine",
                    [](auto& t, auto&) {
                      // The engine is null but the address is good and served, which leaves the
                      // missing engine as the one reason to fail.
                      t.loader = std::make_unique<RemoteImageLoader>(nullptr, t.folder.path());
                      return t.serve("images/red.png", square(Qt::red));
                    },
                    ImageLoadErrorCodeNoDownloadEngine, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RemoteImageLoaderTest, OverlappingLoadsOfOneAddressShareOneDownload) {
  const QUrl url = serve("images/blue.png", square(Qt::blue));
  Outcome first, second, cancelled, third;
  start(*loader, url, first);
  start(*loader, url, second);
  // Cancelled while two other loads wait for the same address: this may silence its own completion
  // but must not stop the download they share.
  start(*loader, url, cancelled).dispose();
  start(*loader, url, third);
  // Counts downloads and not callers: four loads were started and one was disposed, yet the answer
  // is one.
  EXPECT_EQ(loader->loadsInFlight(), 1);

  ASSERT_TRUE(waitUntil([&] { return third.calls > 0; }));
  EXPECT_EQ(requestsFor(url), 1);
  for (const Outcome* o : {&first, &second, &third}) {
    EXPECT_EQ(o->calls, 1);
    EXPECT_EQ(o->image.pixelColor(0, 0), QColor(Qt::blue));
  }
  // Work still under way ends here, so a completion that wrongly reached the cancelled load would
  // have been counted by now.
  settle();
  EXPECT_EQ(cancelled.calls, 0);
}

TEST_F(RemoteImageLoaderTest, ALoadCancelledBeforeItReachesTheServerAsksNothing) {
  const QUrl url = serve("images/green.png", square(Qt::green));
  Outcome outcome;
  // Disposed in the same statement, before the event loop has had a turn to send the request.
  start(*loader, url, outcome).dispose();
  settle();
  EXPECT_EQ(outcome.calls, 0);
  EXPECT_EQ(loader->loadsInFlight(), 0);
  EXPECT_EQ(requestsFor(url), 0);
}

TEST_F(RemoteImageLoaderTest, CancellingTheLastLoadOfAnAddressAbortsItsDownload) {
  QImage large(600, 600, QImage::Format_RGB32);
  large.fill(Qt::red);
  const QUrl url = serve("images/large.png", large);
  // The body trickles in, so the download is still under way when the load is cancelled.
  server().answerInPieces("files/images/large.png", 64);
  Outcome outcome;
  const Disposable handle = start(*loader, url, outcome);
  // Waits until the server has seen the request. Without this the cancel would come before
  // anything was sent, which is the case of the test above.
  ASSERT_TRUE(waitUntil([&] { return requestsFor(url) == 1; }));

  handle.dispose();
  EXPECT_EQ(loader->loadsInFlight(), 0);
  // Lets the network events of the aborted request be handled first; settle() then ends whatever
  // they may have started, so that a late answer or a file written to disk would show below.
  QCoreApplication::processEvents();
  settle();
  EXPECT_EQ(outcome.calls, 0);
  EXPECT_FALSE(loader->diskImageExistsWithURL(url));
}

TEST_F(RemoteImageLoaderTest, MemoryKeepsTheRecentPicturesWithinItsLimitAndDiskServesTheRest) {
  // Room for two 40 x 40 pictures, not three.
  loader = makeLoader(2 * 6400 + 1000);
  const QUrl red = serve("images/red.png", square(Qt::red));
  const QUrl green = serve("images/green.png", square(Qt::green));
  const QUrl blue = serve("images/blue.png", square(Qt::blue));
  // One after another, each waited for, so red is the oldest. Three pictures need 3 * 6400 = 19200
  // bytes against a limit of 13800; dropping red leaves 12800, which fits.
  for (const QUrl& url : {red, green, blue}) load(*loader, url);

  EXPECT_EQ(loader->memoryCache().count(), 2);
  EXPECT_LE(loader->memoryCache().totalBytes(), loader->memoryCache().limitBytes());
  const QString redKey = IImageLoader::cacheKeyForURL(red);
  EXPECT_FALSE(loader->memoryCache().containsKey(redKey));
  EXPECT_TRUE(loader->memoryCache().containsKey(IImageLoader::cacheKeyForURL(blue)));

  // The oldest left memory only: it comes back from disk, later, without a second download.
  const Outcome again = load(*loader, red);
  EXPECT_FALSE(again.answeredAtOnce);
  EXPECT_TRUE(again.onMainThread);
  EXPECT_EQ(again.image.pixelColor(1, 1), QColor(Qt::red));
  EXPECT_EQ(requestsFor(red), 1);
  // A picture read from disk goes back into memory. That again makes three, so green, by now the
  // oldest, has to leave.
  EXPECT_TRUE(loader->memoryCache().containsKey(redKey));
  EXPECT_FALSE(loader->memoryCache().containsKey(IImageLoader::cacheKeyForURL(green)));
}

TEST_F(RemoteImageLoaderTest, APictureLargerThanTheMemoryLimitIsDeliveredButNotKept) {
  // One picture takes 6400 bytes, more than the whole limit of 1000, so it cannot be kept even
  // with the cache empty.
  loader = makeLoader(1000);
  const QUrl url = serve("images/red.png", square(Qt::red));
  const Outcome outcome = load(*loader, url);
  EXPECT_EQ(outcome.image.pixelColor(0, 0), QColor(Qt::red));
  EXPECT_EQ(loader->memoryCache().count(), 0);
  EXPECT_TRUE(loader->diskImageExistsWithURL(url));
}

struct DamageCase {
  const char* name;
  // Takes the whole cached file and returns the bytes to put in its place.
  std::function<QByteArray(const QByteArray& file)> damage;
};

void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

class RemoteImageLoaderDamagedFileTest : public RemoteImageLoaderTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(RemoteImageLoaderDamagedFileTest, IsAMissAndIsDownloadedAgain) {
  const QUrl url = serve("images/red.png", square(Qt::red));
  load(*loader, url);
  const QString path = loader->diskCache().pathForKey(IImageLoader::cacheKeyForURL(url));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadWrite));
  const QByteArray damaged = GetParam().damage(file.readAll());
  // After readAll() the position is at the end of the file. Cutting an open file to zero also
  // brings the position back to the start, so the damaged bytes become the whole content.
  file.resize(0);
  file.write(damaged);
  file.close();
  // Otherwise the next load would be answered from memory and the damaged file would never be
  // read.
  loader->memoryCache().removeAll();

  EXPECT_TRUE(loader->imageFromDiskCacheForKey(IImageLoader::cacheKeyForURL(url)).isNull());
  const Outcome again = load(*loader, url);
  EXPECT_FALSE(again.error.isError()) << again.error.message.toStdString();
  EXPECT_EQ(again.image.pixelColor(1, 1), QColor(Qt::red));
  // One request for the first load and one because the damaged file counted as a miss.
  EXPECT_EQ(requestsFor(url), 2);
  settle();
  // The file on disk is whole again.
  EXPECT_EQ(loader->imageFromDiskCacheForKey(IImageLoader::cacheKeyForURL(url)).pixelColor(1, 1), QColor(Qt::red));
}

INSTANTIATE_TEST_SUITE_P(Damage, RemoteImageLoaderDamagedFileTest,
                         ::testing::Values(DamageCase{"Garbage", [](const QByteArray&) { return QByteArray("garbage"); }},
                                           DamageCase{"CutInHalf", [](const QByteArray& f) { return f.left(f.size() / 2); }},
                                           DamageCase{"Empty", [](const QByteArray&) { return QByteArray(); }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RemoteImageLoaderTest, AnImageViewShowsTheServersPicture) {
  // The deleter does nothing because the fixture's unique_ptr keeps ownership. The registry must
  // therefore let go of this pointer before TearDown destroys the loader, which the last line of
  // the test sees to.
  ImageLoaderRegistry::setDefault(std::shared_ptr<IImageLoader>(loader.get(), [](IImageLoader*) {}));
  const QUrl url = serve("images/green.png", square(Qt::green));
  QImage placeholder(4, 4, QImage::Format_RGB32);
  placeholder.fill(Qt::gray);
  ImageView view;
  int calls = 0;
  view.setImageWithURL(url, placeholder, [&](const QImage&, const ImageLoadError&) { ++calls; });
  // The placeholder shows as soon as the call returns, before the event loop has run.
  EXPECT_EQ(view.image().pixelColor(0, 0), QColor(Qt::gray));
  EXPECT_TRUE(waitUntil([&] { return calls > 0; }));
  EXPECT_EQ(view.image().pixelColor(0, 0), QColor(Qt::green));
  ImageLoaderRegistry::setDefault(nullptr);
}

// A screen holds the pictures it shows: a long session that sends them out of memory takes nothing
// from the views on screen, and a view made later finds the picture on disk.
TEST_F(RemoteImageLoaderTest, AViewKeepsShowingItsPictureAfterMemoryLetsItGo) {
  loader = makeLoader(6400 + 1000);  // room for one 40 x 40 picture
  ImageLoaderRegistry::setDefault(std::shared_ptr<IImageLoader>(loader.get(), [](IImageLoader*) {}));
  const QUrl red = serve("images/red.png", square(Qt::red));
  ImageView shown;
  // Gives the view the size of the picture, so that the point (20, 20) checked in the grab lies
  // inside it.
  shown.resize(40, 40);
  int calls = 0;
  shown.setImageWithURL(red, {}, [&](const QImage&, const ImageLoadError&) { ++calls; });
  ASSERT_TRUE(waitUntil([&] { return calls > 0; }));

  // Thirty different addresses, each loaded to its end. Memory has room for one picture, so the
  // first of them already pushes red out.
  for (int i = 0; i < 30; ++i) load(*loader, serve(QStringLiteral("images/other-%1.png").arg(i), square(QColor(i, 0, 255))));
  EXPECT_FALSE(loader->memoryCache().containsKey(IImageLoader::cacheKeyForURL(red)));
  EXPECT_LE(loader->memoryCache().totalBytes(), loader->memoryCache().limitBytes());
  // grab() renders the widget, so this checks what is painted and not merely what the view stores.
  EXPECT_EQ(shown.grab().toImage().pixelColor(20, 20), QColor(Qt::red));

  ImageView later;
  int laterCalls = 0;
  later.setImageWithURL(red, {}, [&](const QImage&, const ImageLoadError&) { ++laterCalls; });
  ASSERT_TRUE(waitUntil([&] { return laterCalls > 0; }));
  EXPECT_EQ(later.image().pixelColor(1, 1), QColor(Qt::red));
  EXPECT_EQ(requestsFor(red), 1) << "from disk, not downloaded again";
  ImageLoaderRegistry::setDefault(nullptr);
}

TEST(ImageLoaderRegistry, TheDefaultLoaderFollowsTheEngineStartUpGaveUnlessOneIsSet) {
  QNetworkAccessManager first, second;
  ImageDownloadEngine::setDefaultEngine(&first, "/tmp/pictures-a");
  // The registry hands out the interface; the cast shows that it built the real loader and gives
  // access to its engine and cache folder.
  const auto made = std::dynamic_pointer_cast<RemoteImageLoader>(ImageLoaderRegistry::defaultLoader());
  ASSERT_TRUE(made);
  EXPECT_EQ(made->engine(), &first);
  EXPECT_EQ(made->diskCache().folder(), "/tmp/pictures-a");
  // Asking again without a change of engine gives the same object, and with it the same memory
  // cache.
  EXPECT_EQ(ImageLoaderRegistry::defaultLoader(), made);

  ImageDownloadEngine::setDefaultEngine(&second, "/tmp/pictures-b");
  const auto remade = std::dynamic_pointer_cast<RemoteImageLoader>(ImageLoaderRegistry::defaultLoader());
  ASSERT_TRUE(remade);
  EXPECT_EQ(remade->engine(), &second);
  EXPECT_EQ(remade->diskCache().folder(), "/tmp/pictures-b");

  auto fake = std::make_shared<FakeImageLoader>();
  ImageLoaderRegistry::setDefault(fake);
  EXPECT_EQ(ImageLoaderRegistry::defaultLoader(), fake);
  ImageLoaderRegistry::setDefault(nullptr);
  // Clearing the loader that was set brings back the one made for the second engine; no new one is
  // built.
  EXPECT_EQ(ImageLoaderRegistry::defaultLoader(), remade);
  // Both engines are locals of this test, so the process must not keep a pointer to them past its
  // end.
  ImageDownloadEngine::setDefaultEngine(nullptr, {});
}

}  // namespace

namespace {

// A picture of varied pixels, so its PNG runs to tens of kilobytes.
QImage noisyPicture() {
  QImage image(160, 160, QImage::Format_RGB32);
  // A fixed seed gives the same pixels on every run. The progress test relies on this: it encodes
  // the picture once to learn the size and again to serve it.
  quint32 seed = 7;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      // Unsigned arithmetic wraps at 2^32 by definition. The first step gives 7 * 1103515245 +
      // 12345 = 7724619060, which wraps to 3429651764.
      seed = seed * 1103515245u + 12345u;
      // Drops the low eight bits, which repeat in short cycles in a generator of this kind, and
      // leaves 24 bits for red, green and blue: 3429651764 becomes 0xCC6C55.
      image.setPixel(x, y, seed >> 8);
    }
  return image;
}

}  // namespace

TEST_F(RemoteImageLoaderTest, ADownloadReportsItsProgressOnTheMainThreadAndAPictureInMemoryReportsNone) {
  const QImage picture = noisyPicture();
  const qint64 fileSize = pngBytes(picture).size();
  // Guards the test itself: above 20000 bytes, pieces of 4096 make at least five, enough for
  // progress to be reported before the end.
  ASSERT_GT(fileSize, 20000);
  const QUrl url = serve("images/noisy.png", picture);
  server().answerInPieces(url.path().mid(1), 4096);

  struct Report {
    qint64 received, expected;
    bool onMainThread;
  };
  std::vector<Report> reports;
  Outcome outcome;
  loader->loadImageWithURL(
      url, [&](qint64 received, qint64 expected) { reports.push_back({received, expected, MainQueue::isMainThread()}); },
      [&](const QImage& image, const ImageLoadError&) {
        ++outcome.calls;
        outcome.image = image;
      });
  ASSERT_TRUE(waitUntil([&] { return outcome.calls > 0; }));
  ASSERT_FALSE(outcome.image.isNull());

  ASSERT_GE(reports.size(), 2u) << "a file sent in pieces reports more than its end";
  for (size_t i = 0; i < reports.size(); ++i) {
    EXPECT_TRUE(reports[i].onMainThread);
    EXPECT_EQ(reports[i].expected, fileSize);
    // The first report has none before it. Equal values are allowed; the count of bytes just may
    // not go back.
    if (i > 0) {
      EXPECT_GE(reports[i].received, reports[i - 1].received);
    }
  }
  // The received count is a running total and not the size of the last piece, so the final report
  // equals the file's size.
  EXPECT_EQ(reports.back().received, fileSize);

  // From memory: the picture, and no progress.
  reports.clear();
  Outcome again;
  loader->loadImageWithURL(
      url, [&](qint64 received, qint64 expected) { reports.push_back({received, expected, true}); },
      [&](const QImage& image, const ImageLoadError&) { ++again.calls; });
  // Read without waiting, as the answer from memory comes inside the call.
  EXPECT_EQ(again.calls, 1);
  EXPECT_TRUE(reports.empty());
}

TEST_F(RemoteImageLoaderTest, ALoadCancelledOnItsFirstProgressHearsNoMore) {
  const QUrl url = serve("images/slow-noisy.png", noisyPicture());
  server().answerInPieces(url.path().mid(1), 1024);
  int reportsToFirst = 0;
  int reportsToSecond = 0;
  int completions = 0;
  // Declared before the load because the progress callback below disposes it by reference; the
  // handle is assigned when the call returns, before progress arrives through the event loop.
  Disposable first;
  first = loader->loadImageWithURL(
      url,
      [&](qint64, qint64) {
        ++reportsToFirst;
        // Cancels the load from inside its own progress callback, so the loader has to cope with a
        // listener that leaves while it is being told.
        first.dispose();
      },
      [&](const QImage&, const ImageLoadError&) { ++completions; });
  // A second load of the same address keeps the download going after the first is cancelled.
  loader->loadImageWithURL(url, [&](qint64, qint64) { ++reportsToSecond; },
                           [&](const QImage&, const ImageLoadError&) { completions += 10; });
  ASSERT_TRUE(waitUntil([&] { return completions > 0; }));
  // The first load would add 1 and the second adds 10, so the sum tells who completed: 10 is the
  // second alone, 1 the first alone, 11 both.
  EXPECT_EQ(completions, 10) << "only the second load completes";
  EXPECT_EQ(reportsToFirst, 1);
  EXPECT_GE(reportsToSecond, 2);
}

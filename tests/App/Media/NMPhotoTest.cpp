/*
 * Checks how a photo gets its picture from memory, a file or a download, and how it announces the
 * end of each load. Work from files and loaders is pushed through two stages by hand: first the
 * background queue or scripted loader finishes, then the main queue is drained, and checks between
 * the two show that nothing is stored or announced early. Batch creation and pixel format
 * conversion are tested on their own, without the fixture that installs the loader.
 */
#include "App/Media/NMPhoto.h"

#include "PhotoTestHelpers.h"
#include "ScriptedImageLoader.h"

#include "Platform/Runtime/GlobalQueue.h"
#include "Platform/Runtime/MainQueue.h"
#include "Platform/Runtime/NotificationCenter.h"
#include "Platform/UI/ImageLoaderRegistry.h"
#include "support/PictureBytes/PngBytes.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QObject>
#include <QTemporaryDir>

#include <optional>
#include <thread>

namespace {

// Counts the loading-ended notifications of one photo, and on which thread they came.
struct EndWatcher {
  QObject owner;
  int count = 0;
  bool allOnMainThread = true;
  // Observes one photo only, by the address of its interface part, which must match the sender
  // given when the notification is posted. The callback holds a pointer to this watcher, so the
  // watcher has to stay where it was built; its QObject member already rules out copying.
  explicit EndWatcher(const std::shared_ptr<NMPhoto>& photo) {
    NotificationCenter::defaultCenter().addObserver(
        &owner, NMPhoto::NMPhoto_LOADING_DID_END_NOTIFICATION, static_cast<const INMPhoto*>(photo.get()),
        [this](const Notification&) {
          ++count;
          // Stays false after a single call on another thread, so a later correct one cannot cover
          // it up.
          allOnMainThread = allOnMainThread && MainQueue::isMainThread();
        });
  }
};

QImage picture(QImage::Format format = QImage::Format_ARGB32, QColor color = Qt::red) {
  QImage image(30, 20, format);
  image.fill(color);
  return image;
}

struct Loading : testing::Test {
  std::shared_ptr<ScriptedImageLoader> loader = std::make_shared<ScriptedImageLoader>();
  QTemporaryDir folder;
  Loading() { ImageLoaderRegistry::setDefault(loader); }
  ~Loading() override {
    // Pending work is finished while the folder and the loader still exist, and before the default
    // loader is taken away; the members are destroyed only after this body.
    settle();
    ImageLoaderRegistry::setDefault(nullptr);
  }
  // The file is closed when the function returns, so its bytes are written out before a photo
  // reads the returned path.
  QString writeFile(const QString& name, const QByteArray& bytes) {
    QFile file(folder.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return file.fileName();
  }
};

// With nothing to fetch, the end is announced inside the load call itself: the count is 1 without
// any queue being drained, and the loader is never asked.
TEST_F(Loading, APhotoOfAPictureAndAPhotoOfNothingAnnounceTheirEndAtOnce) {
  const auto ofPicture = NMPhoto::photoWithImage(picture());
  EndWatcher pictureEnds(ofPicture);
  EXPECT_FALSE(ofPicture->underlyingImage().isNull());
  ofPicture->loadUnderlyingImageAndNotify();
  EXPECT_EQ(pictureEnds.count, 1);
  ofPicture->unloadUnderlyingImage();
  EXPECT_FALSE(ofPicture->underlyingImage().isNull()) << "a picture given at creation cannot be loaded again";

  const auto ofNothing = std::make_shared<NMPhoto>();
  EndWatcher nothingEnds(ofNothing);
  ofNothing->loadUnderlyingImageAndNotify();
  EXPECT_EQ(nothingEnds.count, 1);
  EXPECT_TRUE(ofNothing->underlyingImage().isNull());
  EXPECT_TRUE(loader->loads.empty());
}

TEST_F(Loading, AFileIsReadOffTheMainThreadAndEveryOutcomeIsAnnouncedOnItOnce) {
  // Half of these bytes still begin like a PNG, so the damaged case gets past a look at the header
  // and fails only while decoding.
  const QByteArray png = pngBytes(picture(QImage::Format_RGB888, Qt::blue));
  struct Case {
    const char* name;
    QString path;
    bool loads;
  };
  const Case cases[] = {
      {"a picture", writeFile("good.png", png), true},
      {"a damaged picture", writeFile("damaged.png", png.left(png.size() / 2)), false},
      {"not a picture", writeFile("notes.png", "just some text"), false},
      {"a missing file", folder.filePath("missing.png"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto photo = NMPhoto::photoWithFilePath(c.path);
    EndWatcher ends(photo);
    photo->loadUnderlyingImageAndNotify();
    // Waits for the reading to end but leaves its result in the main queue. This makes the two
    // checks that follow meaningful: the file has been dealt with, and still nothing is visible on
    // the photo.
    GlobalQueue::waitForIdle();
    EXPECT_EQ(ends.count, 0) << "announced only from the main queue";
    EXPECT_TRUE(photo->underlyingImage().isNull()) << "stored only from the main queue";
    MainQueue::drain();
    EXPECT_EQ(ends.count, 1);
    EXPECT_TRUE(ends.allOnMainThread);
    EXPECT_EQ(photo->underlyingImage().isNull(), !c.loads);
    if (c.loads) {
      EXPECT_EQ(photo->underlyingImage().format(), QImage::Format_RGB32) << "decoded for painting";
      EXPECT_EQ(photo->underlyingImage().pixelColor(3, 3), QColor(Qt::blue));
      // Unlike a picture given at creation, one read from a file is dropped on unloading, because
      // the path allows it to be read again.
      photo->unloadUnderlyingImage();
      EXPECT_TRUE(photo->underlyingImage().isNull());
    }
  }
}

TEST_F(Loading, ADownloadReportsItsShareOnlyForAKnownSizeAndWithinZeroToOne) {
  const auto photo = NMPhoto::photoWithURL(QUrl("http://127.0.0.1:1/p.jpg"));
  QList<double> shares;
  photo->setProgressUpdateBlock([&](double share) { shares.append(share); });
  photo->loadUnderlyingImageAndNotify();
  ASSERT_EQ(loader->loads.size(), 1u);
  EXPECT_EQ(loader->loads[0].url, QUrl("http://127.0.0.1:1/p.jpg"));

  struct Report {
    qint64 received, expected;
    std::optional<double> share;
  };
  // 50 of 200 gives 0.25. An expected size of -1 or 0 means no share can be worked out, so the
  // block is not called. Out-of-range counts are clamped: 300 of 200 gives 1 and -5 of 200 gives
  // 0.
  const Report reports[] = {
      {0, 200, 0.0}, {50, 200, 0.25}, {10, -1, std::nullopt}, {10, 0, std::nullopt},
      {300, 200, 1.0}, {-5, 200, 0.0},
  };
  for (const Report& r : reports) {
    SCOPED_TRACE(testing::Message() << r.received << " of " << r.expected);
    shares.clear();
    // Called on the main thread, so the block runs at once and no drain is needed, in contrast to
    // reports from a loader's own thread.
    loader->loads[0].progress(r.received, r.expected);
    if (r.share) {
      EXPECT_EQ(shares, QList<double>{*r.share});
    }
    else EXPECT_TRUE(shares.isEmpty());
  }
}

TEST_F(Loading, ADownloadStoresItsPictureAndAFailedOneIsAnnouncedToo) {
  const auto photo = NMPhoto::photoWithURL(QUrl("http://127.0.0.1:1/p.jpg"));
  EndWatcher ends(photo);

  photo->loadUnderlyingImageAndNotify();
  loader->loads.at(0).completion({}, ImageLoadError{404, "Not Found"});
  // Even a completion delivered on the main thread goes through the queue, so listeners are not
  // called from inside the loader's callback.
  EXPECT_EQ(ends.count, 0) << "announced from the main queue";
  MainQueue::drain();
  EXPECT_EQ(ends.count, 1);
  EXPECT_TRUE(photo->underlyingImage().isNull());

  // Tried again on the next load; this time the picture comes.
  photo->loadUnderlyingImageAndNotify();
  ASSERT_EQ(loader->loads.size(), 2u);
  loader->loads.at(1).completion(picture(), {});
  EXPECT_TRUE(photo->underlyingImage().isNull()) << "stored from the main queue";
  MainQueue::drain();
  EXPECT_EQ(ends.count, 2);
  EXPECT_FALSE(photo->underlyingImage().isNull());

  // Once loaded, a load ends at once without asking the loader; after unloading it asks again.
  photo->loadUnderlyingImageAndNotify();
  // No drain here: with the picture already present, the announcement is made directly within the
  // call.
  EXPECT_EQ(ends.count, 3);
  EXPECT_EQ(loader->loads.size(), 2u);
  photo->unloadUnderlyingImage();
  photo->loadUnderlyingImageAndNotify();
  EXPECT_EQ(loader->loads.size(), 3u);
}

// A loader may answer from its own threads: the share and the picture still reach the photo's
// listeners on the main thread only.
TEST_F(Loading, ProgressAndPicturesFromALoaderThreadAreHandedToTheMainThread) {
  const auto photo = NMPhoto::photoWithURL(QUrl("http://127.0.0.1:1/p.jpg"));
  EndWatcher ends(photo);
  QList<double> shares;
  bool sharesOnMainThread = true;
  photo->setProgressUpdateBlock([&](double share) {
    shares.append(share);
    sharesOnMainThread = sharesOnMainThread && MainQueue::isMainThread();
  });
  photo->loadUnderlyingImageAndNotify();
  ASSERT_EQ(loader->loads.size(), 1u);

  // The loader is called from a real second thread. Joining it before the checks makes its writes
  // visible and ensures that both callbacks have returned, so whatever is still outstanding can
  // only be in the main queue.
  std::thread loaderThread([&] {
    loader->loads[0].progress(100, 400);
    loader->loads[0].completion(picture(), {});
  });
  loaderThread.join();
  EXPECT_TRUE(shares.isEmpty());
  EXPECT_TRUE(photo->underlyingImage().isNull());
  EXPECT_EQ(ends.count, 0);

  MainQueue::drain();
  EXPECT_EQ(shares, QList<double>{0.25});
  EXPECT_TRUE(sharesOnMainThread);
  EXPECT_FALSE(photo->underlyingImage().isNull());
  EXPECT_EQ(ends.count, 1);
  EXPECT_TRUE(ends.allOnMainThread);
}

TEST(NMPhotoBatches, OnlyElementsOfTheRightKindMakePhotosInOrder) {
  const QUrl url("http://127.0.0.1:1/a.png");
  // The lists may hold mixed values. A string is accepted as an address, whereas the number is
  // left out without leaving a null photo in its place.
  const auto fromURLs = NMPhoto::photosWithURLs({url, QStringLiteral("http://127.0.0.1:1/b.png"), 42});
  ASSERT_EQ(fromURLs.size(), 2);
  EXPECT_EQ(fromURLs[0]->photoURL(), url);
  EXPECT_EQ(fromURLs[1]->photoURL(), QUrl("http://127.0.0.1:1/b.png"));

  const auto fromImages = NMPhoto::photosWithImages({picture(), QStringLiteral("no"), picture(QImage::Format_RGB32)});
  ASSERT_EQ(fromImages.size(), 2);
  EXPECT_EQ(fromImages[1]->underlyingImage().format(), QImage::Format_RGB32);

  // Here the rule is stricter: a QUrl does not count as a path, so just the string remains, and
  // the photo made from it has no address.
  const auto fromPaths = NMPhoto::photosWithFilePaths({url, QStringLiteral("/tmp/x.png"), 1.5});
  ASSERT_EQ(fromPaths.size(), 1);
  EXPECT_TRUE(fromPaths[0]->photoURL().isEmpty());
}

TEST(NMPhotoDecoding, PicturesComeOutInAFormatThatPaintsWithoutConversion) {
  struct Case {
    QImage::Format in, out;
  };
  // The result depends on transparency: formats with an alpha channel become premultiplied ARGB32,
  // those without one RGB32. Greyscale also ends as RGB32, and a picture already in that format
  // keeps it.
  for (const Case& c : {Case{QImage::Format_RGB888, QImage::Format_RGB32},
                        Case{QImage::Format_ARGB32, QImage::Format_ARGB32_Premultiplied},
                        Case{QImage::Format_RGBA8888, QImage::Format_ARGB32_Premultiplied},
                        Case{QImage::Format_Grayscale8, QImage::Format_RGB32},
                        Case{QImage::Format_RGB32, QImage::Format_RGB32}}) {
    SCOPED_TRACE(c.in);
    QImage image = picture(c.in, QColor(10, 200, 30));
    // A ratio other than the default of 1 shows that the conversion carries it over; losing it
    // would double the size at which the picture is drawn.
    image.setDevicePixelRatio(2);
    const QImage decoded = NMPhoto::decodedImageWithImage(image);
    EXPECT_EQ(decoded.format(), c.out);
    EXPECT_EQ(decoded.devicePixelRatio(), 2);
    EXPECT_EQ(decoded.size(), image.size());
    // Compared with the source image and not with the fill colour, since the greyscale case has
    // already turned that colour into a grey. The fill is opaque, so premultiplying does not
    // change the value.
    EXPECT_EQ(decoded.pixelColor(1, 1), image.pixelColor(1, 1));
  }
  EXPECT_TRUE(NMPhoto::decodedImageWithImage(QImage()).isNull());
}

}  // namespace

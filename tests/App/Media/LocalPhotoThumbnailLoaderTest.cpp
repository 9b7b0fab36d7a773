/*
 * Checks LocalPhotoThumbnailLoader from the picture file to the cached thumbnail: the centred
 * square, the sharing and cancelling of loads, and the memory limit. writeBands() makes the
 * pictures, whose colours tell which part was cut out. decodeThumbnail() returns its image
 * directly, while loadThumbnail() answers later through a callback, so the tests call settle()
 * between asking and checking.
 */
#include "App/Media/LocalPhotoThumbnailLoader.h"

#include "PhotoTestHelpers.h"

#include "Platform/Runtime/GlobalQueue.h"
#include "Platform/Runtime/MainQueue.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

namespace {

// Red on the two outer quarters of the longer side, blue in the middle half: a centred square of
// the picture is blue in its middle and red only at its edges when the picture is wide or tall.
QString writeBands(const QTemporaryDir& dir, const QString& name, QSize size) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::red);
  QPainter painter(&image);
  // At 800 x 400 the blue runs from x 200 to 600, exactly the centred square of 400. At 300 x 900
  // it runs from y 225 to 675, around the square from 300 to 600.
  if (size.width() >= size.height()) {
    painter.fillRect(QRect(size.width() / 4, 0, size.width() / 2, size.height()), Qt::blue);
  } else {
    painter.fillRect(QRect(0, size.height() / 4, size.width(), size.height() / 2), Qt::blue);
  }
  painter.end();
  const QString path = dir.filePath(name);
  image.save(path, "png");
  return path;
}

TEST(LocalPhotoThumbnail, IsTheCentredSquareAtTheAskedSide) {
  QTemporaryDir dir;
  struct Case {
    const char* what;
    QSize picture;
    int side;
    bool edgesInTheMiddleBand;  // the square lies inside the blue half
  };
  for (const Case& c : {Case{"wide", QSize(800, 400), 100, true}, Case{"tall", QSize(300, 900), 120, true},
                        Case{"smaller than the square", QSize(60, 40), 100, false}}) {
    SCOPED_TRACE(c.what);
    const PhotoAsset asset(writeBands(dir, QString::fromLatin1(c.what) + ".png", c.picture));
    const QImage thumbnail = LocalPhotoThumbnailLoader::decodeThumbnail(asset, c.side);
    ASSERT_EQ(thumbnail.size(), QSize(c.side, c.side));
    // A square taken off one end of the longer side would show red along that edge.
    const QPoint middle(c.side / 2, c.side / 2);
    EXPECT_EQ(thumbnail.pixelColor(middle), QColor(Qt::blue));
    // The 60 x 40 picture is left out here: its blue runs from x 15 to 45 but the centred square
    // from 10 to 50, so red edges are right for it.
    if (c.edgesInTheMiddleBand) {
      const bool wide = c.picture.width() > c.picture.height();
      // Points 3 pixels in from each end, and colour limits in place of exact blue, leave room for
      // blending at the border when the picture is scaled.
      for (QPoint edge : {wide ? QPoint(3, middle.y()) : QPoint(middle.x(), 3),
                          wide ? QPoint(c.side - 4, middle.y()) : QPoint(middle.x(), c.side - 4)}) {
        const QColor colour = thumbnail.pixelColor(edge);
        EXPECT_GT(colour.blue(), 200) << edge.x() << "," << edge.y();
        EXPECT_LT(colour.red(), 60) << edge.x() << "," << edge.y();
      }
    }
  }
  EXPECT_TRUE(LocalPhotoThumbnailLoader::decodeThumbnail(PhotoAsset(dir.filePath("missing.png")), 100).isNull());
  // The name promises a JPEG but the content is plain text. Like the missing file, it must give a
  // null image.
  QFile damaged(dir.filePath("damaged.jpg"));
  damaged.open(QIODevice::WriteOnly);
  damaged.write("not a picture");
  damaged.close();
  EXPECT_TRUE(LocalPhotoThumbnailLoader::decodeThumbnail(PhotoAsset(damaged.fileName()), 100).isNull());
}

TEST(LocalPhotoThumbnail, LoadsOnceThenAnswersFromMemoryAndDropsCancelledLoads) {
  QTemporaryDir dir;
  const PhotoAsset a(writeBands(dir, "a.png", QSize(200, 100)));
  const PhotoAsset b(writeBands(dir, "b.png", QSize(200, 100)));
  LocalPhotoThumbnailLoader loader;
  int aAnswers = 0;
  int bAnswers = 0;
  QImage aThumbnail;
  const quint64 first = loader.loadThumbnail(a, 50, [&](const QImage& image) {
    ++aAnswers;
    aThumbnail = image;
  });
  const quint64 second = loader.loadThumbnail(a, 50, [&](const QImage&) { ++aAnswers; });
  const quint64 cancelled = loader.loadThumbnail(b, 50, [&](const QImage&) { ++bAnswers; });
  EXPECT_NE(first, 0u);
  EXPECT_NE(second, 0u);
  EXPECT_EQ(loader.pendingCount(), 2) << "two asks for one photo share a decode";
  loader.cancelLoad(cancelled);
  EXPECT_EQ(aAnswers, 0) << "answers come on the main queue, never during the call";
  settle();
  EXPECT_EQ(aAnswers, 2);
  EXPECT_EQ(bAnswers, 0);
  EXPECT_EQ(aThumbnail.size(), QSize(50, 50));
  EXPECT_EQ(loader.cachedThumbnail(a, 50), aThumbnail);
  EXPECT_TRUE(loader.cachedThumbnail(b, 50).isNull()) << "a load nobody waits for is not kept";
  EXPECT_TRUE(loader.cachedThumbnail(a, 60).isNull()) << "another size is another thumbnail";
  // A return of 0 means the thumbnail is already in memory: the callback is not called, so the
  // asker has to take the picture from cachedThumbnail().
  EXPECT_EQ(loader.loadThumbnail(a, 50, [&](const QImage&) { ++aAnswers; }), 0u);
  settle();
  EXPECT_EQ(aAnswers, 2);
  EXPECT_EQ(loader.pendingCount(), 0);
}

TEST(LocalPhotoThumbnail, AskedAgainAfterEveryAskerCancelledItIsStillAnswered) {
  QTemporaryDir dir;
  const PhotoAsset a(writeBands(dir, "a.png", QSize(200, 100)));
  LocalPhotoThumbnailLoader loader;
  loader.cancelLoad(loader.loadThumbnail(a, 40, [](const QImage&) {}));
  // The worker finds nobody waiting and skips the decode; its news is still on the main queue.
  GlobalQueue::waitForIdle();
  QImage answer;
  loader.loadThumbnail(a, 40, [&](const QImage& image) { answer = image; });
  // Two rounds leave room for the leftover news of the cancelled load to be handled first and for
  // a fresh decode to be answered after it.
  settle();
  settle();
  EXPECT_EQ(answer.size(), QSize(40, 40));
}

TEST(LocalPhotoThumbnail, MemoryStaysWithinTheLimit) {
  QTemporaryDir dir;
  const qint64 oneThumbnail = 64 * 64 * 4;
  LocalPhotoThumbnailLoader loader(3 * oneThumbnail);
  // The limit is 3 x 16384 = 49152 bytes. Each file name makes a new entry, so from the fourth
  // photo on an older thumbnail has to go.
  for (int i = 0; i < 10; ++i) {
    const PhotoAsset asset(writeBands(dir, QStringLiteral("p%1.png").arg(i), QSize(128, 96)));
    loader.loadThumbnail(asset, 64, [](const QImage&) {});
    settle();
    EXPECT_LE(loader.memoryCache().totalBytes(), 3 * oneThumbnail);
  }
  // Exactly 3 shows that the cache uses its whole limit and does not simply empty itself.
  EXPECT_EQ(loader.memoryCache().count(), 3);
}

}  // namespace

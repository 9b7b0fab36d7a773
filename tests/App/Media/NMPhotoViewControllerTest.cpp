/*
 * Drives the photo picker through taps on a simulated screen and checks its layout, marking rule,
 * confirm and back paths, unreadable folders and thumbnail cache. Each test first puts a
 * PicturesFolder in place, which points an environment variable at a temporary directory, then
 * calls open(), which presents a new picker and records what it hands over. Taps are given as grid
 * rows, while results are compared as file names, so the newest-first order matters in each
 * expectation. Thumbnails load on a background queue, so settle() has to run before cells or the
 * cache are inspected.
 */
#include "PhotoTestHelpers.h"
#include "support/ScreenFixture/ScreenFixture.h"
#include "support/VisibleTexts/VisibleTexts.h"

#include "App/Media/LocalPhotoThumbnailLoader.h"
#include "App/Media/NMPhotoViewController.h"
#include "App/Media/NMPhototCollectionViewCell.h"
#include "Platform/Runtime/GlobalQueue.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/NavigationBar.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <cmath>
#include <optional>
#include <vector>

namespace {

// A folder of pictures; picture i is older than picture i + 1, so the picker lists the last first.
struct PicturesFolder {
  QTemporaryDir dir;
  // Read before either constructor body changes the variable. A null value means it was not set at
  // all, which the destructor keeps apart from set but empty.
  QByteArray previous = qgetenv("STARFAN_PHOTO_LIBRARY");
  explicit PicturesFolder(int count, QSize size = QSize(120, 90)) {
    const QDateTime base = QDateTime::currentDateTimeUtc().addDays(-1);
    for (int i = 0; i < count; ++i) {
      QImage image(size, QImage::Format_RGB32);
      image.fill(QColor::fromHsv((i * 47) % 360, 180, 230));
      QPainter painter(&image);
      painter.setPen(Qt::white);
      painter.drawText(image.rect(), Qt::AlignCenter, QString::number(i));
      painter.end();
      const QString path = dir.filePath(QStringLiteral("picture-%1.jpg").arg(i));
      image.save(path, "jpeg");
      QFile file(path);
      file.open(QIODevice::ReadWrite);
      // Files written in a quick loop could share a timestamp, so each gets its own, a minute
      // apart and starting a day back. setFileTime works only on an open file, hence the open
      // above.
      file.setFileTime(base.addSecs(i * 60), QFileDevice::FileModificationTime);
    }
    qputenv("STARFAN_PHOTO_LIBRARY", dir.path().toLocal8Bit());
  }
  // Points the library at a path the caller chooses, which need not exist or be a folder; no
  // pictures are written.
  explicit PicturesFolder(const QString& missingPath) {
    qputenv("STARFAN_PHOTO_LIBRARY", missingPath.toLocal8Bit());
  }
  ~PicturesFolder() {
    if (previous.isNull()) {
      qunsetenv("STARFAN_PHOTO_LIBRARY");
    } else {
      qputenv("STARFAN_PHOTO_LIBRARY", previous);
    }
  }
  QString path(int i) const { return QFileInfo(dir.filePath(QStringLiteral("picture-%1.jpg").arg(i))).absoluteFilePath(); }
};

struct Picker : testing::Test {
  // Declared first and so destroyed last: the pictures and the variable outlast the screen.
  std::optional<PicturesFolder> folder;
  ScreenFixture screen;
  ViewController* host = new ViewController;
  // Becomes null by itself when the picker is deleted, which lets a test check that the picker is
  // gone after its dismissal.
  QPointer<NMPhotoViewController> picker;
  // One entry per call of the tap action block, each holding the file names in the order received.
  // An empty vector means the block never ran.
  std::vector<QStringList> handedOver;

  Picker() {
    screen.window().setRootViewController(host);
    screen.advance(0);
  }
  // Background work is drained before the root controller is taken away, while the objects it may
  // report to still exist.
  ~Picker() override {
    settle();
    screen.window().setRootViewController(nullptr);
  }
  // Two rounds, because results delivered to the main thread in the first may queue further
  // background work. The clock does not move, so timers and animations stay where they are.
  void settle() {
    GlobalQueue::waitForIdle();
    screen.advance(0);
    GlobalQueue::waitForIdle();
    screen.advance(0);
  }
  void open(quint64 maxPhotos) {
    picker = new NMPhotoViewController;
    picker->setMaxPhotos(maxPhotos);
    host->presentViewController(picker, true);
    picker->setTapActionBlock([this](const NMPhotoViewController::PhotoList& photos) {
      QStringList paths;
      for (const auto& photo : photos) paths << QFileInfo(photo->localPhoto().filePath()).fileName();
      handedOver.push_back(paths);
    });
    screen.advance(kTransitionMs);
    settle();
  }
  // Item frames are in content coordinates, so the scroll offset is subtracted to get a point in
  // the grid widget. The row has to be scrolled into view for the tap to land on it.
  void tapItem(int row) {
    CollectionView* grid = picker->collectionView();
    const QPointF centre = grid->frameForItemAtIndexPath({0, row}).center() - grid->contentOffset();
    screen.tap(grid, centre.toPoint());
  }
  // The texts of the toasts on screen.
  QStringList toasts() {
    return shownToasts(&screen.window());
  }
  QStringList marked() const {
    QStringList names;
    for (const auto& photo : picker->selectedPhotos()) names << QFileInfo(photo->localPhoto().filePath()).fileName();
    return names;
  }
};

QString name(int i) { return QStringLiteral("picture-%1.jpg").arg(i); }

TEST_F(Picker, ListsTheFolderNewestFirstInThreeColumnsThatFillTheWidth) {
  folder.emplace(7);
  open(9);
  ASSERT_EQ(picker->photos().size(), 7);
  EXPECT_EQ(picker->photos().first()->localPhoto().filePath(), folder->path(6));
  EXPECT_EQ(picker->photos().last()->localPhoto().filePath(), folder->path(0));
  for (const auto& photo : picker->photos()) EXPECT_FALSE(photo->isChecked());

  CollectionView* grid = picker->collectionView();
  EXPECT_EQ(grid->y(), NavigationBar::fullHeight());
  // Three columns share the width with two gaps of 5 between them. A grid 375 points wide gives
  // (375 - 10) / 3 = 121.67 per side, so columns start at 0, 126.67 and 253.33.
  const qreal side = (grid->width() - 10) / 3.0;
  struct Place {
    int row;
    qreal x, y;
  };
  for (const Place& place : {Place{0, 0, 5}, Place{1, side + 5, 5}, Place{2, 2 * side + 10, 5}, Place{3, 0, side + 10},
                             Place{6, 0, 2 * side + 15}}) {
    SCOPED_TRACE(place.row);
    const QRectF frame = grid->frameForItemAtIndexPath({0, place.row});
    EXPECT_NEAR(frame.x(), place.x, 1e-6);
    EXPECT_NEAR(frame.y(), place.y, 1e-6);
    EXPECT_NEAR(frame.width(), side, 1e-6);
    EXPECT_NEAR(frame.height(), side, 1e-6);
  }
  // Seven items take three lines: three sides, two gaps of 5 between them, and 5 each above and
  // below.
  EXPECT_NEAR(grid->contentSize().height(), 3 * side + 2 * 5 + 10, 1e-6);
}

// Rows are positions in the grid (newest first): with 6 pictures, row r shows picture 5 - r.
TEST_F(Picker, MarkingRuleAndConfirmTitle) {
  struct Case {
    const char* what;
    quint64 maxPhotos;
    std::vector<int> taps;
    QStringList expected;
    QString title;
  };
  // Tracing the limit of two: rows 0 and 1 mark pictures 5 and 4, row 2 is ignored, row 0 unmarks
  // picture 5, and row 2 now marks picture 3, leaving 4 then 3.
  const Case cases[] = {
      {"nothing marked yet", 9, {}, {}, "确定(0/9)"},
      {"one of at most one; a second tap elsewhere is ignored", 1, {0, 1}, {name(5)}, "确定(1/1)"},
      {"no limit set: nothing can be marked", 0, {0, 2}, {}, "确定(0/0)"},
      {"marking order is kept; unmarking the middle one", 9, {2, 0, 1, 0}, {name(3), name(4)}, "确定(2/9)"},
      {"unmarking at the limit frees one place", 2, {0, 1, 2, 0, 2}, {name(4), name(3)}, "确定(2/2)"},
      {"marking and unmarking the same photo", 3, {4, 4}, {}, "确定(0/3)"},
  };
  folder.emplace(6);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new picker for each case, so marks from the case before must not show up in the count.
    open(c.maxPhotos);
    for (int row : c.taps) tapItem(row);
    EXPECT_EQ(marked(), c.expected);
    EXPECT_EQ(picker->selectedPhototsCount(), quint64(c.expected.size()));
    Button* sure = picker->sureButton();
    EXPECT_EQ(sure->title(ControlStateNormal), c.title);
    EXPECT_EQ(sure->title(ControlStateHighlighted), c.title);
    EXPECT_EQ(sure->isEnabled(), !c.expected.isEmpty());
    EXPECT_NEAR(sure->currentTitleColor().alphaF(), c.expected.isEmpty() ? 0.4 : 1.0, 0.002);
    // Marks show on the cells: the veil over marked photos only.
    for (CollectionViewCell* cell : picker->collectionView()->visibleCells()) {
      auto* photoCell = static_cast<NMPhototCollectionViewCell*>(cell);
      const QString shown = QFileInfo(photoCell->localPhoto()->localPhoto().filePath()).fileName();
      // Visibility is asked relative to the cell, so the answer depends on the veil and not on
      // whether the window itself is showing.
      EXPECT_EQ(photoCell->maskView()->isVisibleTo(photoCell), c.expected.contains(shown)) << shown.toStdString();
    }
    picker->goBackAction();
    screen.advance(kTransitionMs);
    EXPECT_EQ(host->presentedViewController(), nullptr);
  }
  EXPECT_TRUE(handedOver.empty()) << "the back item hands nothing over";
}

// With five pictures, row r shows picture 4 - r, so tapping rows 3, 1 and 4 must hand over
// pictures 1, 3 and 0.
TEST_F(Picker, ConfirmDismissesAndHandsOverTheMarkedPhotosInMarkingOrder) {
  folder.emplace(5);
  open(9);
  EXPECT_FALSE(picker->sureButton()->isEnabled());
  tapItem(3);
  tapItem(1);
  tapItem(4);
  screen.tap(picker->sureButton(), picker->sureButton()->rect().center());
  // Checked before the clock advances: the photos are handed over by the tap itself, not at the
  // end of the dismissal animation.
  ASSERT_EQ(handedOver.size(), 1u);
  EXPECT_EQ(handedOver[0], (QStringList{name(1), name(3), name(0)}));
  screen.advance(kTransitionMs);
  EXPECT_EQ(host->presentedViewController(), nullptr);
  EXPECT_TRUE(picker.isNull()) << "the picker is discarded after its dismissal";
}

TEST_F(Picker, BackItemDismissesWithoutHandingOver) {
  folder.emplace(3);
  open(9);
  tapItem(0);
  QWidget* back = picker->leftBarButtonItem()->view();
  screen.tap(back, back->rect().center());
  screen.advance(kTransitionMs);
  EXPECT_EQ(host->presentedViewController(), nullptr);
  EXPECT_TRUE(handedOver.empty());
}

TEST_F(Picker, AnUnreadableOrEmptyFolderShowsAnEmptyGridWithConfirmDisabledAndAnUnreadableOneSaysWhy) {
  QTemporaryDir empty;
  const QString notAFolder = empty.filePath("picture.jpg");
  {
    // The inner scope closes the file, so its text is on disk before a picker looks. The last case
    // opens the folder holding this file and still expects no photos, as its content is no
    // picture.
    QFile file(notAFolder);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("a file where the folder should be");
  }
  struct Case {
    QString path;
    QStringList toasts;
    const char* screenshot;
  };
  const Case cases[] = {
      {empty.filePath("no-such-folder"), {"无法读取相册：文件夹不存在"}, "photo-picker-unreadable-folder"},
      {notAFolder, {"无法读取相册：路径不是文件夹"}, nullptr},
      {empty.path(), {}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    // Restores the variable first, so the next guard remembers the value from outside the test and
    // not the previous case's path.
    folder.reset();
    folder.emplace(c.path);
    open(9);
    EXPECT_TRUE(picker->photos().isEmpty());
    EXPECT_EQ(picker->collectionView()->numberOfItemsInSection(0), 0);
    EXPECT_FALSE(picker->sureButton()->isEnabled());
    EXPECT_EQ(picker->sureButton()->title(), "确定(0/9)");
    screen.advance(500);
    EXPECT_EQ(toasts(), c.toasts);
    if (c.screenshot) {
      EXPECT_FALSE(QImage(screen.saveScreenshot(QString::fromLatin1(c.screenshot))).isNull());
    }
    picker->goBackAction();
    // Waits out the toast's full duration plus a second, which also keeps it from being counted in
    // the next case.
    screen.advance(qint64(NMPhotoViewController::kLibraryUnreadableToastSeconds * 1000) + 1000);
    EXPECT_TRUE(toasts().isEmpty()) << "the toast goes by itself";
  }
}

TEST_F(Picker, ThumbnailsAreDecodedAtTheDeviceScaleAndKeptWithinTheCacheLimit) {
  folder.emplace(30, QSize(640, 480));
  open(9);
  const int pixelSide = picker->thumbnailPixelSide();
  const qreal side = (picker->collectionView()->width() - 10) / 3.0;
  // Rounded up so a thumbnail never falls short of its cell: a side of 121.67 at scale 2 is 243.33
  // pixels, giving 244.
  EXPECT_EQ(pixelSide, int(std::ceil(side * picker->collectionView()->devicePixelRatioF())));
  EXPECT_GE(pixelSide, 2 * int(side));
  const QList<CollectionViewCell*> cells = picker->collectionView()->visibleCells();
  ASSERT_FALSE(cells.isEmpty());
  for (CollectionViewCell* cell : cells) {
    const QImage thumbnail = static_cast<NMPhototCollectionViewCell*>(cell)->photoImageView()->image();
    ASSERT_FALSE(thumbnail.isNull());
    // The pictures are 4:3, yet the thumbnails must come out exactly square.
    EXPECT_EQ(thumbnail.size(), QSize(pixelSide, pixelSide));
  }
  LocalPhotoThumbnailLoader* loader = picker->thumbnailLoader();
  // One cached thumbnail per visible cell, so nothing off screen has been loaded.
  EXPECT_EQ(loader->memoryCache().count(), cells.size());
  // A limit of four thumbnails: scrolling through the whole folder keeps no more than that.
  loader->memoryCache().setLimitBytes(4 * ImageMemoryCache::costOf(static_cast<NMPhototCollectionViewCell*>(cells.first())->photoImageView()->image()));
  CollectionView* grid = picker->collectionView();
  // Steps of 60 points are shorter than a cell, so no line of pictures is skipped; the offset is
  // clamped to stop at the end of the content. Settling at each step lets the new thumbnails reach
  // the cache before its size is read.
  for (qreal y = 0; y <= grid->contentSize().height(); y += 60) {
    grid->setContentOffset(QPointF(0, std::min(y, grid->contentSize().height() - grid->height())));
    settle();
    EXPECT_LE(loader->memoryCache().totalBytes(), loader->memoryCache().limitBytes());
  }
  // No request may linger for cells that have scrolled away.
  EXPECT_EQ(loader->pendingCount(), 0);
}

TEST_F(Picker, ScreenshotWithMarks) {
  folder.emplace(14, QSize(400, 300));
  open(9);
  tapItem(1);
  tapItem(4);
  tapItem(3);
  const QString path = screen.saveScreenshot("photo-picker-marked");
  const QImage shot(path);
  ASSERT_FALSE(shot.isNull());
  // Converts window points to screenshot pixels, so the sampled spot is the same at any device
  // scale.
  const qreal scale = shot.width() / qreal(screen.window().width());
  // The bar's blue at its middle left of the title, the veil lightening a marked photo.
  const QColor bar = shot.pixelColor(QPoint(int(80 * scale), int(40 * scale)));
  // Compares channels instead of an exact shade; white or grey, with equal channels, would fail.
  EXPECT_GT(bar.blue(), bar.red() + 60);
  EXPECT_EQ(picker->sureButton()->title(), "确定(3/9)");
}

}  // namespace

// The album viewer: which buttons each kind of input shows, and the deletion of the picture on screen.
#include "support/ScreenFixture/ScreenFixture.h"

#include "App/Media/AlbumViewController.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <optional>

namespace {

// The viewer starts as a bare pointer owned by the fixture and passes to the window in show(); its
// parent tells which of the two has to free it.
class AlbumViewer : public testing::Test {
 protected:
  ScreenFixture screen;
  AlbumViewController* album = new AlbumViewController;

  // This body runs while screen still exists, since members are destroyed after it. A viewer that
  // was shown goes away with the window's root and must not be deleted here as well.
  ~AlbumViewer() override {
    if (!album->parent()) delete album;  // never shown: the window did not take it
    screen.window().setRootViewController(nullptr);
  }

  // A fresh screen for the next case; the window frees the one it shows when it takes the next.
  void renew() {
    // A viewer already shown is only forgotten here, not freed: it stays in the window until
    // show() hands over the new one.
    if (!album->parent()) delete album;
    album = new AlbumViewController;
  }
  void show() {
    screen.window().setRootViewController(album);
    screen.advance(0);
  }
};

// Each case calls both setters, so in the first two an empty list meets a filled one and must not
// undo its choice of buttons. With both lists empty, all three controls stay visible.
TEST_F(AlbumViewer, ServerPicturesOfferTheDownloadAndDeviceFilesTheDeletion) {
  struct Case {
    const char* what;
    QVariantList albums;
    QStringList paths;
    bool deleteShown, downloadShown, sizeShown;
  };
  const Case cases[] = {
      {"album entries", {QStringLiteral("a1"), QStringLiteral("a2")}, {}, false, true, true},
      {"file paths", {}, {QStringLiteral("/nowhere/1.jpg")}, true, false, false},
      {"empty lists change nothing", {}, {}, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    renew();
    // Set before the screen loads, as an opener does.
    album->setAlbums(c.albums);
    album->setAlbumPaths(c.paths);
    show();
    EXPECT_EQ(!album->deleteButton()->isHidden(), c.deleteShown);
    EXPECT_EQ(!album->downloadButton()->isHidden(), c.downloadShown);
    EXPECT_EQ(!album->fileSizeLabel()->isHidden(), c.sizeShown);
  }
}

// None of the three paths gives a usable picture: two files do not exist and the third holds text
// behind its first bytes. Deletion therefore has to work from the index and the list alone.
TEST_F(AlbumViewer, DeletingReportsTheRemainingPathsAndKeepsThem) {
  QTemporaryDir folder;
  const QString damaged = folder.filePath(QStringLiteral("damaged.jpg"));
  QFile file(damaged);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("\xFF\xD8 not really a picture");
  file.close();
  const QStringList paths{folder.filePath(QStringLiteral("missing.jpg")), damaged, QStringLiteral("/nowhere/3.jpg")};

  struct Case {
    const char* what;
    qint64 displayed;
    std::optional<QStringList> reported;  // none: the block is not called and nothing changes
  };
  // With three paths the valid indexes are 0 to 2, so 3 is the first one past the end. Having no
  // report is distinct from a report of an empty list.
  const Case cases[] = {
      {"the middle one", 1, QStringList{paths[0], paths[2]}},
      {"the first one", 0, QStringList{paths[1], paths[2]}},
      {"the last one", 2, QStringList{paths[0], paths[1]}},
      {"past the end", 3, std::nullopt},
      {"before the start", -1, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    renew();
    album->setAlbumPaths(paths);
    std::optional<QStringList> reported;
    // The block writes to a local of this pass, while the viewer stays in the window until the
    // next show(). Delete must not be tapped between passes.
    album->setDeleteImageFromAlbumActionBlock([&](const QStringList& remaining) { reported = remaining; });
    show();
    album->setDisplayPhotoAtIndex(c.displayed);
    screen.tap(album->deleteButton(), album->deleteButton()->rect().center());
    EXPECT_EQ(reported, c.reported);
    // Where no report is expected, value_or falls back to the full list, so an index out of range
    // must leave all three paths in place.
    EXPECT_EQ(album->albumPaths(), c.reported.value_or(paths));
    EXPECT_TRUE(album->downloadButton()->isHidden());
  }
}

// No index is set, so the first tap removes /a.jpg, the entry at 0, and the second removes /b.jpg.
// The third finds an empty list, which must be harmless, and the button stays.
TEST_F(AlbumViewer, DeletingWithoutABlockStillShortensTheListDownToNothing) {
  album->setAlbumPaths({QStringLiteral("/a.jpg"), QStringLiteral("/b.jpg")});
  show();
  screen.tap(album->deleteButton(), album->deleteButton()->rect().center());
  EXPECT_EQ(album->albumPaths(), QStringList{QStringLiteral("/b.jpg")});
  screen.tap(album->deleteButton(), album->deleteButton()->rect().center());
  EXPECT_TRUE(album->albumPaths().isEmpty());
  screen.tap(album->deleteButton(), album->deleteButton()->rect().center());
  EXPECT_TRUE(album->albumPaths().isEmpty());
  EXPECT_FALSE(album->deleteButton()->isHidden());
}

// The check before show() proves that the bar is hidden by the viewer appearing and not by the
// fixture.
TEST_F(AlbumViewer, HidesTheStatusBarWhenItAppears) {
  ASSERT_FALSE(screen.window().isStatusBarHidden());
  album->setAlbums({QStringLiteral("a1")});
  show();
  EXPECT_TRUE(screen.window().isStatusBarHidden());
}

TEST_F(AlbumViewer, ScreenshotOfDeviceFilesWithTheDeleteButton) {
  album->setAlbumPaths({QStringLiteral("/nowhere/1.jpg"), QStringLiteral("/nowhere/2.jpg")});
  show();
  const QImage shot(screen.saveScreenshot(QStringLiteral("album-viewer-device-files")));
  ASSERT_FALSE(shot.isNull());
  // Widget geometry is in logical points and the screenshot in device pixels, so each point is
  // multiplied by this ratio before the lookup; at a ratio of 2, (10, 20) is read at (20, 40).
  const qreal scale = screen.window().devicePixelRatioF();
  const QRect button = album->deleteButton()->geometry();
  ASSERT_TRUE(album->view()->rect().contains(button)) << "the button lies on the screen";
  // White title pixels somewhere on the button, black all round the screen's middle.
  bool lit = false;
  // QRect's bottom() and right() name the last row and column inside the rectangle, hence <=. Both
  // loops stop at the first bright pixel.
  for (int y = button.top(); y <= button.bottom() && !lit; ++y)
    for (int x = button.left(); x <= button.right() && !lit; ++x)
      lit = shot.pixelColor((QPointF(x, y) * scale).toPoint()).lightness() > 200;
  EXPECT_TRUE(lit) << "the delete button's title is drawn";
  // Neither path exists, so no picture covers the centre and the black background shows.
  EXPECT_EQ(shot.pixelColor((QPointF(album->view()->rect().center()) * scale).toPoint()), QColor(Qt::black));
}

}  // namespace

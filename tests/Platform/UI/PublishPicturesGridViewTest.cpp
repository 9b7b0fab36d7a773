/*
 * Tests a grid of picked pictures that holds at most nine and ends in an add tile while there is
 * room for more. Pictures are written to a temporary folder, handed to a grid laid out in a test
 * window, and the tiles are then read back by index path for their number, kind and frame. Taps go
 * through the screen fixture to a tile's centre, so the action blocks run as they would for a
 * finger. The last test needs no grid and works on a single picture cell.
 */
#include "support/ScreenFixture/ScreenFixture.h"

#include "Platform/UI/ImageView.h"
#include "Platform/UI/PublishPicturesGridView.h"
#include "Platform/UI/PublishPostsAddImageCollectionViewCell.h"
#include "Platform/UI/PublishPostsImageCollectionViewCell.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

namespace {

// `count` small pictures of different colours in a folder that lives as long as the list is used.
QList<PhotoAsset> picturesIn(const QTemporaryDir& folder, int count) {
  QList<PhotoAsset> pictures;
  for (int i = 0; i < count; ++i) {
    QImage image(40, 30, QImage::Format_RGB32);
    // Hues lie 40 degrees apart, so indices 0 to 8 give 0 to 320 and nine pictures all differ; a
    // tenth would wrap round to the first one's hue.
    image.fill(QColor::fromHsv((i * 40) % 360, 200, 220));
    const QString path = folder.filePath(QStringLiteral("picked-%1.png").arg(i));
    image.save(path);
    pictures.append(PhotoAsset(path));
  }
  return pictures;
}

struct GridOnScreen {
  ScreenFixture screen;
  // Initialised from screen, so it must stay declared after it.
  PublishPicturesGridView* grid = new PublishPicturesGridView(screen.window().contentHost());
  GridOnScreen() {
    grid->setGeometry(10, 100, 355, 400);
    grid->show();
  }
  void tapTile(int index) {
    // The frame serves as a point in the grid because nothing is scrolled: three rows of about
    // 114.67 points with two gaps of 5 take 354 of the 400 points of height.
    const QRectF frame = grid->frameForItemAtIndexPath({0, index});
    screen.tap(grid, frame.center().toPoint());
    screen.advance(400);
  }
};

TEST(PublishPicturesGrid, TilesFollowTheNumberOfPicturesHeld) {
  struct Case {
    int pictures;
    int tiles;
    int pickerMaximum;
    bool lastIsAddTile;
  };
  // With 4 held there are 4 + 1 = 5 tiles and 9 - 4 = 5 left to pick; with 9 held the add tile
  // goes, so the tiles stay at 9 and nothing is left to pick.
  const Case cases[] = {{0, 1, 9, true},  {1, 2, 8, true}, {4, 5, 5, true},
                        {8, 9, 1, true},  {9, 9, 0, false}};
  QTemporaryDir folder;
  for (const Case& c : cases) {
    GridOnScreen on;
    on.grid->setPictures(picturesIn(folder, c.pictures));
    ASSERT_EQ(on.grid->numberOfItemsInSection(0), c.tiles) << c.pictures;
    EXPECT_EQ(PublishPicturesGridView::pickerMaximum(c.pictures), c.pickerMaximum) << c.pictures;
    for (int i = 0; i < c.tiles; ++i) {
      CollectionViewCell* cell = on.grid->cellForItemAtIndexPath({0, i});
      ASSERT_NE(cell, nullptr) << c.pictures << " tile " << i;
      // The add tile's index equals the number held. With nine held i stops at 8, so no tile may
      // be an add tile.
      const bool add = i == c.pictures;
      EXPECT_EQ(qobject_cast<PublishPostsAddImageCollectionViewCell*>(cell) != nullptr, add)
          << c.pictures << " tile " << i;
      if (auto* picture = qobject_cast<PublishPostsImageCollectionViewCell*>(cell)) {
        EXPECT_FALSE(picture->imageVew()->image().isNull()) << "tile " << i << " shows its picture";
      }
    }
    EXPECT_EQ(PublishPicturesGridView::isAddTile(c.tiles - 1, c.pictures), c.lastIsAddTile) << c.pictures;
  }
}

TEST(PublishPicturesGrid, TilesAreSquareThreeToARowFivePointsApart) {
  QTemporaryDir folder;
  GridOnScreen on;
  on.grid->setPictures(picturesIn(folder, 5));
  // (355 - 5) / 3 - 2 is about 114.67; three such tiles and two gaps of 5 fill 354 of the 355
  // points.
  const qreal side = (355 - 5) / 3.0 - 2;
  EXPECT_DOUBLE_EQ(PublishPicturesGridView::tileSide(355), side);
  EXPECT_EQ(on.grid->frameForItemAtIndexPath({0, 0}).size(), QSizeF(side, side));
  EXPECT_EQ(on.grid->frameForItemAtIndexPath({0, 3}).top(), side + 5) << "the fourth tile starts the second row";
  EXPECT_EQ(on.grid->frameForItemAtIndexPath({0, 0}).top(), 0) << "no section inset";
  EXPECT_EQ(on.grid->tileRectInView(0, on.screen.window().contentHost()).topLeft(), QPoint(10, 100));
}

TEST(PublishPicturesGrid, TheAddTileAsksForMorePicturesATileTellsItsIndex) {
  QTemporaryDir folder;
  GridOnScreen on;
  int adds = 0;
  QList<int> chosen;
  on.grid->setAddActionBlock([&] { ++adds; });
  on.grid->setPictureActionBlock([&](int index) { chosen.append(index); });

  on.tapTile(0);
  EXPECT_EQ(adds, 1) << "with nothing held the only tile adds";

  on.grid->setPictures(picturesIn(folder, 3));
  on.tapTile(2);
  on.tapTile(3);
  EXPECT_EQ(chosen, QList<int>{2});
  EXPECT_EQ(adds, 2);

  on.grid->setPictures(picturesIn(folder, 9));
  on.tapTile(8);
  EXPECT_EQ(chosen, (QList<int>{2, 8})) << "with nine held the last tile is a picture";
  EXPECT_EQ(adds, 2);
}

TEST(PublishPicturesGrid, APictureTileKeepsItsPictureWhenGivenNone) {
  ScreenFixture screen;
  PublishPostsImageCollectionViewCell cell;
  QImage red(4, 4, QImage::Format_RGB32);
  red.fill(Qt::red);
  cell.setPublishImage(red);
  // A null image must leave the red one in place rather than clear the tile.
  cell.setPublishImage(QImage());
  EXPECT_EQ(cell.imageVew()->image().pixelColor(0, 0), QColor(Qt::red));
}

}  // namespace

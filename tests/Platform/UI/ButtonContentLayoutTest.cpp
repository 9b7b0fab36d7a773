/*
 * Checks the rectangles a Button reports for its image and title against positions worked out by
 * hand, then checks the image rectangle against rendered pixels. A case starts from a fresh 200 x
 * 40 fixture, applies an alignment and insets, and reads imageRect and titleRect back. The title's
 * width comes from the button's own font metrics, so the expected numbers follow whatever font the
 * machine supplies.
 */
#include "Platform/UI/Button.h"
#include "Platform/UI/Font.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>

namespace {

constexpr int kLaidOutButtonWidth = 200;
constexpr int kLaidOutButtonHeight = 40;
constexpr qreal kLaidOutIconSide = 20;

// A 200 x 40 button with a 20-point black square and a title, 14 px.
struct IconAndTitle {
  Button button;
  qreal titleWidth = 0, titleHeight = 0;
  IconAndTitle() {
    QPixmap icon{int(kLaidOutIconSide), int(kLaidOutIconSide)};
    icon.fill(Qt::black);
    button.setImage(icon);
    button.setTitle(QStringLiteral("在线中"));
    button.setTitleFont(Font::system(14));
    button.resize(kLaidOutButtonWidth, kLaidOutButtonHeight);
    // Measured after setTitleFont, because the metrics describe the font in force at the time of
    // the call.
    titleWidth = button.fontMetrics().horizontalAdvance(button.currentTitle());
    titleHeight = button.fontMetrics().height();
  }
};

TEST(ButtonContentLayout, AlignmentAndInsetsPlaceTheImageAndTheTitle) {
  // Used for measuring only: the table of expected positions needs the title's width before any
  // case runs.
  IconAndTitle probe;
  const qreal tw = probe.titleWidth;
  const qreal together = kLaidOutIconSide + Button::kImageTitleSpacing + tw;  // image, gap, title
  // The free width is split evenly between the two sides: if image, gap and title took 90 points,
  // they would start at (200 - 90) / 2 = 55.
  const qreal centredStart = (kLaidOutButtonWidth - together) / 2;
  struct Case {
    const char* what;
    ControlContentHorizontalAlignment alignment;
    QMargins content, image, title;  // left, top, right, bottom
    qreal imageX, imageY;  // the image's top left
    // The title is checked by its middle because its height depends on the font, while the middle
    // follows from the insets: a top inset of 6 gives (6 + 40) / 2 = 23.
    qreal titleX, titleMiddleY;
  };
  // Vertically, a 20-point image in 40 points starts at 10. With a bottom content inset of 4 there
  // are 36 points left, so the image starts at (36 - 20) / 2 = 8 and the title's middle is at 18.
  const Case cases[] = {
      {"centred", ControlContentHorizontalAlignmentCenter, {}, {}, {}, centredStart, 10,
       centredStart + kLaidOutIconSide + Button::kImageTitleSpacing, 20},
      {"left", ControlContentHorizontalAlignmentLeft, {}, {}, {}, 0, 10, kLaidOutIconSide + Button::kImageTitleSpacing, 20},
      {"right", ControlContentHorizontalAlignmentRight, {}, {}, {}, kLaidOutButtonWidth - together, 10,
       kLaidOutButtonWidth - tw, 20},
      {"left with a content inset of 15", ControlContentHorizontalAlignmentLeft, {15, 0, 0, 0}, {}, {}, 15, 10,
       15 + kLaidOutIconSide + Button::kImageTitleSpacing, 20},
      {"right with a content inset of 15", ControlContentHorizontalAlignmentRight, {0, 0, 15, 0}, {}, {},
       kLaidOutButtonWidth - 15 - together, 10, kLaidOutButtonWidth - 15 - tw, 20},
      {"content lifted by a bottom inset", ControlContentHorizontalAlignmentCenter, {0, 0, 0, 4}, {}, {}, centredStart,
       8, centredStart + kLaidOutIconSide + Button::kImageTitleSpacing, 18},
      // Centred, an inset on one side moves the part by half of it: it centres in what is left.
      {"centred, image inset right 12", ControlContentHorizontalAlignmentCenter, {}, {0, 0, 12, 0}, {},
       centredStart - 6, 10, centredStart + kLaidOutIconSide + Button::kImageTitleSpacing, 20},
      {"centred, title inset left 10 and top 6", ControlContentHorizontalAlignmentCenter, {}, {}, {10, 6, 0, 0},
       centredStart, 10, centredStart + 5 + kLaidOutIconSide + Button::kImageTitleSpacing, 23},
      // At an edge, the inset on that edge moves the part by all of it; the far side's does nothing.
      {"left, image inset left 8 and right 30", ControlContentHorizontalAlignmentLeft, {}, {8, 0, 30, 0}, {}, 8, 10,
       kLaidOutIconSide + Button::kImageTitleSpacing, 20},
      {"right, title inset right 7", ControlContentHorizontalAlignmentRight, {}, {}, {0, 0, 7, 0},
       kLaidOutButtonWidth - together, 10, kLaidOutButtonWidth - 7 - tw, 20},
      {"left, content and title insets add up", ControlContentHorizontalAlignmentLeft, {15, 0, 0, 0}, {},
       {3, 0, 0, 0}, 15, 10, 15 + 3 + kLaidOutIconSide + Button::kImageTitleSpacing, 20},
  };
  for (const Case& c : cases) {
    // A new fixture for each case, so that no inset or alignment carries over from the one before.
    IconAndTitle f;
    f.button.setContentHorizontalAlignment(c.alignment);
    f.button.setContentEdgeInsets(c.content);
    f.button.setImageEdgeInsets(c.image);
    f.button.setTitleEdgeInsets(c.title);
    EXPECT_EQ(f.button.imageRect(), QRectF(c.imageX, c.imageY, kLaidOutIconSide, kLaidOutIconSide)) << c.what;
    const QRectF title = f.button.titleRect();
    EXPECT_DOUBLE_EQ(title.x(), c.titleX) << c.what;
    EXPECT_DOUBLE_EQ(title.width(), tw) << c.what;
    EXPECT_DOUBLE_EQ(title.center().y(), c.titleMiddleY) << c.what;
  }
}

// A button without a title or without an image places what it has, with no gap for the other.
TEST(ButtonContentLayout, APartAloneTakesNoGap) {
  IconAndTitle f;
  // A null string takes the title away. The image then sits against the right edge by itself, at x
  // = 200 - 20 = 180.
  f.button.setTitle(QString());
  f.button.setContentHorizontalAlignment(ControlContentHorizontalAlignmentRight);
  EXPECT_EQ(f.button.imageRect(), QRectF(kLaidOutButtonWidth - kLaidOutIconSide, 10, kLaidOutIconSide, kLaidOutIconSide));
  EXPECT_TRUE(f.button.titleRect().isEmpty());

  Button titleOnly;
  titleOnly.setTitle("Ab");
  titleOnly.resize(kLaidOutButtonWidth, kLaidOutButtonHeight);
  const qreal tw = titleOnly.fontMetrics().horizontalAdvance("Ab");
  titleOnly.setContentHorizontalAlignment(ControlContentHorizontalAlignmentLeft);
  EXPECT_EQ(titleOnly.titleRect().x(), 0);
  EXPECT_DOUBLE_EQ(titleOnly.titleRect().width(), tw);
  EXPECT_TRUE(titleOnly.imageRect().isEmpty());
  titleOnly.setContentHorizontalAlignment(ControlContentHorizontalAlignmentCenter);
  EXPECT_DOUBLE_EQ(titleOnly.titleRect().center().x(), kLaidOutButtonWidth / 2.0) << "exactly centred";
  titleOnly.setContentHorizontalAlignment(ControlContentHorizontalAlignmentRight);
  // For a QRectF, right() is x plus width, without the off-by-one of QRect, so the edge is exactly
  // 200.
  EXPECT_DOUBLE_EQ(titleOnly.titleRect().right(), kLaidOutButtonWidth) << "ends at the edge, not past it";
}

// What the rectangles say is where the button draws: the black square's first column.
TEST(ButtonContentLayout, TheImageIsDrawnWhereItsRectangleSays) {
  for (ControlContentHorizontalAlignment alignment :
       {ControlContentHorizontalAlignmentLeft, ControlContentHorizontalAlignmentCenter,
        ControlContentHorizontalAlignmentRight}) {
    IconAndTitle f;
    f.button.setTitleColor(Qt::white);  // on white: only the square shows
    f.button.setContentHorizontalAlignment(alignment);
    f.button.setContentEdgeInsets(QMargins(15, 0, 15, 0));
    // The bottom inset leaves the image 30 points of height, so its top is at (30 - 20) / 2 = 5
    // and the first dark row is expected at device pixel 10.
    f.button.setImageEdgeInsets(QMargins(0, 0, 0, 10));
    QImage picture(f.button.size() * 2, QImage::Format_ARGB32);
    picture.setDevicePixelRatio(2);
    picture.fill(Qt::white);
    f.button.render(&picture);
    int firstDark = -1, topDark = -1;
    // Goes column by column, so the first dark pixel is the square's top left corner and gives
    // both edges at once. The break leaves only the inner loop; the test of firstDark in the outer
    // condition ends the search.
    for (int x = 0; x < picture.width() && firstDark < 0; ++x)
      for (int y = 0; y < picture.height(); ++y)
        if (qGray(picture.pixel(x, y)) < 64) {
          firstDark = x;
          topDark = y;
          break;
        }
    EXPECT_EQ(firstDark, qRound(f.button.imageRect().x() * 2)) << "alignment " << alignment;
    EXPECT_EQ(topDark, qRound(f.button.imageRect().y() * 2)) << "alignment " << alignment;
  }
}

}  // namespace

/*
 * Checks where a label puts its text vertically, first by the rectangle it computes and then by
 * the pixels it paints. Both tests take the height of a line from the label and derive the top,
 * middle and bottom positions from it, so they hold for whatever font is in use.
 */
#include "InkRows.h"
#include "Platform/UI/NMUILabel.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

TEST(NMUILabel, PlacesItsTextAtTheTopMiddleOrBottomOfItsBounds) {
  NMUILabel label(QStringLiteral("新闻标题"));
  label.resize(200, 100);
  EXPECT_EQ(label.verticalAlignment(), NMUILabel::VerticalAlignmentMiddle) << "middle until set";

  // The bounds start at 10, not 0, to show that their own offset is added.
  const QRectF bounds(0, 10, 200, 100);
  // The qualified call goes past the override to the base class and yields the plain line height.
  // If it were 20, the text would start at 10, 50 or 90.
  const qreal lineHeight = label.Label::textRectForBounds(bounds, 1).height();
  ASSERT_GT(lineHeight, 10);
  ASSERT_LT(lineHeight, 50);

  struct Case {
    int alignment;
    qreal y;
  };
  // The last two values name no alignment and must fall back to the middle.
  const std::vector<Case> cases = {
      {NMUILabel::VerticalAlignmentTop, 10},
      {NMUILabel::VerticalAlignmentMiddle, 10 + (100 - lineHeight) / 2},
      {NMUILabel::VerticalAlignmentBottom, 110 - lineHeight},
      {7, 10 + (100 - lineHeight) / 2},
      {-1, 10 + (100 - lineHeight) / 2},
  };
  for (const Case& c : cases) {
    label.setVerticalAlignment(c.alignment);
    const QRectF rect = label.textRectForBounds(bounds, 1);
    EXPECT_DOUBLE_EQ(rect.top(), c.y) << "alignment " << c.alignment;
    EXPECT_DOUBLE_EQ(rect.height(), lineHeight) << "alignment " << c.alignment;
    EXPECT_EQ(rect.left(), 0);
    EXPECT_EQ(rect.width(), 200);
  }
}

TEST(NMUILabel, DrawsTheTextWhereItsRectangleSays) {
  NMUILabel label(QStringLiteral("新闻标题"));
  label.resize(120, 100);
  const qreal lineHeight = label.textRectForBounds(QRectF(label.rect()), 1).height();

  struct Case {
    int alignment;
    qreal lineTop;
  };
  const std::vector<Case> cases = {
      {NMUILabel::VerticalAlignmentTop, 0},
      {NMUILabel::VerticalAlignmentMiddle, (100 - lineHeight) / 2},
      {NMUILabel::VerticalAlignmentBottom, 100 - lineHeight},
  };
  for (const Case& c : cases) {
    label.setVerticalAlignment(c.alignment);
    QImage image(label.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    label.render(&image);
    const auto [first, last] = inkRows(image);
    // Glyphs seldom fill their line, so the ink must only stay within it.
    EXPECT_GE(first, c.lineTop) << "alignment " << c.alignment;
    EXPECT_LE(last, c.lineTop + lineHeight) << "alignment " << c.alignment;
  }
}

}  // namespace

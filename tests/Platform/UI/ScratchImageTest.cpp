#include "Platform/UI/ScratchImage.h"

#include <gtest/gtest.h>

#include <QPainter>

// Named, not anonymous: the test files are built together.
namespace scratch_image {

bool allTransparent(const QImage& image) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != 0) return false;
  return true;
}

// A picture given back is handed out again for the same size, cleared, and never to two drawers at
// once: a layer inside a layer draws while its parent still holds its own.
TEST(ScratchImage, ReusesAGivenBackPictureClearedAndNeverTwiceAtOnce) {
  const uchar* first = nullptr;
  {
    ScratchImage picture(QSize(300, 200), 2);
    EXPECT_EQ(picture.image().format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(picture.image().devicePixelRatio(), 2);
    picture.image().fill(Qt::red);
    first = picture.image().constBits();
  }
  ScratchImage outer(QSize(300, 200), 1);
  EXPECT_EQ(outer.image().constBits(), first) << "the same memory, not a fresh block";
  EXPECT_EQ(outer.image().devicePixelRatio(), 1);
  EXPECT_TRUE(allTransparent(outer.image())) << "what the last drawer left is gone";
  ScratchImage inner(QSize(300, 200), 1);
  EXPECT_NE(inner.image().constBits(), outer.image().constBits());
  ScratchImage otherSize(QSize(301, 200), 1);
  EXPECT_EQ(otherSize.image().size(), QSize(301, 200));
  ScratchImage empty(QSize(0, 0), 1);
  EXPECT_EQ(empty.image().size(), QSize(1, 1));
}

// A copy kept past the pass stays as it was drawn: the pool does not take a shared picture back.
TEST(ScratchImage, ACopyKeptPastThePassIsNotClearedUnderItsHolder) {
  QImage kept;
  {
    ScratchImage picture(QSize(64, 64), 1);
    picture.image().fill(Qt::blue);
    kept = picture.image();
  }
  ScratchImage next(QSize(64, 64), 1);
  EXPECT_NE(next.image().constBits(), kept.constBits());
  EXPECT_EQ(kept.pixelColor(10, 10), QColor(Qt::blue));
}

// The pool keeps at most its bound between passes, dropping the oldest pictures first.
TEST(ScratchImage, KeepsNoMoreThanItsBoundAndTheNewestFirst) {
  const QSize big(1024, 1024);  // 4 MiB and a little more each: three fit the bound, four do not
  const uchar* newest = nullptr;
  {
    std::vector<std::unique_ptr<ScratchImage>> pass;
    for (int i = 0; i < 8; ++i) pass.push_back(std::make_unique<ScratchImage>(big + QSize(i, 0), 1));
    newest = pass.back()->image().constBits();
  }
  EXPECT_LE(ScratchImage::keptBytes(), ScratchImage::kMaxKeptBytes);
  EXPECT_GT(ScratchImage::keptBytes(), 3 * 4 * 1024 * 1024);
  const qsizetype before = ScratchImage::keptBytes();
  ScratchImage again(big + QSize(7, 0), 1);
  EXPECT_EQ(again.image().constBits(), newest);
  EXPECT_EQ(ScratchImage::keptBytes(), before - again.image().sizeInBytes());
}

// The largest picture made since the last ask, taken from the pool or new alike; asking starts
// the count afresh.
TEST(ScratchImage, TellsTheLargestPictureMadeSinceTheLastAsk) {
  ScratchImage::takeLargestMadeBytes();
  { ScratchImage large(QSize(300, 200), 1), small(QSize(10, 10), 1); }
  EXPECT_EQ(ScratchImage::takeLargestMadeBytes(), 300 * 200 * 4);
  { ScratchImage again(QSize(300, 200), 1); }  // from the pool this time
  EXPECT_EQ(ScratchImage::takeLargestMadeBytes(), 300 * 200 * 4);
  EXPECT_EQ(ScratchImage::takeLargestMadeBytes(), 0);
}

}  // namespace scratch_image

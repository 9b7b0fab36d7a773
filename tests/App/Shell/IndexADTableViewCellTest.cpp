/*
 * Checks a table cell that shows banners in a turning carousel with a sign-in button over it.
 * CellFixture puts a real cell on a test window and installs a picture loader that answers from
 * memory, so no network is involved and the pictures can be compared exactly. Tests bind banners
 * or set a sign-in value, move the fixture's clock by hand, then read the carousel's page index,
 * slot pictures and button. Expected pictures are computed again from the banner's address, so a
 * comparison tells which banner a slot holds. The loader must be installed before the cell is
 * built and bound.
 */
#include "support/ScreenFixture/ScreenFixture.h"

#include "App/Shell/IndexADTableViewCell.h"
#include "CoreLib/Models/Banner.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/ImageLoaderRegistry.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/NMCycleScrollView.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/ViewController.h"

#include <gtest/gtest.h>

#include <QHash>

namespace {

// Pictures in memory: every address answers at once with a picture of its own colour, as the
// app's loader does for a picture it holds.
class MemoryImageLoader : public IImageLoader {
 public:
  // Calls the completion before returning, so a bound cell already holds its pictures and a test
  // can read the slots without moving the clock. The returned Disposable therefore has nothing
  // left to cancel.
  Disposable loadImageWithURL(const QUrl& url, ImageLoadCompletion completion) override {
    requested << url;
    if (completion) completion(pictureFor(url), {});
    return Disposable([] {});
  }
  // Both disk lookups report a miss, which leaves loadImageWithURL as the one source of pictures
  // here.
  bool diskImageExistsWithURL(const QUrl&) override { return false; }
  QImage imageFromDiskCacheForKey(const QString&) override { return {}; }

  // The hue comes from the address's hash modulo 360, so the same address gives an equal picture
  // on each call. Tests rely on that: they call this function again for the expected value instead
  // of keeping the picture the cell was given.
  static QImage pictureFor(const QUrl& url) {
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(QColor::fromHsv(int(qHash(url.toString()) % 360), 200, 220));
    return picture;
  }
  QList<QUrl> requested;
};

struct ScopedLoader {
  std::shared_ptr<MemoryImageLoader> loader = std::make_shared<MemoryImageLoader>();
  // The default loader is global state. It is set for the lifetime of this object and cleared
  // afterwards, so one test's loader does not serve the next.
  ScopedLoader() { ImageLoaderRegistry::setDefault(loader); }
  ~ScopedLoader() { ImageLoaderRegistry::setDefault(nullptr); }
};

// The file number runs one ahead of the index: banner 0 has content "n0" and the cover
// banner1.png.
QList<std::shared_ptr<Banner>> bannersOf(int count) {
  QList<std::shared_ptr<Banner>> banners;
  for (int i = 0; i < count; ++i) {
    auto banner = std::make_shared<Banner>();
    banner->setCategory(2);
    banner->setContent(QStringLiteral("n%1").arg(i));
    banner->setCoverImageUrl(QStringLiteral("http://127.0.0.1:9/files/images/banner%1.png").arg(i + 1));
    banners << banner;
  }
  return banners;
}

// Must build the same address as bannersOf does for the same index, or the expected colours no
// longer match: coverOf(2) is banner3.png.
QUrl coverOf(int index) { return QUrl(QStringLiteral("http://127.0.0.1:9/files/images/banner%1.png").arg(index + 1)); }

// The cell on a screen, the way a list shows its first row.
struct CellFixture {
  ScreenFixture screen;
  // Declared before the cell because members are built in order: the memory loader is already the
  // default when the cell is constructed.
  ScopedLoader images;
  ViewController* page = new ViewController;
  IndexADTableViewCell* cell = new IndexADTableViewCell;
  CellFixture() {
    screen.window().setRootViewController(page);
    cell->setParent(page->view());
    cell->setGeometry(0, 20, 375, IndexADTableViewCell::kHeight);
    // Qt hides a widget when its parent changes, so the cell has to be shown explicitly after
    // setParent.
    cell->show();
  }
  // Runs before the members are destroyed, so the page leaves the window while the screen and the
  // loader still exist.
  ~CellFixture() { screen.window().setRootViewController(nullptr); }
  NMCycleScrollView* carousel() const { return cell->cycleScrollView(); }
  // Lets the carousel turn `periods` times. A turn slides for a moment after its period: the clock
  // stays that moment past the turns, so each one has landed when this returns.
  void turn(int periods) {
    // The extra slide time is added once per fixture. After turn(2) the clock stands two periods
    // plus one slide past the start; adding it on every call would let the offset grow towards
    // another turn. turn(0) adds just this offset.
    if (!settled_) screen.advance(qint64(ScrollView::kScrollAnimationDuration * 1000));
    settled_ = true;
    for (int i = 0; i < periods; ++i) screen.advance(qint64(IndexADTableViewCell::kCarouselPeriodSeconds * 1000));
  }
  bool settled_ = false;
  // The picture in a slot (0 previous, 1 centre, 2 next); null when the slot holds no image view.
  QImage slotPicture(int slot) const {
    const QList<QWidget*> views = carousel()->contentViews();
    auto* view = slot < views.size() ? qobject_cast<ImageView*>(views.at(slot)) : nullptr;
    return view ? view->image() : QImage();
  }
};

// Every slot holds a picture of its own, the centre the current banner's, however few banners.
class BannerPages : public testing::TestWithParam<int> {};

// Follows the carousel over four positions, wrapping where there are fewer banners. With two
// banners and current 0, the previous index is (0 + 2 - 1) % 2 = 1 and the next is 1 too, so both
// sides show the same picture in separate views.
TEST_P(BannerPages, EverySlotShowsAPictureOfItsOwnAndTheCentreTheCurrentBanner) {
  const int count = GetParam();
  CellFixture f;
  f.cell->bindViewModel(bannersOf(count));
  EXPECT_EQ(f.carousel()->totalPageCount(), count);
  EXPECT_EQ(f.cell->imageUrls().size(), count);

  f.turn(0);
  for (int step = 0; step < 4; ++step) {
    const int current = f.carousel()->currentPageIndex();
    EXPECT_EQ(current, step % count) << "after " << step << " periods";
    const QList<QWidget*> views = f.carousel()->contentViews();
    ASSERT_EQ(views.size(), 3);
    EXPECT_NE(views.at(0), views.at(1));
    EXPECT_NE(views.at(1), views.at(2));
    EXPECT_EQ(f.slotPicture(1), MemoryImageLoader::pictureFor(coverOf(current))) << "centre, step " << step;
    EXPECT_EQ(f.slotPicture(0), MemoryImageLoader::pictureFor(coverOf((current + count - 1) % count)));
    EXPECT_EQ(f.slotPicture(2), MemoryImageLoader::pictureFor(coverOf((current + 1) % count)));
    f.turn(1);
  }
}

// One and two banners are fewer than the three slots, so a banner has to fill more than one slot
// at once.
INSTANTIATE_TEST_SUITE_P(Counts, BannerPages, testing::Values(1, 2, 3, 5));

TEST(IndexADTableViewCell, NoBannersLeaveTheCarouselWithoutPagesAndStill) {
  CellFixture f;
  f.cell->bindViewModel(bannersOf(3));
  // Binding nothing after three banners checks that the earlier pages are taken down, not merely
  // that a new cell starts empty.
  f.cell->bindViewModel({});
  EXPECT_EQ(f.carousel()->totalPageCount(), 0);
  f.screen.advance(10000);
  EXPECT_EQ(f.carousel()->currentPageIndex(), 0);
  for (QWidget* view : f.carousel()->contentViews()) EXPECT_EQ(view, nullptr);
}

TEST(IndexADTableViewCell, ABannerWhosePictureFailsLeavesItsPageEmptyAndTheOthersShow) {
  CellFixture f;
  QList<std::shared_ptr<Banner>> banners = bannersOf(2);
  banners[0]->setCoverImageUrl(QString());
  f.cell->bindViewModel(banners);
  EXPECT_TRUE(f.slotPicture(1).isNull());
  // With two banners and page 0 current, the next slot belongs to banner 1, whose address is still
  // good.
  EXPECT_EQ(f.slotPicture(2), MemoryImageLoader::pictureFor(coverOf(1)));
}

TEST(IndexADTableViewCell, TapsReachTheOwnersBlocksWithTheBannerShown) {
  CellFixture f;
  f.cell->bindViewModel(bannersOf(3));
  f.cell->setSigninEnum(SigninEnumNotSigned);
  // Without blocks a tap does nothing.
  f.screen.tap(f.cell, QPoint(100, 100));
  f.screen.tap(f.cell->signButton(), f.cell->signButton()->rect().center());

  QList<int> tapped;
  int signTaps = 0;
  f.cell->setTapActionBlock([&](int index) { tapped << index; });
  f.cell->setSignActionBlock([&] { ++signTaps; });
  f.screen.tap(f.cell, QPoint(100, 100));
  // Two turns move from banner 0 to banner 2, so the second tap must report 2. A block that kept
  // the index from binding time would report 0 again.
  f.turn(2);
  f.screen.tap(f.cell, QPoint(100, 100));
  EXPECT_EQ(tapped, (QList<int>{0, 2}));
  EXPECT_EQ(signTaps, 0);
  f.screen.tap(f.cell->signButton(), f.cell->signButton()->rect().center());
  EXPECT_EQ(signTaps, 1);
  EXPECT_EQ(tapped.size(), 2);
}

TEST(IndexADTableViewCell, ResetRewindsToTheFirstBannerHalfASecondLater) {
  CellFixture f;
  f.cell->bindViewModel(bannersOf(4));
  f.turn(2);
  ASSERT_EQ(f.carousel()->currentPageIndex(), 2);
  f.cell->resetView();
  // Stops one millisecond short of the delay and then takes that last millisecond, which pins the
  // rewind to the exact moment.
  f.screen.advance(IndexADTableViewCell::kResetDelayMs - 1);
  EXPECT_EQ(f.carousel()->currentPageIndex(), 2);
  f.screen.advance(1);
  EXPECT_EQ(f.carousel()->currentPageIndex(), 0);
  EXPECT_EQ(f.slotPicture(1), MemoryImageLoader::pictureFor(coverOf(0)));
}

struct SigninCase {
  int value;
  bool shown;
  const char* image;  // empty: no picture
};

class SigninButton : public testing::TestWithParam<SigninCase> {};

TEST_P(SigninButton, ShowsTheStatesPictureInBothStates) {
  const SigninCase& c = GetParam();
  CellFixture f;
  Button* button = f.cell->signButton();
  // From each of the other states, so every case changes something.
  for (int from : {0, 1, 2}) {
    if (from == c.value) continue;
    f.cell->setSigninEnum(SigninEnum(from));
    f.cell->setSigninEnum(SigninEnum(c.value));
    EXPECT_EQ(f.cell->signinEnum(), c.value);
    EXPECT_EQ(button->isVisible(), c.shown) << "from " << from;
    // An empty name stands for a null picture. The same expectation is checked again with the
    // button highlighted, so a picture set for the normal state alone would fail.
    const QImage expected = *c.image ? Image::imageNamed(QString::fromLatin1(c.image)).toImage() : QImage();
    EXPECT_EQ(button->currentImage().toImage(), expected) << "from " << from;
    button->setHighlighted(true);
    EXPECT_EQ(button->currentImage().toImage(), expected) << "highlighted, from " << from;
    button->setHighlighted(false);
  }
}

INSTANTIATE_TEST_SUITE_P(States, SigninButton,
                         testing::Values(SigninCase{SigninEnumHidden, false, ""},
                                         SigninCase{SigninEnumNotSigned, true, "no_sign_n.png"},
                                         SigninCase{SigninEnumSigned, true, "already_signed_in_h.png"}));

TEST(IndexADTableViewCell, AnUnknownSigninValueIsKeptButChangesNoButton) {
  CellFixture f;
  f.cell->setSigninEnum(SigninEnumSigned);
  const QImage before = f.cell->signButton()->currentImage().toImage();
  // 7 is outside the three values the button cases cover: the getter must return it while the
  // button keeps the signed picture.
  f.cell->setSigninEnum(SigninEnum(7));
  EXPECT_EQ(f.cell->signinEnum(), 7);
  EXPECT_TRUE(f.cell->signButton()->isVisible());
  EXPECT_EQ(f.cell->signButton()->currentImage().toImage(), before);
  // Without this check the comparison above would also pass if both pictures were null.
  EXPECT_FALSE(before.isNull());
}

TEST(IndexADTableViewCell, ScreenshotWithBannersAndTheSigninButton) {
  CellFixture f;
  f.cell->bindViewModel(bannersOf(3));
  f.cell->setSigninEnum(SigninEnumNotSigned);
  const QImage picture(f.screen.saveScreenshot("banner-cell"));
  ASSERT_FALSE(picture.isNull());
  // Positions are in window points but pixelColor wants pixels. An image that reports no ratio
  // above 1 is taken as drawn at 2, so (187, 120) is read at pixel (374, 240); the 20 is the
  // cell's top edge.
  const qreal scale = picture.devicePixelRatio() > 1 ? picture.devicePixelRatio() : 2;
  // Middle of the banner: the first banner's picture fills the row.
  const QColor centre = picture.pixelColor((QPointF(187, 20 + 100) * scale).toPoint());
  EXPECT_EQ(centre, MemoryImageLoader::pictureFor(coverOf(0)).pixelColor(0, 0));
}

}  // namespace

/*
 * Drives a photo browser through a simulated screen and checks its paging, loading, zooming and
 * closing. Most tests fill a list of hand-finished photos, present the browser over a thumbnail,
 * then scroll, tap, drag or send keys and compare the pages, the image views in the window and the
 * recorded delegate calls. Animations and delays pass only when a test advances the screen, so the
 * milliseconds given there are part of each expectation. The tracked pointer to the browser turns
 * null when the browser is destroyed, which is how the tests tell that it has closed.
 */
#include "PhotoTestHelpers.h"
#include "ScriptedImageLoader.h"
#include "support/ScreenFixture/ScreenFixture.h"

#include "App/Media/NMCaptionView.h"
#include "App/Media/NMPhoto.h"
#include "App/Media/NMPhotoBrowser.h"
#include "App/Media/NMTapDetectingImageView.h"
#include "Platform/UI/Toolbar.h"
#include "App/Media/NMZoomingScrollView.h"
#include "Platform/Runtime/MainQueue.h"
#include "Platform/Runtime/NotificationCenter.h"
#include "Platform/UI/CircularProgressView.h"
#include "Platform/UI/IImageLoader.h"
#include "Platform/UI/ImageLoaderRegistry.h"
#include "Platform/UI/DeviceProfile.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/View.h"
#include "Platform/UI/ViewController.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <set>

namespace {

// A photo whose loading the test finishes by hand; it counts the loads asked of it.
struct ManualPhoto : INMPhoto {
  // The current picture stays null until a load is finished. The one to deliver waits in ready,
  // which unloading leaves alone, so the same photo can be finished again later.
  QImage image, placeholder, ready;
  QString text;
  int loads = 0;
  ManualPhoto(QImage picture, QString caption) : ready(std::move(picture)), text(std::move(caption)) {}
  QImage underlyingImage() const override { return image; }
  void loadUnderlyingImageAndNotify() override { ++loads; }
  void unloadUnderlyingImage() override { image = {}; }
  QImage placeholderImage() const override { return placeholder; }
  QString caption() const override { return text; }
  // Works without a preceding load call, so a test can complete photos that nobody asked for. A
  // failure leaves image as it was and still posts the notification, because the end of a load is
  // announced either way.
  void finishLoading(bool succeeded) {
    if (succeeded) image = ready;
    // The cast fixes which address identifies the sender: a pointer to the interface part, the
    // same form in which NMPhoto's own tests register their observer.
    NotificationCenter::defaultCenter().postNotification(NMPhoto::NMPhoto_LOADING_DID_END_NOTIFICATION,
                                                         static_cast<const INMPhoto*>(this));
  }
};

// Writes the callbacks as text in order of arrival, so one list comparison checks the indices, the
// order and that nothing was reported twice.
struct RecordingDelegate : NMPhotoBrowserDelegate {
  QStringList calls;
  void photoBrowserDidShowPhotoAtIndex(NMPhotoBrowser*, std::size_t index) override {
    calls.append(QStringLiteral("show %1").arg(index));
  }
  void photoBrowserWillDismissAtPageIndex(NMPhotoBrowser*, std::size_t index) override {
    calls.append(QStringLiteral("willDismiss %1").arg(index));
  }
  void photoBrowserDidDismissAtPageIndex(NMPhotoBrowser*, std::size_t index) override {
    calls.append(QStringLiteral("didDismiss %1").arg(index));
  }
  int count(const QString& call) const { return int(calls.count(call)); }
};

const QColor kPhotoColours[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::cyan, Qt::magenta, Qt::gray};

// An opener with a thumbnail (the sender view) over which it opens the browser.
struct ThumbnailOpener : ViewController {
  // Created in viewDidLoad as a child of the opener's view, so it is null until that view has
  // loaded. The fixture forces this by installing the opener as root controller before any test
  // opens a browser.
  ImageView* thumbnail = nullptr;
  void viewDidLoad() override {
    ViewController::viewDidLoad();
    thumbnail = new ImageView(plain({60, 80}, Qt::darkGreen), view());
    thumbnail->setContentMode(ViewContentModeScaleAspectFill);
    thumbnail->setGeometry(20, 100, 60, 80);
  }
};

struct PhotoBrowser : testing::Test {
  // Declared first and therefore destroyed last, after the delegate and the photos. Whatever the
  // screen still holds at that point must not reach back into those members.
  ScreenFixture screen;
  ThumbnailOpener* opener = new ThumbnailOpener;
  RecordingDelegate delegate;
  QList<std::shared_ptr<ManualPhoto>> photos;
  // A QPointer, because the browser is destroyed in the course of closing; a plain pointer would
  // dangle just when the tests ask whether it is gone.
  QPointer<NMPhotoBrowser> browser;

  PhotoBrowser() {
    screen.window().setRootViewController(opener);
    screen.advance(0);
  }
  ~PhotoBrowser() override {
    // A browser left open by a test may live until the screen goes, by which time the delegate
    // member has been destroyed, so the link is cut while both exist.
    if (browser) browser->setDelegate(nullptr);
    screen.window().setRootViewController(nullptr);
  }

  // Appends to the list, so tests that run several cases clear it first. The colours repeat after
  // seven photos, and index 2 is blue, for example, which lets a test recognise a picture by one
  // pixel.
  void makePhotos(int count, QSize size = {300, 400}) {
    for (int i = 0; i < count; ++i)
      photos.append(std::make_shared<ManualPhoto>(plain(size, kPhotoColours[i % 7]), QStringLiteral("photo %1").arg(i)));
  }
  // Opens the browser over the thumbnail as the openers do, and lets the zoom-in finish.
  void open(std::size_t index, bool verticalSwipe = false) {
    QList<std::shared_ptr<INMPhoto>> list(photos.begin(), photos.end());
    // The delegate, swipe setting and start index are all set before presenting, so they are in
    // force when the browser builds its first pages. The second that follows outlasts both kinds
    // of zoom-in, whose arrivals are tested at 300 and 650 ms.
    browser = new NMPhotoBrowser(list, opener->thumbnail);
    browser->setDelegate(&delegate);
    browser->setDisableVerticalSwipe(!verticalSwipe);
    browser->setInitialPageIndex(index);
    opener->presentViewController(browser, true);
    screen.advance(1000);
  }
  // The indices of the pages in the paging view, and checks that nothing else lies there.
  std::set<std::size_t> pagesInPagingView() {
    std::set<std::size_t> indices;
    QWidget* content = browser->pagingScrollView()->contentView();
    const auto pages = content->findChildren<NMZoomingScrollView*>(Qt::FindDirectChildrenOnly);
    const auto captions = content->findChildren<NMCaptionView*>(Qt::FindDirectChildrenOnly);
    // Compares the widgets really lying in the content view with the browser's own bookkeeping. A
    // page that was dropped from the set but left in the view would pass a check of visiblePages
    // alone.
    EXPECT_EQ(pages.size(), browser->visiblePages().size()) << "a page in the paging view the browser does not track";
    EXPECT_EQ(captions.size(), pages.size()) << "every photo has a caption, so every page has one bar";
    for (NMZoomingScrollView* page : pages) {
      EXPECT_TRUE(browser->visiblePages().contains(page));
      // Finds the index by the identity of the photo object, not by its look. A photo that is not
      // in the list yields photos.size(), one past the last valid index.
      std::size_t index = std::size_t(std::find_if(std::begin(photos), std::end(photos), [&](const auto& photo) {
                                        return photo.get() == page->photo().get();
                                      }) - std::begin(photos));
      EXPECT_EQ(page->geometry(), browser->frameForPageAtIndex(index));
      EXPECT_EQ(browser->pageDisplayedAtIndex(index), page);
      indices.insert(index);
    }
    return indices;
  }
  void scrollTo(qreal x) { browser->pagingScrollView()->setContentOffset(QPointF(x, 0)); }
  // Direct children only: the zoom view used for opening and closing lies straight in the window,
  // while the thumbnail sits deeper, in the opener's view. An empty list thus means that no zoom
  // is under way.
  QList<ImageView*> windowImageViews() {
    return screen.window().findChildren<ImageView*>(Qt::FindDirectChildrenOnly);
  }
};

// The paging view sticks out 10 points on either side of the window, which makes a slot 20 points
// wider than a page and leaves a gap between neighbours. With a window 375 wide, slots are 395
// wide, page 2 starts at 2 * 395 + 10 = 800 and three photos need 1185.
TEST_F(PhotoBrowser, PagesAreSpacedInSlotsOfThePagingWidth) {
  makePhotos(3);
  open(0);
  const int width = screen.window().contentHost()->width();
  EXPECT_EQ(browser->pagingScrollView()->geometry(), QRect(-10, 0, width + 20, screen.window().contentHost()->height()));
  EXPECT_EQ(browser->frameForPageAtIndex(2).x(), 2 * (width + 20) + 10);
  EXPECT_EQ(browser->frameForPageAtIndex(2).width(), width);
  EXPECT_EQ(browser->pagingScrollView()->contentSize().width(), 3 * (width + 20));
}

TEST_F(PhotoBrowser, TilesTheRangeOfTheBoundsAndKeepsAtMostTwoRecycledPages) {
  makePhotos(5);
  open(0);
  const qreal W = browser->pagingScrollView()->width();
  ASSERT_EQ(W, 395);
  // The cases run in order on one browser, so each also tests the move from the previous offset,
  // including jumps over several pages and one back. Distances are counted in slots: at offset 21
  // the bounds end at 21 + 395 = 416, which is 21 points into slot 1, starting at 395. The middle
  // is at offset + 197.5, so 197 still belongs to slot 0 and 198 to slot 1.
  struct Case {
    qreal offset;
    std::set<std::size_t> pages;
    std::size_t current;
  };
  // A page comes in once 21 points of it are inside the bounds and leaves once 20 are left; the
  // current page changes when the middle of the bounds crosses into the next slot.
  const Case cases[] = {
      {0, {0}, 0},
      {20, {0}, 0},
      {21, {0, 1}, 0},
      {197, {0, 1}, 0},
      {198, {0, 1}, 1},
      {374, {0, 1}, 1},
      {375, {1}, 1},
      {2 * W + 100, {2, 3}, 2},
      {4 * W, {4}, 4},
      {W, {1}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "offset " << c.offset);
    scrollTo(c.offset);
    EXPECT_EQ(pagesInPagingView(), c.pages);
    EXPECT_EQ(browser->currentPageIndex(), c.current);
    EXPECT_LE(browser->recycledPageCount(), NMPhotoBrowser::kMaximumRecycledPages);
  }
  // Sweeping across every photo and back: the pages in the view are always the tracked ones.
  for (qreal x = 0; x <= 4 * W; x += 13) {
    // Steps of 13 do not divide the slot width, so the sweep meets the slot borders at varying
    // distances. Two pages is the upper limit because the bounds are exactly one slot wide.
    scrollTo(x);
    EXPECT_LE(pagesInPagingView().size(), 2u);
    EXPECT_LE(browser->recycledPageCount(), NMPhotoBrowser::kMaximumRecycledPages);
  }
  // After five pages have come and gone the pool must be full, which shows that pages are really
  // kept for reuse and that the limit above was not met by keeping none.
  EXPECT_EQ(browser->recycledPageCount(), NMPhotoBrowser::kMaximumRecycledPages);
}

TEST_F(PhotoBrowser, ReloadsReplaceThePagesInsteadOfStackingNewOnesOverThem) {
  makePhotos(3);
  open(1);
  // At offset 445 the middle of the bounds is 642.5, still in slot 1 (395 to 790). Page 1 is
  // therefore current, and it is the one each reload is expected to bring back alone.
  scrollTo(browser->pagingScrollView()->width() + 50);  // two pages and their bars on screen
  ASSERT_EQ(pagesInPagingView(), (std::set<std::size_t>{1, 2}));
  // Weak pointers taken before the reload, so the test can see whether the old widgets were
  // destroyed and not merely taken out of the view.
  QList<QPointer<QWidget>> before;
  for (NMZoomingScrollView* page : browser->visiblePages()) {
    before.append(page);
    before.append(page->captionView());
  }
  for (int pass = 0; pass < 3; ++pass) {
    browser->reloadData();
    EXPECT_EQ(pagesInPagingView(), (std::set<std::size_t>{1})) << "after reload " << pass;
  }
  // Widgets released with deleteLater are destroyed only when their DeferredDelete events are
  // handled. Sending these here makes the pointers below go null without running a full event
  // loop.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  for (const QPointer<QWidget>& old : before) EXPECT_TRUE(old.isNull()) << "an old page or bar outlived the reload";
}

// Indices past the end are clamped to the last photo: with five photos, both 7 and 5 open number
// 4, whose page rests at offset 4 * 395 = 1580. The stored initial index must be clamped too,
// since closing compares the current page with it.
TEST_F(PhotoBrowser, AnIndexBeyondThePhotosOpensTheLastOne) {
  struct Case {
    int photos;
    std::size_t asked, shown;
  };
  const Case cases[] = {{5, 7, 4}, {5, 5, 4}, {5, 3, 3}, {1, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.asked << " of " << c.photos);
    photos.clear();
    makePhotos(c.photos);
    open(c.asked);
    EXPECT_EQ(browser->currentPageIndex(), c.shown);
    EXPECT_EQ(browser->initialPageIndex(), c.shown);
    EXPECT_EQ(pagesInPagingView(), (std::set<std::size_t>{c.shown}));
    EXPECT_EQ(browser->pagingScrollView()->contentOffset().x(), qreal(c.shown) * browser->pagingScrollView()->width());
    browser->doneButtonPressed();
    screen.advance(1000);
    // An assertion that stops the test, since the next case presents another browser from the same
    // opener and needs the old one gone.
    ASSERT_TRUE(browser.isNull());
  }
}

// An empty list is allowed even with a start index of 3: the index falls to 0, photoAtIndex
// returns null, and the dismissal callbacks still come, with index 0.
TEST_F(PhotoBrowser, WithoutPhotosItShowsNothingAndEscClosesIt) {
  open(3);
  EXPECT_EQ(browser->currentPageIndex(), 0u);
  EXPECT_EQ(browser->pageLabel()->text(), "0/0") << "no photo to count";
  EXPECT_TRUE(pagesInPagingView().empty());
  EXPECT_EQ(browser->photoAtIndex(0), nullptr);
  EXPECT_FALSE(delegate.calls.join(" ").contains("show")) << "no photo was viewed";
  // The key goes to the window, not to the browser, so this also checks that the presented browser
  // receives the window's keys.
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(&screen.window(), &escape);
  screen.advance(1000);
  EXPECT_TRUE(browser.isNull());
  EXPECT_EQ(delegate.calls, (QStringList{"willDismiss 0", "didDismiss 0"}));
  EXPECT_TRUE(opener->thumbnail->isVisible());
}

TEST_F(PhotoBrowser, ArrowKeysPageAndTheDelegateHearsEachNewPageOnce) {
  makePhotos(3);
  open(0);
  // Opening has already reported page 0; clearing the list leaves only what the keys cause.
  delegate.calls.clear();
  QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
  QApplication::sendEvent(&screen.window(), &right);
  screen.advance(1000);
  EXPECT_EQ(browser->currentPageIndex(), 1u);
  EXPECT_EQ(delegate.count("show 1"), 1);
  QKeyEvent left(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
  QApplication::sendEvent(&screen.window(), &left);
  screen.advance(1000);
  QApplication::sendEvent(&screen.window(), &left);  // nothing before the first photo
  screen.advance(1000);
  EXPECT_EQ(browser->currentPageIndex(), 0u);
  EXPECT_EQ(delegate.calls, (QStringList{"show 1", "show 0"}));
}

// Loading goes in two stages: the visible page asks for its photo, and only a successful end makes
// the browser ask for the photos directly before and after it. Photos two places away stay
// untouched.
TEST_F(PhotoBrowser, LoadsTheShownPhotoThenItsNeighboursOnly) {
  makePhotos(5);
  open(2);
  EXPECT_EQ(photos[2]->loads, 1) << "the page on screen asks for its picture";
  for (int i : {0, 1, 3, 4}) EXPECT_EQ(photos[i]->loads, 0) << i;

  photos[2]->finishLoading(true);
  NMZoomingScrollView* page = browser->pageDisplayedAtIndex(2);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->photoImageView()->image().pixelColor(0, 0), kPhotoColours[2]) << "the page shows the picture";
  EXPECT_FALSE(page->progressView()) << "the picture came: no ring";
  EXPECT_EQ(photos[1]->loads, 1);
  EXPECT_EQ(photos[3]->loads, 1);
  EXPECT_EQ(photos[0]->loads, 0);
  EXPECT_EQ(photos[4]->loads, 0);

  // A failed load: the ring goes and no neighbour is asked for.
  photos[3]->finishLoading(false);  // no page shows photo 3: nothing happens
  // Photo 3 was loaded ahead but has no picture yet, so its page starts with a ring. That ring
  // gives the failure below something to remove.
  scrollTo(3 * browser->pagingScrollView()->width());
  NMZoomingScrollView* next = browser->pageDisplayedAtIndex(3);
  ASSERT_NE(next, nullptr);
  ASSERT_TRUE(next->progressView());
  photos[3]->finishLoading(false);
  EXPECT_FALSE(next->progressView());
  EXPECT_EQ(photos[4]->loads, 0);
}

// A photo held inside another object, not shared on its own: it cannot hand itself to a loader.
struct PhotoInsideAnAlbum {
  NMPhoto photo{QUrl(QStringLiteral("http://127.0.0.1:1/inside.jpg"))};
};

TEST_F(PhotoBrowser, APhotoThatCannotLoadLosesItsRingAndShowsItsPlaceholderOrNothing) {
  QTemporaryDir folder;
  const QString unreadable = folder.filePath(QStringLiteral("missing.jpg"));
  struct Case {
    const char* name;
    std::function<std::shared_ptr<NMPhoto>()> make;
    bool placeholder;
  };
  const Case cases[] = {
      {"no source", [] { return std::make_shared<NMPhoto>(); }, false},
      {"a null picture", [] { return NMPhoto::photoWithImage(QImage()); }, true},
      {"an address without a loader",
       [] {
         // The aliasing constructor of shared_ptr points at the member while keeping the whole
         // album alive. It does not register the pointer with the member itself, so
         // shared_from_this on such a photo would find no owner.
         auto album = std::make_shared<PhotoInsideAnAlbum>();
         return std::shared_ptr<NMPhoto>(album, &album->photo);
       },
       true},
      {"an unreadable file", [&] { return NMPhoto::photoWithFilePath(unreadable); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::shared_ptr<NMPhoto> photo = c.make();
    // Two of the cases get a 40 x 30 placeholder, a size that cannot be confused with another
    // picture here. The other two check that the image view is hidden when there is nothing to
    // show.
    if (c.placeholder) photo->setPlaceholderImage(plain({40, 30}, Qt::darkCyan));
    browser = new NMPhotoBrowser(QList<std::shared_ptr<NMPhoto>>{photo}, opener->thumbnail);
    opener->presentViewController(browser, true);
    screen.advance(1000);
    // The unreadable file fails on a background queue and is announced later from the main one.
    // Looking at the page before that work has run would still find the ring.
    settle();
    screen.advance(0);
    NMZoomingScrollView* page = browser->pageDisplayedAtIndex(0);
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->progressView()) << "the load ended: no ring";
    EXPECT_TRUE(photo->underlyingImage().isNull());
    if (c.placeholder) {
      EXPECT_FALSE(page->photoImageView()->isHidden());
      EXPECT_EQ(page->photoImageView()->image().size(), QSize(40, 30));
    } else {
      EXPECT_TRUE(page->photoImageView()->isHidden());
    }
    browser->doneButtonPressed();
    screen.advance(1000);
    ASSERT_TRUE(browser.isNull());
  }
}

TEST_F(PhotoBrowser, ADownloadAdvancesTheRingOfItsPageThenShowsThePictureAndLoadsTheNeighbours) {
  auto loader = std::make_shared<ScriptedImageLoader>();
  // The registry is shared by the whole process, so the test puts back null at the end; otherwise
  // later tests would find this loader.
  ImageLoaderRegistry::setDefault(loader);
  QList<std::shared_ptr<NMPhoto>> remote;
  for (int i = 0; i < 4; ++i) remote.append(NMPhoto::photoWithURL(QUrl(QStringLiteral("http://127.0.0.1:1/p%1.jpg").arg(i))));
  browser = new NMPhotoBrowser(remote, opener->thumbnail);
  browser->setInitialPageIndex(1);
  opener->presentViewController(browser, true);
  screen.advance(1000);
  EXPECT_EQ(loader->urls(), QStringList{"p1.jpg"}) << "only the photo on screen loads";
  NMZoomingScrollView* page = browser->pageDisplayedAtIndex(1);
  ASSERT_TRUE(page && page->progressView());

  // A report passes through the main queue first and then moves the ring, hence a drain followed
  // by screen time. 60 of 100 must end at 0.6.
  loader->loads[0].progress(60, 100);
  MainQueue::drain();
  screen.advance(1000);
  EXPECT_NEAR(page->progressView()->progress(), 0.6, 1e-9);

  loader->loads[0].completion(plain({200, 100}, Qt::blue), ImageLoadError());
  MainQueue::drain();
  screen.advance(0);
  EXPECT_FALSE(page->progressView());
  EXPECT_EQ(page->photoImageView()->image().size(), QSize(200, 100));
  // The order matters as well: once photo 1 has arrived, the one before it is requested ahead of
  // the one after it.
  EXPECT_EQ(loader->urls(), (QStringList{"p1.jpg", "p0.jpg", "p2.jpg"}));
  browser->doneButtonPressed();
  screen.advance(1000);
  ImageLoaderRegistry::setDefault(nullptr);
}

TEST_F(PhotoBrowser, ControlsFadeAfterFiveSecondsAndNewPagesComeWithoutThem) {
  makePhotos(3);
  open(0);
  NMZoomingScrollView* page = browser->pageDisplayedAtIndex(0);
  ASSERT_TRUE(page && page->captionView());
  EXPECT_EQ(View::alpha(page->captionView()), 1);
  EXPECT_EQ(View::alpha(browser->toolbar()), 1);
  // open has already used one second, so this reaches 4900 ms, just short of the five-second
  // delay. The next 300 ms lead to 5200 ms, by which time the fade must be complete.
  screen.advance(3900);  // 4.9 s since the browser appeared
  EXPECT_EQ(View::alpha(page->captionView()), 1);
  screen.advance(300);
  EXPECT_TRUE(browser->areControlsHidden());
  EXPECT_EQ(View::alpha(page->captionView()), 0);
  EXPECT_EQ(View::alpha(browser->toolbar()), 0);
  EXPECT_FALSE(browser->isControlHidingPending());

  // Paging must not bring the controls back: the caption of a page created now has to take over
  // the hidden state.
  scrollTo(browser->pagingScrollView()->width());
  NMZoomingScrollView* second = browser->pageDisplayedAtIndex(1);
  ASSERT_TRUE(second && second->captionView());
  EXPECT_EQ(View::alpha(second->captionView()), 0);

  // Caption bars sit on the toolbar, as tall as their text asks.
  auto* bar = qobject_cast<NMCaptionView*>(second->captionView());
  const QRect frame = browser->frameForPageAtIndex(1);
  // The bar's height depends on its text at the page's width, so the expected frame is computed
  // from the bar's own answer and not from a fixed number.
  const int height = bar->sizeThatFits(QSize(frame.width(), 0)).height();
  EXPECT_EQ(bar->geometry(), QRect(frame.x(), frame.height() - height - NMPhotoBrowser::kToolbarHeight, frame.width(), height));
}

TEST_F(PhotoBrowser, ZoomsInFromTheSenderViewToTheFittedFrame) {
  makePhotos(1);
  // The two cases differ in the source of the zoomed picture and in the kind of animation. A scale
  // image is used with its own 30 x 40 pixels, while the snapshot of the 60 x 80 thumbnail comes
  // out at 120 x 160.
  struct Case {
    const char* name;
    QImage scaleImage;
    bool spring;
    qint64 arrivalMs;  // when the zoom view has reached the fitted frame
    QSize zoomPixels;
  };
  const Case cases[] = {
      // Without a scale image the thumbnail (60 x 80) is photographed at twice its size.
      {"snapshot, plain", QImage(), false, 300, {120, 160}},
      {"scale image, spring", plain({30, 40}, Qt::darkGreen), true, 650, {30, 40}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QList<std::shared_ptr<INMPhoto>> list(photos.begin(), photos.end());
    browser = new NMPhotoBrowser(list, opener->thumbnail);
    browser->setScaleImage(c.scaleImage);
    browser->setUsePopAnimation(c.spring);
    opener->presentViewController(browser, true);
    // Advancing by zero starts the presentation without letting the animation move, so the first
    // frame can be examined: the zoom view covers the hidden thumbnail and the pages are still
    // transparent.
    screen.advance(0);
    const QList<ImageView*> zooming = windowImageViews();
    ASSERT_EQ(zooming.size(), 1);
    ImageView* zoom = zooming.first();
    EXPECT_EQ(zoom->geometry(), QRect(20, 100, 60, 80)) << "it starts on the thumbnail";
    EXPECT_FALSE(opener->thumbnail->isVisible());
    EXPECT_EQ(View::alpha(browser->pagingScrollView()), 0);
    EXPECT_EQ(zoom->image().size(), c.zoomPixels);
    // The last pixel at the bottom right shows that the snapshot covers its doubled size; a
    // thumbnail painted at single size would leave that corner empty.
    const QImage picture = zoom->image();
    EXPECT_EQ(picture.pixelColor(picture.width() - 1, picture.height() - 1), QColor(Qt::darkGreen)) << "filled to the corner";

    // On arrival the pages become opaque while the zoom view still lies over them. It is removed a
    // little later, so there is no moment without a picture.
    screen.advance(c.arrivalMs);
    ASSERT_EQ(windowImageViews().size(), 1);
    const QRectF fitted = browser->animationFrameForImage(zoom->image(), true, nullptr);
    EXPECT_EQ(zoom->geometry(), fitted.toRect());
    EXPECT_EQ(View::alpha(browser->pagingScrollView()), 1);
    screen.advance(400);
    EXPECT_TRUE(windowImageViews().isEmpty()) << "the zoom view leaves 0.3 s after it arrived";
    EXPECT_FALSE(opener->thumbnail->isVisible()) << "hidden while the browser is up";
    browser->doneButtonPressed();
    screen.advance(1000);
    EXPECT_TRUE(opener->thumbnail->isVisible());
  }
}

TEST(NMPhotoBrowserGeometry, FitsAPictureToTheWindowCentredOnWholePoints) {
  // The profile has to be in place before the screen fixture is built, because the expected frames
  // rest on a window of 320 x 568.
  ScopedDeviceProfile small(DeviceProfile::small());
  ScreenFixture phone;  // 320 x 568
  NMPhotoBrowser fitting;
  struct Case {
    QSize picture;
    bool presenting;
    int pageY;
    QRectF frame;
  };
  // A picture is scaled to the window's width unless that makes it too tall: 100 x 400 would
  // become 1280 high, so it is fitted to 568 and is 142 wide, at x = (320 - 142) / 2 = 89. When
  // closing, the page's vertical position is added to the centred one: 71 + 41 = 112 and 71 - 41 =
  // 30.
  const Case cases[] = {
      {{300, 400}, true, 0, {0, 71, 320, 320 / 0.75f}},  // 3:4: 426.67 high, y = round(70.67)
      {{400, 300}, true, 0, {0, 164, 320, 240}},
      {{100, 400}, true, 0, {89, 0, 142, 568}},  // taller than the window: fitted to its height
      {{300, 400}, false, 41, {0, 112, 320, 320 / 0.75f}},  // closing from a page dragged 41 down
      {{300, 400}, false, -41, {0, 30, 320, 320 / 0.75f}},
  };
  QWidget page;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.picture.width() << "x" << c.picture.height() << " y " << c.pageY);
    page.setGeometry(0, c.pageY, 320, 568);
    const QRectF frame = fitting.animationFrameForImage(plain(c.picture, Qt::white), c.presenting, &page);
    EXPECT_FLOAT_EQ(frame.x(), c.frame.x());
    EXPECT_FLOAT_EQ(frame.y(), c.frame.y());
    EXPECT_FLOAT_EQ(frame.width(), c.frame.width());
    EXPECT_FLOAT_EQ(frame.height(), c.frame.height());
  }
  // A null picture has no proportions to fit, so the answer is a null rectangle.
  EXPECT_TRUE(fitting.animationFrameForImage(QImage(), true, nullptr).isNull());
}

// Zooming back makes sense only where the thumbnail shows the same photo, so the browser shrinks
// into it from page 2, on which it was opened, and closes without a zoom view from page 1. In both
// cases the callbacks carry the page on screen, not the initial one.
TEST_F(PhotoBrowser, ASingleTapClosesByZoomingBackOnlyFromTheInitialPage) {
  struct Case {
    std::size_t pageTo;
    bool zoomsBack;
  };
  for (const Case& c : {Case{2, true}, Case{1, false}}) {
    SCOPED_TRACE(testing::Message() << "tap on page " << c.pageTo);
    photos.clear();
    delegate.calls.clear();
    makePhotos(4);
    open(2);
    for (const auto& photo : photos) photo->finishLoading(true);
    scrollTo(qreal(c.pageTo) * browser->pagingScrollView()->width());
    NMZoomingScrollView* page = browser->pageDisplayedAtIndex(c.pageTo);
    ASSERT_NE(page, nullptr);
    delegate.calls.clear();
    screen.tap(page, QPoint(100, 200));
    // A single tap is held back until no second tap can follow. One millisecond past that delay
    // the closing has begun, but its zoom view is still in the window.
    screen.advance(NMZoomingScrollView::kSingleTapDelay * 1000 + 1);
    const bool zooming = !windowImageViews().isEmpty();
    EXPECT_EQ(zooming, c.zoomsBack);
    if (zooming) {
      screen.advance(300);
      EXPECT_EQ(windowImageViews().isEmpty(), true);
    }
    screen.advance(1000);
    EXPECT_TRUE(browser.isNull());
    EXPECT_TRUE(opener->thumbnail->isVisible());
    const QString index = QString::number(c.pageTo);
    EXPECT_EQ(delegate.calls, (QStringList{"willDismiss " + index, "didDismiss " + index}));
  }
}

TEST_F(PhotoBrowser, ADoubleTapWithinTheSingleTapDelayKeepsTheBrowserOpen) {
  makePhotos(1);
  open(0);
  photos[0]->finishLoading(true);
  NMZoomingScrollView* page = browser->pageDisplayedAtIndex(0);
  screen.tap(page, QPoint(150, 280));
  // The second tap comes 100 ms after the first, inside the waiting time, so the pending single
  // tap must be dropped. The full second afterwards would reveal it if it still fired.
  screen.advance(100);
  screen.tap(page, QPoint(150, 280));
  screen.advance(1000);
  ASSERT_FALSE(browser.isNull());
  EXPECT_EQ(page->zoomScale(), page->maximumZoomScale()) << "the double tap zoomed in";
  EXPECT_FALSE(delegate.calls.join(" ").contains("Dismiss"));
}

TEST_F(PhotoBrowser, DraggingThePhotoFarEnoughClosesItElseItSpringsBack) {
  struct Case {
    const char* name;
    std::size_t page;  // opened on 1; page 2 is reached by paging
    int drag;          // points, down when positive
    bool closes;
    bool zoomsBack;
    int flownCentreSign;  // where a page flying out heads: 1 down, -1 up, 0 no fly-out
  };
  // The limit lies at 40 points in either direction: 39 springs back and 41 closes. On the page
  // the browser was opened with, closing zooms into the thumbnail; on another page, that page
  // flies out the way it was dragged.
  const Case cases[] = {
      {"41 down on the initial page", 1, 41, true, true, 0},
      {"39 down", 1, 39, false, false, 0},
      {"39 up", 1, -39, false, false, 0},
      {"41 up on another page", 2, -41, true, false, -1},
      {"41 down on another page", 2, 41, true, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    photos.clear();
    delegate.calls.clear();
    makePhotos(3);
    open(1, true);
    for (const auto& photo : photos) photo->finishLoading(true);
    scrollTo(qreal(c.page) * browser->pagingScrollView()->width());
    NMZoomingScrollView* page = browser->pageDisplayedAtIndex(c.page);
    ASSERT_NE(page, nullptr);
    const QRect rest = page->geometry();
    const QPoint from(180, 300);
    // The false at the end leaves the finger down, so the position and the background can be
    // checked in mid-drag before the separate release.
    screen.drag(browser->view(), from, from + QPoint(0, c.drag), 10, 16, false);
    EXPECT_EQ(page->y(), c.drag) << "the page follows the finger";
    // The background fades with the distance dragged relative to the view's height of 667: 41
    // points give 1 - 41 / 667, about 0.94, whichever the direction.
    EXPECT_NEAR(View::backgroundColor(browser->view()).alphaF(), 1 - std::abs(c.drag) / 667.0, 0.01);
    screen.release(browser->view(), from + QPoint(0, c.drag));
    screen.advance(0);
    EXPECT_EQ(!windowImageViews().isEmpty(), c.zoomsBack);
    if (c.flownCentreSign != 0) {
      // Looked at after 340 ms, while the page still exists; once the browser has closed, the
      // pointer to it must not be used.
      screen.advance(340);
      EXPECT_EQ(page->y() > rest.y() + 600 ? 1 : page->y() < rest.y() - 300 ? -1 : 0, c.flownCentreSign)
          << "the page flies out";
    }
    screen.advance(1500);
    EXPECT_EQ(browser.isNull(), c.closes);
    if (c.closes) {
      EXPECT_TRUE(opener->thumbnail->isVisible());
      EXPECT_EQ(delegate.count(QStringLiteral("willDismiss %1").arg(c.page)), 1);
    } else {
      EXPECT_EQ(page->geometry(), rest) << "snapped back";
      EXPECT_EQ(View::backgroundColor(browser->view()).alphaF(), 1);
      browser->doneButtonPressed();
      screen.advance(1000);
    }
  }
}

TEST_F(PhotoBrowser, HalfAPageHeightOfDragHalvesTheBackground) {
  makePhotos(1);
  open(0, true);
  // Integer division gives 333 of 667 points, hence an opacity of about 0.5007, well within the
  // tolerance.
  const int half = browser->view()->height() / 2;
  screen.drag(browser->view(), QPoint(180, 100), QPoint(180, 100 + half), 10, 16, false);
  EXPECT_NEAR(View::backgroundColor(browser->view()).alphaF(), 0.5, 0.01);
  screen.release(browser->view(), QPoint(180, 100 + half));
  screen.advance(2000);
  EXPECT_TRUE(browser.isNull());
}

TEST_F(PhotoBrowser, WithVerticalSwipeOffADragMovesNothingAndIsNoTap) {
  makePhotos(1);
  open(0, false);
  photos[0]->finishLoading(true);
  NMZoomingScrollView* page = browser->pageDisplayedAtIndex(0);
  const QRect rest = page->geometry();
  // The picture (300 x 400) is fitted between y 83 and 583: one drag on it, one on the black beside it.
  for (const QPoint from : {QPoint(180, 200), QPoint(180, 20)}) {
    SCOPED_TRACE(testing::Message() << "from y " << from.y());
    // The second start point, y 20, lies above the picture, so the touch begins on another view
    // than the first one does. Neither may move the page, dim the background or count as a closing
    // tap on release.
    screen.drag(browser->view(), from, from + QPoint(0, 150), 10, 16, false);
    EXPECT_EQ(page->geometry(), rest);
    EXPECT_EQ(View::backgroundColor(browser->view()).alphaF(), 1);
    screen.release(browser->view(), from + QPoint(0, 150));
    screen.advance(1000);
    ASSERT_FALSE(browser.isNull()) << "a drag is no tap: the browser stays";
  }
}

TEST_F(PhotoBrowser, AMemoryWarningReleasesPicturesAndRecycledPages) {
  makePhotos(3);
  open(0);
  for (const auto& photo : photos) photo->finishLoading(true);
  // Jumping two slots takes page 0 out of view and puts it in the pool, so the warning has a
  // recycled page to release.
  scrollTo(2 * browser->pagingScrollView()->width());
  ASSERT_GT(browser->recycledPageCount(), 0);
  ViewController::broadcastMemoryWarning();
  EXPECT_EQ(browser->recycledPageCount(), 0);
  // The photo still on screen is included: the warning unloads its picture as well.
  for (const auto& photo : photos) EXPECT_TRUE(photo->underlyingImage().isNull());
}

}  // namespace

// The photo browser opened the way the app's screens open it: from a thumbnail of a screen whose
// pictures come from the sample server, with a temporary image view over the thumbnail as the view
// the photo zooms out of and back into.

#include "App/Media/NMPhoto.h"
#include "App/Media/NMPhotoBrowser.h"
#include "App/Media/NMZoomingScrollView.h"
#include "Platform/UI/ImageLoaderRegistry.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/RemoteImageLoader.h"
#include "Platform/UI/TapGestureRecognizer.h"
#include "Platform/UI/View.h"
#include "Platform/UI/ViewController.h"
#include "support/SampleServerFixture/SampleServerFixture.h"
#include "support/ScreenFixture/ScreenFixture.h"

#include <gtest/gtest.h>

#include <QNetworkAccessManager>
#include <QTemporaryDir>

namespace {

// A screen with a row of thumbnails; a tap on one opens the browser on it.
class ThumbnailScreen : public ViewController, public NMPhotoBrowserDelegate {
 public:
  // To be filled before the view loads: viewDidLoad makes one thumbnail per address, and later
  // additions would have no thumbnail for openPhotoBrowser to read.
  QList<QUrl> addresses;
  QList<ImageView*> thumbnails;
  QPointer<NMPhotoBrowser> browser;
  // Belongs to the view it is placed in, but is deleted early when the browser is about to close;
  // the guarded pointer then turns null.
  QPointer<ImageView> temporarySender;
  // Read when the browser is built, so a test has to set it before tapping a thumbnail.
  bool verticalSwipe = false;

  void viewDidLoad() override {
    ViewController::viewDidLoad();
    for (int i = 0; i < addresses.size(); ++i) {
      auto* thumbnail = new ImageView(view());
      // Thumbnails are 80 wide with gaps of 10: their left edges are at 15, 105 and 195.
      thumbnail->setGeometry(15 + i * 90, 120, 80, 80);
      thumbnail->setContentMode(ViewContentModeScaleAspectFill);
      thumbnail->setImageWithURL(addresses[i]);
      auto* tap = new TapGestureRecognizer(thumbnail);
      // The index is captured by value because the tap comes long after the loop has ended.
      tap->addTarget([this, i](GestureRecognizer*) { openPhotoBrowser(i); });
      tap->attachTo(thumbnail);
      thumbnails.append(thumbnail);
    }
  }

  void openPhotoBrowser(int index) {
    QList<std::shared_ptr<NMPhoto>> photos;
    for (int i = 0; i < addresses.size(); ++i) {
      auto photo = NMPhoto::photoWithURL(addresses[i]);
      // Uses whatever picture the thumbnail has at the moment of the tap, which is why the tests
      // wait for the thumbnails to load first.
      photo->setPlaceholderImage(thumbnails[i]->image());
      photo->setImageSize(QStringLiteral("6400"));
      photo->setCaption(QStringLiteral("穆星遥 第%1张 舞台照片，澜星们的应援灯海").arg(i + 1));
      photos.append(photo);
    }
    ImageView* thumbnail = thumbnails[index];
    // A copy with the same picture, mode and frame goes over the thumbnail, and the browser gets
    // the copy. What the browser hides while zooming is then the copy, and the real thumbnail
    // stays as it is.
    temporarySender = new ImageView(thumbnail->image(), view());
    temporarySender->setContentMode(thumbnail->contentMode());
    temporarySender->setGeometry(thumbnail->geometry());
    // Qt leaves a child hidden when it is added to a parent that is already visible, so it has to
    // be shown explicitly.
    temporarySender->show();

    browser = new NMPhotoBrowser(photos, temporarySender);
    browser->setDelegate(this);
    browser->setDisplayActionButton(false);
    browser->setDisplayArrowButton(false);
    browser->setDisplayCounterLabel(false);
    browser->setDisplayDoneButton(false);
    browser->setUsePopAnimation(false);
    browser->setForceHideStatusBar(true);
    browser->setDisableVerticalSwipe(!verticalSwipe);
    browser->setPhotoBrowerType(PhotoBrowerTypeEnumFooterOnly);
    browser->setScaleImage(thumbnail->image());
    browser->setInitialPageIndex(std::size_t(index));
    presentViewController(browser, true);
  }

  // Runs before the browser is gone. Deleting through the guarded pointer leaves it null, and
  // deleting null does nothing, so the screen can open a browser again.
  void photoBrowserWillDismissAtPageIndex(NMPhotoBrowser*, std::size_t) override { delete temporarySender.data(); }
};

class PhotoBrowserFlow : public SampleServerFixture {
 protected:
  void SetUp() override {
    SampleServerFixture::SetUp();
    // Installed before a test shows a screen, as the thumbnails ask for their pictures while the
    // view loads. The loader is given the address of pictures_, a member of this fixture.
    ImageLoaderRegistry::setDefault(std::make_shared<RemoteImageLoader>(&pictures_, pictureFolder_.path()));
  }
  void TearDown() override {
    // The default loader is taken away while pictures_ and the folder still exist; they are
    // destroyed after TearDown, and a loader left in place could outlive them.
    ImageLoaderRegistry::setDefault(nullptr);
    SampleServerFixture::TearDown();
  }

  ThumbnailScreen* showThumbnails(ScreenFixture& screen) {
    auto* thumbnails = new ThumbnailScreen;
    for (int i = 1; i <= 3; ++i) thumbnails->addresses.append(QUrl(urlFor(QStringLiteral("files/images/photo%1.png").arg(i))));
    screen.window().setRootViewController(thumbnails);
    screen.advance(0);
    // all_of is true for an empty list, so the view must have loaded in the advance above for this
    // wait to mean anything. Advancing by 0 in each round lets arrived pictures be handled without
    // moving time on.
    EXPECT_TRUE(waitUntil([&] {
      screen.advance(0);
      return std::all_of(thumbnails->thumbnails.begin(), thumbnails->thumbnails.end(),
                         [](ImageView* view) { return !view->image().isNull(); });
    }));
    return thumbnails;
  }
  // The page is tested for null first, as none may be displayed at that index yet. A picture alone
  // is not enough: the progress view has to be gone as well.
  bool waitForPicture(ScreenFixture& screen, NMPhotoBrowser* browser, std::size_t index) {
    return waitUntil([&] {
      screen.advance(0);
      NMZoomingScrollView* page = browser->pageDisplayedAtIndex(index);
      return page && page->photo() && !page->photo()->underlyingImage().isNull() && !page->progressView();
    });
  }
  // Points are in screen units and are scaled by the image's pixel ratio to reach the pixel.
  QColor pixelAt(const QImage& shot, QPoint point) { return shot.pixelColor(point * shot.devicePixelRatio()); }

  QNetworkAccessManager pictures_;
  QTemporaryDir pictureFolder_;
};

TEST_F(PhotoBrowserFlow, OpensFromAThumbnailPagesTwiceZoomsAndClosesByTap) {
  ScreenFixture screen;
  ThumbnailScreen* thumbnails = showThumbnails(screen);
  screen.tap(thumbnails->thumbnails[0], QPoint(40, 40));
  ASSERT_TRUE(thumbnails->browser);
  NMPhotoBrowser* browser = thumbnails->browser;
  // Checked before time is advanced: the sender view is hidden as soon as the browser is
  // presented.
  EXPECT_FALSE(thumbnails->temporarySender->isVisible()) << "the photo zooms out of the thumbnail";
  screen.advance(1000);
  ASSERT_TRUE(waitForPicture(screen, browser, 0));
  EXPECT_TRUE(screen.window().isStatusBarHidden());

  // A fitted page with its caption bar.
  NMZoomingScrollView* first = browser->pageDisplayedAtIndex(0);
  ASSERT_TRUE(first->captionView());
  EXPECT_EQ(View::alpha(first->captionView()), 1);
  const QImage fitted = QImage(screen.saveScreenshot("photo-browser-fitted-caption"));
  EXPECT_NE(pixelAt(fitted, QPoint(5, 40)), QColor(Qt::white)) << "the browser's black covers the thumbnails";

  // Page twice with the finger.
  for (std::size_t expected : {1u, 2u}) {
    // A drag of 260 points to the left, well over half of the 375-point page, moves on by one
    // page; the 1000 ms let it settle.
    screen.drag(browser->pagingScrollView(), QPoint(320, 300), QPoint(60, 300), 10, 16);
    screen.advance(1000);
    EXPECT_EQ(browser->currentPageIndex(), expected);
    ASSERT_TRUE(waitForPicture(screen, browser, expected));
  }
  EXPECT_EQ(browser->pagingScrollView()->contentOffset().x(), 2 * browser->pagingScrollView()->width());

  // Zoom in by double tap, then bring the controls back for a look at the bar over a zoomed photo.
  NMZoomingScrollView* third = browser->pageDisplayedAtIndex(2);
  // Two taps 50 ms apart count as one double tap, which must zoom right up to the maximum scale.
  screen.tap(third, QPoint(187, 330));
  screen.advance(50);
  screen.tap(third, QPoint(187, 330));
  screen.advance(1000);
  EXPECT_EQ(third->zoomScale(), third->maximumZoomScale());
  EXPECT_GT(third->contentSize().width(), third->width());
  browser->setControlsHidden(false, false, true);
  const QImage zoomed = QImage(screen.saveScreenshot("photo-browser-zoomed-caption"));
  QWidget* captionBar = third->captionView();
  // Mapped to window coordinates, since the screenshot shows the whole window. QRect::bottom() is
  // top + height - 1, hence the + 1 when it is compared with the toolbar's upper edge.
  const QRect bar(captionBar->mapTo(&screen.window(), QPoint(0, 0)), captionBar->size());
  EXPECT_EQ(bar.left(), 0);
  EXPECT_EQ(bar.bottom() + 1, screen.window().height() - NMPhotoBrowser::kToolbarHeight);
  // Both samples are 3 points from the left edge: one just inside the bar's lower edge, the other
  // 150 points above the bar on the bare photo.
  EXPECT_LT(pixelAt(zoomed, QPoint(bar.left() + 3, bar.bottom() - 2)).lightness(),
            pixelAt(zoomed, QPoint(bar.left() + 3, bar.top() - 150)).lightness())
      << "the veil darkens the photo behind the bar";

  // A single tap away from the page it opened on: the browser fades out, the thumbnail stays.
  screen.tap(third, QPoint(187, 330));
  screen.advance(1000);
  EXPECT_TRUE(thumbnails->browser.isNull());
  EXPECT_TRUE(thumbnails->temporarySender.isNull()) << "the opener took its sender view away";
  EXPECT_FALSE(screen.window().isStatusBarHidden());
  // This fixture does not detach the root controller itself, so the test does it while the local
  // screen still exists.
  screen.window().setRootViewController(nullptr);
}

TEST_F(PhotoBrowserFlow, ClosesByDraggingThePhotoBackIntoItsThumbnail) {
  ScreenFixture screen;
  ThumbnailScreen* thumbnails = showThumbnails(screen);
  thumbnails->verticalSwipe = true;
  screen.tap(thumbnails->thumbnails[1], QPoint(40, 40));
  screen.advance(1000);
  NMPhotoBrowser* browser = thumbnails->browser;
  ASSERT_TRUE(browser);
  ASSERT_TRUE(waitForPicture(screen, browser, 1));
  QPointer<ImageView> sender = thumbnails->temporarySender;

  // A downward drag of 120 points on the browser's view closes it, because verticalSwipe was set
  // before the tap.
  screen.drag(browser->view(), QPoint(187, 300), QPoint(187, 420), 10, 16);
  screen.advance(0);
  // Direct children of the window only: the thumbnails are ImageViews too, but sit inside the
  // screen's view, so the one match is the picture in flight.
  const QList<ImageView*> zooming = screen.window().findChildren<ImageView*>(Qt::FindDirectChildrenOnly);
  ASSERT_EQ(zooming.size(), 1) << "the photo zooms back";
  // Stops 20 ms before the end of the animation, when the picture is nearly home but not yet
  // removed. Its centre must then be within 20 points of the thumbnail's centre.
  screen.advance(NMPhotoBrowser::kDefaultAnimationDuration * 1000 - 20);
  const QRect thumbnail(thumbnails->thumbnails[1]->mapTo(&screen.window(), QPoint(0, 0)), QSize(80, 80));
  EXPECT_LT(QLineF(zooming.first()->geometry().center(), thumbnail.center()).length(), 20)
      << "towards the thumbnail it came from";
  screen.advance(1000);
  EXPECT_TRUE(thumbnails->browser.isNull());
  EXPECT_TRUE(screen.window().findChildren<ImageView*>(Qt::FindDirectChildrenOnly).isEmpty());
  screen.window().setRootViewController(nullptr);
}

}  // namespace

/*
 * Drives the photo browser's controls, mostly by simulated taps, and checks what they change on
 * screen and report to the delegate. A test fills a list of hand-loaded photos, presents the
 * browser from a root controller that logs delegate calls, and moves time on through the screen
 * fixture. That controller drops deleted photos from its own list, so comparing it by pointer with
 * the browser's list shows whether the two stay in step. A guarded pointer to the browser turning
 * null is the sign that it has closed, and loops wait for that before they present the next one.
 */
#include "PhotoTestHelpers.h"
#include "support/ScreenFixture/ScreenFixture.h"

#include "App/Media/NMPhoto.h"
#include "App/Media/NMPhotoBrowser.h"
#include "App/Media/NMTapDetectingImageView.h"
#include "App/Media/NMZoomingScrollView.h"
#include "Platform/Runtime/NotificationCenter.h"
#include "Platform/UI/ActionSheet.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Toolbar.h"
#include "Platform/UI/View.h"
#include "Platform/UI/ViewController.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

// A photo whose loading the test finishes by hand, with a file size for the size label.
struct SizedPhoto : INMPhoto {
  // image is what the browser sees and starts out null; ready keeps the picture aside until
  // finishLoading hands it over, and survives an unload, so a load can be finished again.
  QImage image, ready;
  QString size;
  SizedPhoto(QImage picture, QString bytes) : ready(std::move(picture)), size(std::move(bytes)) {}
  QImage underlyingImage() const override { return image; }
  // Starting a load does nothing, so a photo stays without a picture for as long as a test needs
  // it to.
  void loadUnderlyingImageAndNotify() override {}
  void unloadUnderlyingImage() override { image = {}; }
  QString imageSize() const override { return size; }
  // The picture is set before the notification goes out, so an observer that reads
  // underlyingImage() while being notified already gets it. The cast makes the posted object the
  // INMPhoto address, the same pointer type the tests compare photos by.
  void finishLoading() {
    image = ready;
    NotificationCenter::defaultCenter().postNotification(NMPhoto::NMPhoto_LOADING_DID_END_NOTIFICATION,
                                                         static_cast<const INMPhoto*>(this));
  }
};

// An opener that keeps its own list of photos, as the composers do, and removes from it what the
// browser reports deleted.
struct PhotoListOpener : ViewController, NMPhotoBrowserDelegate {
  // Null until viewDidLoad has run; the browser is given this view as the one it opens from.
  ImageView* thumbnail = nullptr;
  QList<std::shared_ptr<INMPhoto>> ownPhotos;
  // Delegate calls in the order they arrive, each with its index, so one list comparison checks
  // the calls, their arguments and their order.
  QStringList calls;

  void viewDidLoad() override {
    ViewController::viewDidLoad();
    thumbnail = new ImageView(plain({60, 80}, Qt::darkGreen), view());
    thumbnail->setGeometry(20, 100, 60, 80);
  }
  // The index counts in the list as it was before the removal: deleting the last of three reports
  // 2. The browser cuts its own list itself, and the tests compare the two afterwards.
  void photoBrowserDeletePhotoAtIndex(NMPhotoBrowser*, std::size_t index) override {
    calls.append(QStringLiteral("delete %1").arg(index));
    ownPhotos.removeAt(qsizetype(index));
  }
  void photoBrowserDownloadPhotoAtIndex(NMPhotoBrowser*, std::size_t index) override {
    calls.append(QStringLiteral("download %1").arg(index));
  }
  void photoBrowserLongPressAtIndex(NMPhotoBrowser*, std::size_t index) override {
    calls.append(QStringLiteral("longPress %1").arg(index));
  }
  // The button comes first and the photo second, so the second title tapped on the page at index 1
  // logs "sheet 1 photo 1".
  void photoBrowserDidDismissActionSheetWithButtonIndex(NMPhotoBrowser*, std::size_t button,
                                                        std::size_t photo) override {
    calls.append(QStringLiteral("sheet %1 photo %2").arg(button).arg(photo));
  }
  void photoBrowserWillDismissAtPageIndex(NMPhotoBrowser*, std::size_t index) override {
    calls.append(QStringLiteral("willDismiss %1").arg(index));
  }
  void photoBrowserDidDismissAtPageIndex(NMPhotoBrowser*, std::size_t index) override {
    calls.append(QStringLiteral("didDismiss %1").arg(index));
  }
};

// Photos take these in turn by index % 6. The first is pure red, which the footer test relies on
// when it reads the red channel of a screenshot.
const QColor kSizedPhotoColours[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::cyan, Qt::magenta};

struct PhotoBrowserControls : testing::Test {
  ScreenFixture screen;
  PhotoListOpener* opener = new PhotoListOpener;
  QList<std::shared_ptr<SizedPhoto>> photos;
  // QPointer becomes null when the browser is destroyed, so isNull() tells that it has closed and
  // the destructor below can test it without touching a dead object.
  QPointer<NMPhotoBrowser> browser;

  // The thumbnail is created in viewDidLoad, so the opener has to be on screen before a test
  // passes opener->thumbnail to a browser.
  PhotoBrowserControls() {
    screen.window().setRootViewController(opener);
    screen.advance(0);
  }
  // Some tests end with the browser still open. Its delegate is cleared before the opener is taken
  // off the window, so that closing down sends no calls to it. The screen member is still alive
  // here, as members are destroyed after this body.
  ~PhotoBrowserControls() override {
    if (browser) browser->setDelegate(nullptr);
    screen.window().setRootViewController(nullptr);
  }

  // Photos as tall as the window, so a page's picture lies under the footer.
  void makePhotos(int count, const QStringList& sizes = {}) {
    photos.clear();
    for (int i = 0; i < count; ++i)
      photos.append(std::make_shared<SizedPhoto>(plain({375, 667}, kSizedPhotoColours[i % 6]), sizes.value(i)));
    // The new list shares the same photo objects, so pointers taken from photos, ownPhotos and the
    // browser can be compared. Deleting shortens ownPhotos but leaves photos whole.
    opener->ownPhotos = QList<std::shared_ptr<INMPhoto>>(photos.begin(), photos.end());
  }
  // Opens as the app's openers do: no arrows, counter, action item or Done button.
  void open(std::size_t index, unsigned type, bool openersFlags = true) {
    // The flags, the type and the first page are set before presenting. The 1000 ms let the
    // opening finish, and the log is cleared last so that a test sees just the calls made after
    // opening.
    browser = new NMPhotoBrowser(opener->ownPhotos, opener->thumbnail);
    browser->setDelegate(opener);
    if (openersFlags) {
      browser->setDisplayActionButton(false);
      browser->setDisplayArrowButton(false);
      browser->setDisplayCounterLabel(false);
      browser->setDisplayDoneButton(false);
      browser->setForceHideStatusBar(true);
      browser->setDisableVerticalSwipe(true);
    }
    browser->setPhotoBrowerType(type);
    browser->setInitialPageIndex(index);
    opener->presentViewController(browser, true);
    screen.advance(1000);
    opener->calls.clear();
  }
  void finishAllLoads() {
    for (const auto& photo : photos) photo->finishLoading();
  }
  // Asks the page on screen rather than the browser's list, so it catches a page that still holds
  // the wrong photo. Gives null when no page is displayed at the current index.
  const INMPhoto* shownPhoto() {
    NMZoomingScrollView* page = browser->pageDisplayedAtIndex(browser->currentPageIndex());
    return page ? page->photo().get() : nullptr;
  }
  QList<const INMPhoto*> browserPhotos() {
    QList<const INMPhoto*> list;
    for (std::size_t i = 0; i < browser->numberOfPhotos(); ++i) list.append(browser->photoAtIndex(i).get());
    return list;
  }
  QList<const INMPhoto*> openerPhotos() {
    QList<const INMPhoto*> list;
    for (const auto& photo : opener->ownPhotos) list.append(photo.get());
    return list;
  }
  // The point is in the widget's own coordinates, which is what rect() gives.
  void tapCentre(QWidget* widget) { screen.tap(widget, widget->rect().center()); }
};

TEST_F(PhotoBrowserControls, DeleteShowsThePhotoThatMovedIntoThePlaceOfTheDeletedOne) {
  struct Case {
    // The numbers index different lists: at counts in the three photos before the delete, shown in
    // the two that remain, and shownPhoto in the uncut photos list. Deleting 1 of 0, 1, 2 leaves
    // 0, 2, so index 1 then shows photo 2.
    std::size_t at;
    std::size_t shown;       // index shown afterwards
    int shownPhoto;          // which of the original photos that is
    const char* pageCounter;
  };
  const Case cases[] = {
      {1, 1, 2, "2/2"},  // the third photo moves into the middle
      {2, 1, 1, "2/2"},  // the last one goes: the one before it shows
      {0, 0, 1, "1/2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "delete at " << c.at);
    makePhotos(3);
    open(c.at, PhotoBrowerTypeEnumDeletable);
    const INMPhoto* expected = photos.at(c.shownPhoto).get();
    // Kept for its address: after the delete it is compared with the tracked pages but not
    // dereferenced, as the page may be gone by then.
    NMZoomingScrollView* oldPage = browser->pageDisplayedAtIndex(c.at);
    ASSERT_NE(oldPage, nullptr);

    tapCentre(browser->deleteButton());

    // No time is advanced between the tap and these checks, so the report, the list, the page and
    // the counter must all be right at once.
    EXPECT_EQ(opener->calls, QStringList{QStringLiteral("delete %1").arg(c.at)});
    EXPECT_EQ(browser->numberOfPhotos(), 2u);
    EXPECT_EQ(browserPhotos(), openerPhotos()) << "the browser and its opener disagree on the list";
    EXPECT_EQ(browser->currentPageIndex(), c.shown);
    // The initial index moves along with the current one. Deleting index 2 of three would
    // otherwise leave it pointing past the two that remain.
    EXPECT_EQ(browser->initialPageIndex(), c.shown);
    EXPECT_EQ(shownPhoto(), expected);
    EXPECT_EQ(browser->pageLabel()->text(), c.pageCounter);
    EXPECT_TRUE(browser->hasDeleteAction());
    // The paging view is one page wide per photo: two photos make the content two widths wide, and
    // the page at index 1 starts one width in.
    EXPECT_EQ(browser->pagingScrollView()->contentSize().width(), 2 * browser->pagingScrollView()->width());
    EXPECT_EQ(browser->pagingScrollView()->contentOffset().x(),
              qreal(c.shown) * browser->pagingScrollView()->width());
    EXPECT_FALSE(browser->visiblePages().contains(oldPage)) << "the deleted photo's page is still tracked";
    browser->doneButtonPressed();
    screen.advance(1000);
    ASSERT_TRUE(browser.isNull());
  }
}

TEST_F(PhotoBrowserControls, RepeatedDeletesKeepTheBrowserAndTheOpenerInStep) {
  makePhotos(6);
  open(4, PhotoBrowerTypeEnumDeletable);
  finishAllLoads();
  // Deleting at the shown index each time: 4, 4 (the last: shows 3), 3 (the last: shows 2), 0 ...
  const struct {
    std::size_t from, deleted, shown;
  } steps[] = {{4, 4, 4}, {4, 4, 3}, {3, 3, 2}, {0, 0, 0}};
  for (const auto& step : steps) {
    SCOPED_TRACE(testing::Message() << "from " << step.from);
    // The first three steps start where the browser already is; the last one really moves, from
    // index 2 to 0.
    browser->jumpToPageAtIndex(step.from);
    screen.advance(1000);
    ASSERT_EQ(browser->currentPageIndex(), step.from);
    const std::size_t before = browser->numberOfPhotos();
    opener->calls.clear();
    tapCentre(browser->deleteButton());
    EXPECT_EQ(opener->calls, QStringList{QStringLiteral("delete %1").arg(step.deleted)});
    EXPECT_EQ(browser->numberOfPhotos(), before - 1);
    EXPECT_EQ(browserPhotos(), openerPhotos());
    EXPECT_EQ(browser->currentPageIndex(), step.shown);
    // The opener's list has been cut by now, so its entry at the shown index is the photo that
    // should be on the page.
    EXPECT_EQ(shownPhoto(), openerPhotos().at(qsizetype(step.shown)));
    EXPECT_EQ(browser->pageLabel()->text(), QStringLiteral("%1/%2").arg(step.shown + 1).arg(before - 1));
    // The page shown anew has no picture of the deleted photo left in it.
    NMZoomingScrollView* page = browser->pageDisplayedAtIndex(step.shown);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->photo().get(), shownPhoto());
  }
  EXPECT_EQ(browser->numberOfPhotos(), 2u);
}

TEST_F(PhotoBrowserControls, AfterADeleteASingleTapClosesWithoutZoomingBack) {
  makePhotos(3);
  open(1, PhotoBrowerTypeEnumDeletable);
  finishAllLoads();
  tapCentre(browser->deleteButton());
  opener->calls.clear();
  // Deleting the middle photo leaves current and initial index both at 1. Without this equality
  // the missing zoom below would prove nothing about the delete.
  ASSERT_EQ(browser->currentPageIndex(), browser->initialPageIndex()) << "the zoom-back page, but for the delete";
  NMZoomingScrollView* page = browser->pageDisplayedAtIndex(1);
  ASSERT_NE(page, nullptr);
  screen.tap(page, QPoint(100, 200));
  // A tap counts as single once the delay for a second tap has run out. The delay is in seconds
  // and advance takes milliseconds; the extra 1 steps just past it.
  screen.advance(NMZoomingScrollView::kSingleTapDelay * 1000 + 1);
  // A picture zooming back is an ImageView placed directly in the window, while the thumbnail lies
  // deeper, in the opener's view. The check comes before the next advance, since a flying picture
  // would be gone once the animation ended.
  EXPECT_TRUE(screen.window().findChildren<ImageView*>(Qt::FindDirectChildrenOnly).isEmpty())
      << "a zoom-back picture flies over the window";
  screen.advance(1000);
  EXPECT_TRUE(browser.isNull());
  EXPECT_EQ(opener->calls, (QStringList{"willDismiss 1", "didDismiss 1"}));
  EXPECT_TRUE(opener->thumbnail->isVisible());
}

TEST_F(PhotoBrowserControls, DeletingTheOnlyPhotoClosesTheBrowser) {
  makePhotos(1);
  open(0, PhotoBrowerTypeEnumDeletable);
  tapCentre(browser->deleteButton());
  // value(0) gives an empty string on an empty log, so a missing report fails this check instead
  // of stopping the run in at().
  EXPECT_EQ(opener->calls.value(0), "delete 0");
  // The two lists differ on purpose in this case: the opener ends up with none, while the browser
  // keeps one photo and so still has a page to show as it closes.
  EXPECT_EQ(browser->numberOfPhotos(), 1u) << "the browser's own list keeps the photo";
  EXPECT_TRUE(opener->thumbnail->isVisible());
  screen.advance(1000);
  EXPECT_TRUE(browser.isNull());
  // The delete is reported before the closing starts, and both dismiss calls still carry index 0.
  EXPECT_EQ(opener->calls, (QStringList{"delete 0", "willDismiss 0", "didDismiss 0"}));
  EXPECT_TRUE(opener->ownPhotos.isEmpty());
}

TEST_F(PhotoBrowserControls, TheFooterShowsThePartsOfTheBrowserType) {
  struct Case {
    unsigned type;
    const char* name;
    bool footer, deleteButton, downloadButton, sizeLabel;
  };
  const Case cases[] = {
      {PhotoBrowerTypeEnumPlain, "plain", false, false, false, false},
      {PhotoBrowerTypeEnumDeletable, "deletable", true, true, false, false},
      {PhotoBrowerTypeEnumDownloadable, "downloadable", true, false, true, true},
      {PhotoBrowerTypeEnumFooterOnly, "footer-only", true, false, false, false},
      {7, "unknown", true, true, true, true},  // an unknown kind leaves the parts as built
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    makePhotos(2, {"1572864", "2048"});
    open(0, c.type);
    finishAllLoads();
    // isVisibleTo(footer) asks whether a part would show if the footer did, so the parts' own
    // flags are checked even for the plain type, whose footer is hidden.
    QWidget* footer = browser->footerView();
    EXPECT_EQ(footer->isVisibleTo(browser->view()), c.footer);
    EXPECT_EQ(browser->deleteButton()->isVisibleTo(footer), c.deleteButton);
    EXPECT_EQ(browser->downloadButton()->isVisibleTo(footer), c.downloadButton);
    EXPECT_EQ(browser->sizeLabel()->isVisibleTo(footer), c.sizeLabel);
    EXPECT_TRUE(browser->pageLabel()->isVisible());
    EXPECT_EQ(browser->pageLabel()->text(), "1/2");

    // The footer's frame sits on the bottom of the screen and its children on its bottom margin.
    EXPECT_EQ(footer->geometry(), QRect(0, 667 - 64, 375, 64));
    // With a 375 by 64 footer, the delete button is centred at (375 - 63) / 2 = 156, the side
    // parts keep 15 from the edges (375 - 100 - 15 = 260), and 64 - 27 - 10 = 27 puts them all 10
    // above the bottom.
    EXPECT_EQ(browser->deleteButton()->geometry(), QRect(156, 27, 63, 27));
    EXPECT_EQ(browser->downloadButton()->geometry(), QRect(15, 27, 63, 27));
    EXPECT_EQ(browser->sizeLabel()->geometry(), QRect(260, 27, 100, 27));

    if (c.type <= PhotoBrowerTypeEnumFooterOnly) {
      const QString path = screen.saveScreenshot(QStringLiteral("photo-browser-footer-%1").arg(c.name));
      const QImage shot(path);
      ASSERT_FALSE(shot.isNull());
      // An image loaded from a file can report a ratio of 1, in which case 2 is used. The delete
      // button's sample point is (0 + 156 + 4, 603 + 27 + 4) = (160, 634), or pixel (320, 1268) at
      // a scale of 2.
      const qreal scale = shot.devicePixelRatio() > 1 ? shot.devicePixelRatio() : 2;
      // Inside the delete button's frame: its grey veil darkens the red photo, or the photo shows.
      const QPoint veil = (footer->geometry().topLeft() + browser->deleteButton()->geometry().topLeft() + QPoint(4, 4));
      const QColor pixel = shot.pixelColor(veil * scale);
      // The first photo is pure red, 255 in this channel, and fills the window behind the footer.
      // A value below 200 therefore means that something dark lies over it.
      EXPECT_EQ(pixel.red() < 200, c.deleteButton) << "red " << pixel.red();
      const QPoint download = footer->geometry().topLeft() + browser->downloadButton()->geometry().topLeft() + QPoint(4, 4);
      EXPECT_EQ(shot.pixelColor(download * scale).red() < 200, c.downloadButton);
    }
    browser->doneButtonPressed();
    screen.advance(1000);
    ASSERT_TRUE(browser.isNull());
  }
}

TEST_F(PhotoBrowserControls, TheSizeLabelShowsTheSizeOfThePhotoWhosePageCameLast) {
  struct Case {
    const char* bytes;
    const char* shown;
  };
  // Sizes are divided by 1024 per unit and shown with two decimals: 1572864 / 1048576 gives 1.50
  // MB and 1536 / 1024 gives 1.50 KB, while 512 stays in bytes. Zero is written without decimals.
  const Case cases[] = {
      {"1572864", "1.50 MB"}, {"512", "512.00 B"}, {"1536", "1.50 KB"}, {"0", "0 B"}, {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    // The size under test on the second photo, reached by scrolling from the first.
    makePhotos(2, {"2048", c.bytes});
    open(0, PhotoBrowerTypeEnumDownloadable);
    EXPECT_EQ(browser->sizeLabel()->text(), "2.00 KB");
    // Moving the offset by one page width brings in the second page without a drag, and the label
    // is read at once, with no time advanced.
    browser->pagingScrollView()->setContentOffset(QPointF(browser->pagingScrollView()->width(), 0));
    EXPECT_EQ(browser->sizeLabel()->text(), c.shown);
    browser->doneButtonPressed();
    screen.advance(1000);
    ASSERT_TRUE(browser.isNull());
  }
}

TEST_F(PhotoBrowserControls, DownloadAndLongPressTellTheDelegateTheCurrentIndex) {
  makePhotos(3);
  open(2, PhotoBrowerTypeEnumDownloadable);
  tapCentre(browser->downloadButton());
  // The long press is triggered by a direct call, so this checks what is reported and not how the
  // gesture is recognised.
  browser->longPressControls();
  EXPECT_EQ(opener->calls, (QStringList{"download 2", "longPress 2"}));
  EXPECT_EQ(browser->numberOfPhotos(), 3u) << "a download changes nothing in the browser";
  EXPECT_EQ(browser->currentPageIndex(), 2u);

  // With no delegate the same two actions must do nothing and must not fail. The browser is left
  // open for the fixture's destructor.
  browser->setDelegate(nullptr);
  opener->calls.clear();
  tapCentre(browser->downloadButton());
  browser->longPressControls();
  EXPECT_TRUE(opener->calls.isEmpty());
}

TEST_F(PhotoBrowserControls, TheToolbarCarriesTheItemsItsFlagsAskFor) {
  struct Case {
    int photos;
    bool action, arrows, counter;
    const char* items;  // a: action, s: fixed space, f: flexible space, <: previous, >: next, c: counter
  };
  // The spaces stay when the arrows go: "f<fcf>f" has the same four flexible spaces as the "ffcff"
  // inside "sffcffa". The fixed space at the front and the action item at the end come and go
  // together.
  const Case cases[] = {
      {3, false, false, false, "fff"},  // the app's openers: an empty bar
      {3, true, true, false, "sf<f>fa"},
      {1, true, true, true, "sffcffa"},  // one photo: no arrows
      {3, false, true, true, "f<fcf>f"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.items);
    makePhotos(c.photos);
    browser = new NMPhotoBrowser(opener->ownPhotos, opener->thumbnail);
    browser->setDisplayActionButton(c.action);
    browser->setDisplayArrowButton(c.arrows);
    browser->setDisplayCounterLabel(c.counter);
    opener->presentViewController(browser, true);
    screen.advance(1000);
    QString items;
    // Known items are matched by pointer before the space checks, and anything unrecognised
    // becomes '?', which no expected string contains, so a stray item fails the comparison.
    for (BarButtonItem* item : browser->toolbar()->items()) {
      if (item == browser->actionButton()) items += 'a';
      else if (item == browser->previousButton()) items += '<';
      else if (item == browser->nextButton()) items += '>';
      else if (item == browser->counterButton()) items += 'c';
      else if (item->isFixedSpace()) items += 's';
      else if (item->isFlexibleSpace()) items += 'f';
      else items += '?';
    }
    EXPECT_EQ(items, c.items);
    browser->doneButtonPressed();
    screen.advance(1000);
    ASSERT_TRUE(browser.isNull());
  }
}

TEST_F(PhotoBrowserControls, TheCounterAndArrowsFollowTheCurrentPage) {
  makePhotos(3);
  browser = new NMPhotoBrowser(opener->ownPhotos, opener->thumbnail);
  browser->setDisplayCounterLabel(true);
  // Without animation a page change needs no long wait, so 100 ms after a tap are enough below.
  browser->setArrowButtonsChangePhotosAnimated(false);
  opener->presentViewController(browser, true);
  screen.advance(1000);
  finishAllLoads();
  struct Step {
    bool next;  // else previous
    std::size_t index;
    const char* counter;
    bool previousEnabled, nextEnabled;
  };
  EXPECT_EQ(browser->counterLabel()->text(), "1 of 3");
  EXPECT_FALSE(browser->previousButton()->view()->isEnabled());
  // The steps build on one another, starting from index 0. The third taps next on the last page,
  // where the button is already disabled, and must leave index and counter as they were.
  const Step steps[] = {
      {true, 1, "2 of 3", true, true},
      {true, 2, "3 of 3", true, false},
      {true, 2, "3 of 3", true, false},  // nothing after the last photo
      {false, 1, "2 of 3", true, true},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.counter);
    tapCentre(step.next ? browser->nextButton()->view() : browser->previousButton()->view());
    screen.advance(100);
    EXPECT_EQ(browser->currentPageIndex(), step.index);
    EXPECT_EQ(browser->counterLabel()->text(), step.counter);
    EXPECT_EQ(browser->previousButton()->view()->isEnabled(), step.previousEnabled);
    EXPECT_EQ(browser->nextButton()->view()->isEnabled(), step.nextEnabled);
  }
  const QString path = screen.saveScreenshot("photo-browser-toolbar");
  EXPECT_FALSE(QImage(path).isNull());

  // The Done button sits at the top right and closes the browser.
  EXPECT_EQ(browser->doneButton()->geometry(), QRect(375 - 75, 30, 55, 26));
  EXPECT_EQ(browser->doneButton()->currentTitle(), "Done");
  tapCentre(browser->doneButton());
  screen.advance(1000);
  EXPECT_TRUE(browser.isNull());
}

TEST_F(PhotoBrowserControls, TheActionItemOffersTheOpenersTitlesOnceThePhotoHasItsPicture) {
  struct Case {
    bool loaded;
    // Index into the sheet's buttons: the two titles are 0 and 1, and Cancel follows them at 2.
    int tapped;  // -1: no sheet expected
    QStringList calls;
  };
  const Case cases[] = {
      {false, -1, {}},                    // no picture yet: nothing happens
      {true, 1, {"sheet 1 photo 1"}},     // the second title
      {true, 2, {}},                      // Cancel: the delegate hears nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "tapped " << c.tapped);
    makePhotos(3);
    browser = new NMPhotoBrowser(opener->ownPhotos, opener->thumbnail);
    browser->setDelegate(opener);
    browser->setActionButtonTitles({"保存图片", "举报"});
    browser->setInitialPageIndex(1);
    opener->presentViewController(browser, true);
    screen.advance(1000);
    // The loads are finished after the browser is up, so the unloaded case differs from the others
    // in nothing but the missing picture.
    if (c.loaded) finishAllLoads();
    opener->calls.clear();

    tapCentre(browser->actionButton()->view());
    screen.advance(500);
    ActionSheet* sheet = browser->actionsSheet();
    if (c.tapped < 0) {
      EXPECT_EQ(sheet, nullptr);
    } else {
      ASSERT_NE(sheet, nullptr);
      EXPECT_EQ(sheet->numberOfButtons(), 3);
      EXPECT_EQ(sheet->buttonTitleAtIndex(0), "保存图片");
      EXPECT_EQ(sheet->buttonTitleAtIndex(2), "Cancel");
      EXPECT_EQ(sheet->cancelButtonIndex(), 2);
      EXPECT_FALSE(browser->isControlHidingPending()) << "the controls stay while the sheet is up";
      tapCentre(sheet->buttonAtIndex(c.tapped));
      screen.advance(500);
      EXPECT_EQ(browser->actionsSheet(), nullptr);
      // Cancel restarts the hiding of the controls; a chosen title leaves it to the delegate.
      EXPECT_EQ(browser->isControlHidingPending(), c.calls.isEmpty());
    }
    EXPECT_EQ(opener->calls, c.calls);
    browser->doneButtonPressed();
    screen.advance(1000);
    ASSERT_TRUE(browser.isNull());
  }
}


TEST_F(PhotoBrowserControls, TheDoneButtonFadesWithTheToolbarWhileTheFooterAndPageCounterStay) {
  makePhotos(2);
  browser = new NMPhotoBrowser(opener->ownPhotos, opener->thumbnail);
  browser->setPhotoBrowerType(PhotoBrowerTypeEnumDeletable);
  opener->presentViewController(browser, true);
  screen.advance(1000);
  ASSERT_TRUE(browser->doneButton()->isVisible());
  // The starting alpha is checked so that the 0 further down shows a fade and not a button that
  // was transparent all along.
  EXPECT_EQ(View::alpha(browser->doneButton()), 1);
  // The delay is in seconds. It is advanced in full on top of the 1000 ms for opening, so the
  // hiding is due even if its timer started as late as the end of the opening.
  screen.advance(NMPhotoBrowser::kControlHidingDelay * 1000);
  EXPECT_TRUE(browser->areControlsHidden());
  EXPECT_EQ(View::alpha(browser->doneButton()), 0);
  EXPECT_EQ(View::alpha(browser->toolbar()), 0);
  EXPECT_EQ(View::alpha(browser->footerView()), 1);
  EXPECT_EQ(View::alpha(browser->pageLabel()), 1);
  EXPECT_TRUE(browser->deleteButton()->isVisible());
}

}  // namespace

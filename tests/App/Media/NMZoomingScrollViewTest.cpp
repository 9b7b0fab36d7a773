#include "PhotoTestHelpers.h"
#include "support/ScreenFixture/ScreenFixture.h"

#include "App/Media/NMPhoto.h"
#include "App/Media/NMTapDetectingImageView.h"
#include "App/Media/NMTapDetectingView.h"
#include "App/Media/NMZoomingScrollView.h"
#include "Platform/UI/CircularProgressView.h"
#include "Platform/UI/DelayedPerform.h"
#include "Platform/UI/Font.h"
#include "Platform/UI/View.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPainter>
#include <QWheelEvent>

namespace {

// Answers pictures as the browser does and records what the page asks of it.
struct RecordingBrowser : INMPhotoBrowser {
  QStringList calls;
  QImage imageForPhoto(const std::shared_ptr<INMPhoto>& photo) override {
    if (!photo) return {};
    if (!photo->underlyingImage().isNull()) return photo->underlyingImage();
    calls.append("load");
    return photo->placeholderImage();
  }
  void cancelControlHiding() override { calls.append("cancelControlHiding"); }
  void hideControlsAfterDelay() override { calls.append("hideControlsAfterDelay"); }
  void toggleControls() override { calls.append("toggleControls"); }
  void longPressControls() override { calls.append("longPressControls"); }
  int count(const QString& call) const { return int(calls.count(call)); }
};

// A photo of an address whose loading the test controls: no loader is asked.
struct AddressPhoto : INMPhoto {
  QUrl url;
  QImage image, placeholder;
  explicit AddressPhoto(QUrl address, QImage placeholderImage = {}) : url(std::move(address)), placeholder(std::move(placeholderImage)) {}
  QImage underlyingImage() const override { return image; }
  void loadUnderlyingImageAndNotify() override {}
  void unloadUnderlyingImage() override { image = {}; }
  QImage placeholderImage() const override { return placeholder; }
  QUrl photoURL() const override { return url; }
};

struct PhotoPage : testing::Test {
  ScreenFixture screen;
  RecordingBrowser browser;
  NMZoomingScrollView* page = nullptr;

  PhotoPage() {
    View::setBackgroundColor(screen.window().contentHost(), Qt::black);
    page = new NMZoomingScrollView(&browser, screen.window().contentHost());
    page->setGeometry(0, 0, 320, 568);
    page->show();
  }
  ~PhotoPage() override { DelayedPerform::cancelPreviousPerformRequestsWithTarget(&browser); }

  void show(const QImage& image) { page->setPhoto(NMPhoto::photoWithImage(image)); }
  QRectF pictureFrame() const { return page->zoomingViewFrame(); }
  // Where a point of the page lies in the picture view's widget coordinates.
  QPoint onPicture(QPoint pagePoint) const {
    return page->photoImageView()->mapFrom(page, pagePoint);
  }
};

TEST_F(PhotoPage, APictureIsFittedToThePageWithinZoomLimitsAndCentred) {
  ASSERT_EQ(page->devicePixelRatioF(), 2.0);
  struct Case {
    QSize picture, pageSize;
    qreal minimum, maximum;
    QPointF origin;
  };
  const Case cases[] = {
      // Larger than the page: shrunk to its width with a tenth of a point to spare, centred vertically.
      {{2000, 1500}, {320, 568}, 319.9 / 2000, 2, {0, 164}},
      // Smaller: enlarged to the page's width; the maximum becomes twice the fitted scale.
      {{100, 100}, {320, 568}, 3.199, 6.398, {0, 124}},
      // Tall: fitted to the height, centred sideways.
      {{300, 1200}, {320, 568}, 567.9 / 1200, 2, {89, 0}},
      // The page's own shape: fits both ways at once.
      {{640, 1136}, {320, 568}, 319.9 / 640, 2, {0, 0}},
      // A wide page (landscape): fitted to its height.
      {{2000, 1500}, {568, 320}, 319.9 / 1500, 2, {70, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.picture.width() << "x" << c.picture.height() << " on "
                                    << c.pageSize.width() << "x" << c.pageSize.height());
    page->resize(c.pageSize);
    show(plain(c.picture));
    EXPECT_NEAR(page->minimumZoomScale(), c.minimum, 1e-9);
    EXPECT_NEAR(page->zoomScale(), c.minimum, 1e-9);
    EXPECT_NEAR(page->maximumZoomScale(), c.maximum, 1e-9);
    EXPECT_NEAR(pictureFrame().width(), c.picture.width() * c.minimum, 1e-6);
    EXPECT_NEAR(pictureFrame().height(), c.picture.height() * c.minimum, 1e-6);
    EXPECT_EQ(pictureFrame().topLeft(), c.origin);
    EXPECT_EQ(page->contentSize(), pictureFrame().size());
  }
}

TEST_F(PhotoPage, ThePictureStaysCentredWhileZoomingAndTheTapViewCoversWhatIsShown) {
  show(plain({2000, 1500}));
  page->setZoomScale(0.3);  // 600 x 450: wider than the page, still shorter
  EXPECT_EQ(pictureFrame().topLeft(), QPointF(0, std::floor((568 - 450) / 2.0)));
  page->setContentOffset(QPointF(100, 0));
  EXPECT_EQ(page->tapView()->geometry(), QRect(100, 0, 320, 568));
  page->setZoomScale(2);
  EXPECT_EQ(pictureFrame().topLeft(), QPointF(0, 0));
}

TEST_F(PhotoPage, DisplayStatesFollowWhatTheBrowserHasForThePhoto) {
  const QUrl address("http://127.0.0.1:1/big.jpg");
  // Waiting: no picture and no placeholder.
  auto waiting = std::make_shared<AddressPhoto>(address);
  page->setPhoto(waiting);
  EXPECT_TRUE(page->photoImageView()->isHidden());
  ASSERT_NE(page->progressView(), nullptr);
  EXPECT_EQ(browser.count("load"), 1);

  // Placeholder: fitted, the ring stays.
  auto withPlaceholder = std::make_shared<AddressPhoto>(address, plain({100, 50}, Qt::blue));
  page->setPhoto(withPlaceholder);
  EXPECT_FALSE(page->photoImageView()->isHidden());
  EXPECT_EQ(page->photoImageView()->image().pixelColor(1, 1), QColor(Qt::blue));
  EXPECT_NE(page->progressView(), nullptr);

  // Shown: the real picture; the ring goes and does not come back for a placeholder.
  withPlaceholder->image = plain({200, 100}, Qt::green);
  page->displayImage();
  EXPECT_EQ(page->photoImageView()->image().pixelColor(1, 1), QColor(Qt::green));
  EXPECT_EQ(page->progressView(), nullptr);
  page->setPhoto(waiting);
  EXPECT_EQ(page->progressView(), nullptr);

  // Failed: the ring goes, the picture view stays as it was.
  NMZoomingScrollView other(&browser, screen.window().contentHost());
  withPlaceholder->image = {};
  other.setPhoto(withPlaceholder);
  ASSERT_NE(other.progressView(), nullptr);
  other.displayImageFailure();
  EXPECT_EQ(other.progressView(), nullptr);
  EXPECT_EQ(other.photoImageView()->image().pixelColor(1, 1), QColor(Qt::blue));

  // Empty: none, and no question to the browser.
  const int loads = browser.count("load");
  page->prepareForReuse();
  EXPECT_EQ(page->photo(), nullptr);
  EXPECT_TRUE(page->photoImageView()->image().isNull());
  EXPECT_EQ(browser.count("load"), loads);
}

TEST_F(PhotoPage, TheRingAdvancesOnlyForItsOwnAddressAndOnlyForward) {
  auto photo = std::make_shared<AddressPhoto>(QUrl("http://127.0.0.1:1/a.jpg"));
  page->setPhoto(photo);
  struct Report {
    const char* address;
    double value;
    double ringAfter;
  };
  const Report reports[] = {
      {"http://127.0.0.1:1/a.jpg", 0.4, 0.4}, {"http://127.0.0.1:1/b.jpg", 0.9, 0.4},
      {"http://127.0.0.1:1/a.jpg", 0.3, 0.4}, {"http://127.0.0.1:1/a.jpg", -1, 0.4},
      {"http://127.0.0.1:1/a.jpg", 0.8, 0.8},
  };
  for (const Report& r : reports) {
    SCOPED_TRACE(testing::Message() << r.address << " " << r.value);
    page->setProgress(r.value, std::make_shared<AddressPhoto>(QUrl(r.address)));
    EXPECT_DOUBLE_EQ(page->progressView()->progress(), r.ringAfter);
  }
}

TEST_F(PhotoPage, ASingleTapClosesAfterTheDelayUnlessASecondTapComesFirst) {
  show(plain({2000, 1500}));
  const QPoint onPictureCentre = onPicture({160, 284});

  screen.tap(page->photoImageView(), onPictureCentre);
  screen.advance(199);
  EXPECT_EQ(browser.count("toggleControls"), 0);
  screen.advance(1);
  EXPECT_EQ(browser.count("toggleControls"), 1);

  // Beside the picture, the same.
  screen.tap(page->tapView(), {160, 20});
  screen.advance(200);
  EXPECT_EQ(browser.count("toggleControls"), 2);

  // A second tap 100 ms later: the close is dropped, the page zooms to its maximum.
  browser.calls.clear();
  screen.tap(page->photoImageView(), onPictureCentre);
  screen.advance(100);
  screen.tap(page->photoImageView(), onPictureCentre);
  screen.advance(1000);
  EXPECT_EQ(browser.count("toggleControls"), 0);
  EXPECT_EQ(browser.count("hideControlsAfterDelay"), 1);
  EXPECT_DOUBLE_EQ(page->zoomScale(), page->maximumZoomScale());
}

TEST_F(PhotoPage, DoubleTapsToggleBetweenTheFittedAndTheMaximumZoomAroundTheTappedPoint) {
  show(plain({2000, 1500}));
  const double fitted = page->zoomScale();
  // The picture's point (1500, 750), three quarters across and halfway down.
  const QPoint tapped = QPointF(1500 * fitted, 750 * fitted).toPoint();
  screen.tap(page->photoImageView(), tapped);
  screen.tap(page->photoImageView(), tapped);
  screen.advance(1000);
  EXPECT_EQ(page->zoomScale(), 2.0);
  // That point sits near the middle of the page now.
  const QPointF centre = page->contentOffset() + QPointF(160, 284);
  EXPECT_NEAR(centre.x(), 1500 * 2, 2 * 2);
  EXPECT_NEAR(centre.y(), 750 * 2, 2 * 2);

  screen.advance(400);
  screen.tap(page->photoImageView(), onPicture({160, 284}));
  screen.tap(page->photoImageView(), onPicture({160, 284}));
  screen.advance(1000);
  EXPECT_DOUBLE_EQ(page->zoomScale(), fitted);

  // A triple tap: the double tap's zoom, then nothing more.
  screen.advance(400);
  browser.calls.clear();
  for (int i = 0; i < 3; ++i) screen.tap(page->photoImageView(), onPicture({160, 284}));
  screen.advance(1000);
  EXPECT_EQ(page->zoomScale(), 2.0);
  EXPECT_EQ(browser.count("toggleControls"), 0);
  EXPECT_EQ(browser.count("hideControlsAfterDelay"), 1);
}

TEST_F(PhotoPage, ALongPressOnThePictureAsksOnceAndStillReportsItsTap) {
  show(plain({2000, 1500}));
  screen.press(page->photoImageView(), onPicture({160, 284}));
  screen.advance(499);
  EXPECT_EQ(browser.count("longPressControls"), 0);
  screen.advance(1);
  EXPECT_EQ(browser.count("longPressControls"), 1);
  screen.advance(2000);
  EXPECT_EQ(browser.count("longPressControls"), 1);
  screen.release(page->photoImageView(), onPicture({160, 284}));
  screen.advance(200);
  EXPECT_EQ(browser.count("toggleControls"), 1) << "the lifted finger still taps";

  // Held beside the picture: nothing.
  browser.calls.clear();
  screen.press(page->tapView(), {160, 20});
  screen.advance(2000);
  screen.release(page->tapView(), {160, 20});
  EXPECT_EQ(browser.count("longPressControls"), 0);
}

TEST_F(PhotoPage, ALongPressDiesWithItsTouchAndASecondTouchRestartsIt) {
  show(plain({2000, 1500}));
  page->setZoomScale(2);  // the picture is larger than the page, so a drag scrolls it
  browser.calls.clear();
  const QPoint start = onPicture({160, 284});

  // A drag takes the touch over: no long press, no tap.
  screen.drag(page->photoImageView(), start, start + QPoint(-120, 0), 5, 16, false);
  EXPECT_FALSE(page->photoImageView()->isLongPressPending());
  screen.advance(1000);
  screen.release(page->photoImageView(), start + QPoint(-120, 0));
  screen.advance(1000);
  EXPECT_EQ(browser.count("longPressControls"), 0);
  EXPECT_EQ(browser.count("toggleControls"), 0);
  EXPECT_EQ(browser.count("cancelControlHiding"), 1);

  // A second press before the first lifts: one long press, timed from the second.
  screen.press(page->photoImageView(), onPicture({160, 284}));
  screen.advance(300);
  screen.press(page->photoImageView(), onPicture({150, 284}));
  screen.advance(499);
  EXPECT_EQ(browser.count("longPressControls"), 0);
  screen.advance(1);
  EXPECT_EQ(browser.count("longPressControls"), 1);
  screen.advance(2000);
  EXPECT_EQ(browser.count("longPressControls"), 1);
  screen.release(page->photoImageView(), onPicture({150, 284}));
}

TEST_F(PhotoPage, CtrlWheelZoomsThePictureWithinItsLimitsAndKeepsTheControls) {
  show(plain({2000, 1500}));
  const double fitted = page->zoomScale();
  const auto ctrlWheel = [&](int angle) {
    const QPoint point(160, 284);
    QWheelEvent event(point, page->mapToGlobal(point), QPoint(), QPoint(0, angle), Qt::NoButton, Qt::ControlModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(page, &event);
  };
  ctrlWheel(120);
  EXPECT_DOUBLE_EQ(page->zoomScale(), fitted * ScrollView::kWheelZoomFactor);
  EXPECT_EQ(browser.count("cancelControlHiding"), 1);
  ctrlWheel(120 * 40);
  EXPECT_EQ(page->zoomScale(), page->maximumZoomScale());
  ctrlWheel(-120 * 40);
  EXPECT_EQ(page->zoomScale(), fitted);
  EXPECT_EQ(pictureFrame().topLeft(), QPointF(0, 164)) << "centred again";
}

// A picture with a Chinese caption drawn into it, zoomed in by a double tap.
TEST_F(PhotoPage, ScreenshotOfAZoomedPage) {
  page->resize(screen.window().contentHost()->size());
  QImage art(1200, 900, QImage::Format_RGB32);
  {
    QPainter painter(&art);
    QLinearGradient gradient(0, 0, 1200, 900);
    gradient.setColorAt(0, QColor(30, 90, 200));
    gradient.setColorAt(1, QColor(240, 120, 40));
    painter.fillRect(art.rect(), gradient);
    painter.setPen(Qt::white);
    painter.setFont(Font::system(90));
    painter.drawText(art.rect(), Qt::AlignCenter, QStringLiteral("星光照片\nPhoto 2026"));
  }
  show(art);
  screen.tap(page->photoImageView(), onPicture(page->rect().center()));
  screen.tap(page->photoImageView(), onPicture(page->rect().center()));
  screen.advance(1000);
  ASSERT_EQ(page->zoomScale(), 2.0);

  const QImage shot(screen.saveScreenshot("photo-page-zoomed"));
  ASSERT_EQ(shot.size(), QSize(750, 1334));
  // The zoomed picture fills the page: no black band at the top or the bottom.
  const QColor top = shot.pixelColor(page->mapTo(&screen.window(), QPoint(187, 1)) * 2);
  const QColor bottom = shot.pixelColor(page->mapTo(&screen.window(), QPoint(187, page->height() - 2)) * 2);
  EXPECT_NE(top, QColor(Qt::black));
  EXPECT_NE(bottom, QColor(Qt::black));
}

}  // namespace

namespace {

// A placeholder fitted to the page under a ring that shows how far the download has come.
TEST_F(PhotoPage, ScreenshotOfAPlaceholderWhileItsPictureDownloads) {
  page->resize(screen.window().contentHost()->size());
  auto photo = std::make_shared<AddressPhoto>(QUrl("http://127.0.0.1:1/a.jpg"), plain({300, 200}, QColor(60, 120, 60)));
  page->setPhoto(photo);
  page->setProgress(0.6, photo);
  screen.advance(1000);

  const QImage shot(screen.saveScreenshot("photo-page-downloading"));
  ASSERT_NE(page->progressView(), nullptr);
  const QRect ring = page->progressView()->geometry();
  // In device pixels: the ring's line runs 1.75 points inside its edge.
  const QPoint origin = page->contentView()->mapTo(&screen.window(), ring.topLeft()) * 2;
  const int side = 2 * NMZoomingScrollView::kProgressViewSide, middle = side / 2, line = 2;
  // The arc runs clockwise from the top: at three o'clock it is drawn in white, at nine only the grey track.
  const QColor arcRight = shot.pixelColor(origin + QPoint(side - line, middle));
  EXPECT_GT(arcRight.lightness(), 200);
  const QColor trackLeft = shot.pixelColor(origin + QPoint(line, middle));
  EXPECT_LT(trackLeft.lightness(), 120);
  EXPECT_LT(qAbs(trackLeft.red() - trackLeft.green()), 10) << "grey, not the green picture below";
}

}  // namespace

#include "Platform/UI/ImageView.h"

#include "Platform/UI/ImageLoaderRegistry.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/View.h"
#include "support/ScreenFixture/ScreenFixture.h"
#include "FakeImageLoader.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <functional>

namespace {

const QColor kBackground(Qt::white);

// A 4:2 picture in three upright stripes: a red quarter, a blue half, a yellow quarter. Each content
// mode shows a different set of them at the probe points below.
QImage stripes(int width, qreal scale = 1) {
  const int w = static_cast<int>(width * scale), h = w / 2;
  QImage image(w, h, QImage::Format_RGB32);
  QPainter painter(&image);
  painter.fillRect(0, 0, w / 4, h, Qt::red);
  painter.fillRect(w / 4, 0, w / 2, h, Qt::blue);
  painter.fillRect(w * 3 / 4, 0, w - w * 3 / 4, h, Qt::yellow);
  painter.end();
  image.setDevicePixelRatio(scale);
  return image;
}

QImage solid(QColor color) {
  QImage image(8, 8, QImage::Format_RGB32);
  image.fill(color);
  return image;
}

// The view drawn at a device scale, as a dense screen shows it.
QImage render(QWidget& view, qreal scale) {
  QImage image(view.size() * scale, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(scale);
  image.fill(Qt::transparent);
  view.render(&image);
  return image;
}

// The colour at a point (in points) of a picture drawn at scale.
QColor at(const QImage& picture, QPointF point) {
  const qreal scale = picture.devicePixelRatio();
  return picture.pixelColor((point * scale).toPoint());
}

struct ContentModeCase {
  const char* name;
  ViewContentMode mode;
  qreal pictureScale;  // the picture's own devicePixelRatio
  // Expected colours at (10,50), (35,50), (50,50), (90,50) and (50,10) of a 100 x 100 view.
  QColor left, leftOfCentre, centre, right, top;
};

void PrintTo(const ContentModeCase& c, std::ostream* os) { *os << c.name; }

class ImageViewContentModeTest : public ::testing::TestWithParam<ContentModeCase> {};

TEST_P(ImageViewContentModeTest, LaysThePictureIntoTheBounds) {
  const ContentModeCase& c = GetParam();
  ImageView view(stripes(40, c.pictureScale));
  view.resize(100, 100);
  View::setBackgroundColor(&view, kBackground);
  view.setContentMode(c.mode);

  for (const qreal screenScale : {1.0, 2.0}) {
    SCOPED_TRACE(screenScale);
    const QImage picture = render(view, screenScale);
    EXPECT_EQ(at(picture, {10, 50}), c.left);
    EXPECT_EQ(at(picture, {35, 50}), c.leftOfCentre);
    EXPECT_EQ(at(picture, {50, 50}), c.centre);
    EXPECT_EQ(at(picture, {90, 50}), c.right);
    EXPECT_EQ(at(picture, {50, 10}), c.top);
  }
}

const QColor R(Qt::red), B(Qt::blue), Y(Qt::yellow), W(kBackground);

INSTANTIATE_TEST_SUITE_P(
    Modes, ImageViewContentModeTest,
    ::testing::Values(
        // Stretched over the whole view: all three stripes, no background anywhere.
        ContentModeCase{"ScaleToFill", ViewContentModeScaleToFill, 1, R, B, B, Y, B},
        // 100 x 50 in the middle: stripes across, background above.
        ContentModeCase{"ScaleAspectFit", ViewContentModeScaleAspectFit, 1, R, B, B, Y, W},
        // 200 x 100 centred: the outer quarters are cut off, the blue half fills the view.
        ContentModeCase{"ScaleAspectFill", ViewContentModeScaleAspectFill, 1, B, B, B, B, B},
        // 40 x 20 points in the middle: x 30..40 red, 40..60 blue, 60..70 yellow.
        ContentModeCase{"Center", ViewContentModeCenter, 1, W, R, B, W, W},
        // An @2x picture of 80 x 40 pixels is 40 x 20 points as well.
        ContentModeCase{"CenterOfADoubleScalePicture", ViewContentModeCenter, 2, W, R, B, W, W}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ImageView, DrawsEveryPixelOfADoubleScalePictureOnADenseScreen) {
  // 1-pixel columns, red and blue in turn: at scale 2 each shows as its own device pixel; a picture
  // drawn at scale 1 and blown up would show each colour two pixels wide.
  QImage columns(40, 40, QImage::Format_RGB32);
  for (int x = 0; x < columns.width(); ++x)
    for (int y = 0; y < columns.height(); ++y) columns.setPixelColor(x, y, x % 2 ? QColor(Qt::blue) : QColor(Qt::red));
  columns.setDevicePixelRatio(2);
  ImageView view(columns);
  view.resize(20, 20);
  view.setContentMode(ViewContentModeCenter);

  const QImage picture = render(view, 2);
  for (int x = 10; x < 20; ++x) EXPECT_EQ(picture.pixelColor(x, 20), x % 2 ? QColor(Qt::blue) : QColor(Qt::red)) << x;
  EXPECT_EQ(view.sizeHint(), QSize(20, 20));
}

TEST(ImageView, ContentRectsOfAPictureLargerThanTheBoundsReachPastThem) {
  const QRectF bounds(0, 0, 100, 50);
  EXPECT_EQ(ImageView::imageRectForContentMode(ViewContentModeCenter, {300, 100}, bounds), QRectF(-100, -25, 300, 100));
  EXPECT_EQ(ImageView::imageRectForContentMode(ViewContentModeScaleAspectFill, {100, 100}, bounds), QRectF(0, -25, 100, 100));
  EXPECT_EQ(ImageView::imageRectForContentMode(ViewContentModeScaleAspectFit, {100, 100}, bounds), QRectF(25, 0, 50, 50));
  EXPECT_TRUE(ImageView::imageRectForContentMode(ViewContentModeScaleToFill, {}, bounds).isEmpty());
}

// What the view must look like: its background, then the picture scaled smoothly into the place its
// content mode gives it, cut off at the bounds.
QImage drawnStraight(const QImage& picture, ViewContentMode mode, QSize size, qreal scale, const QColor& background) {
  QImage image(size * scale, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(scale);
  image.fill(background);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.setClipRect(QRect(QPoint(), size));
  painter.drawImage(ImageView::imageRectForContentMode(mode, picture.deviceIndependentSize(), QRectF(QPoint(), size)),
                    picture, QRectF(picture.rect()));
  return image;
}

int pixelsApart(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return a.width() * a.height() + 1;
  int apart = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
      apart += qAbs(p.red() - q.red()) > 2 || qAbs(p.green() - q.green()) > 2 || qAbs(p.blue() - q.blue()) > 2;
    }
  return apart;
}

// A picture drawn scaled is kept scaled between paints (a list repaints it with every frame): after
// any change of what it was scaled for, the view shows the change, as one drawing it afresh would.
TEST(ImageView, APictureKeptScaledFollowsEveryChangeOfTheView) {
  const QColor grey(230, 230, 230);
  struct Change {
    const char* what;
    std::function<void(ImageView&)> apply;
    QImage picture;
    ViewContentMode mode;
    QSize size;
    qreal scale;
  };
  QImage otherPicture = stripes(120);
  otherPicture.invertPixels();  // the same size, other colours
  const Change changes[] = {
      {"a new picture of the same size", [&](ImageView& v) { v.setImage(otherPicture); }, otherPicture,
       ViewContentModeScaleAspectFill, {70, 50}, 2},
      {"another content mode", [](ImageView& v) { v.setContentMode(ViewContentModeScaleAspectFit); }, stripes(120),
       ViewContentModeScaleAspectFit, {70, 50}, 2},
      {"another size", [](ImageView& v) { v.resize(90, 40); }, stripes(120), ViewContentModeScaleAspectFill, {90, 40}, 2},
      {"another device scale", [](ImageView&) {}, stripes(120), ViewContentModeScaleAspectFill, {70, 50}, 1},
  };
  for (const Change& change : changes) {
    ImageView view(stripes(120));
    View::setBackgroundColor(&view, grey);
    view.setContentMode(ViewContentModeScaleAspectFill);
    view.resize(70, 50);
    const QImage before = drawnStraight(stripes(120), ViewContentModeScaleAspectFill, {70, 50}, 2, grey);
    EXPECT_EQ(pixelsApart(render(view, 2), before), 0) << "first paint, before " << change.what;
    EXPECT_EQ(pixelsApart(render(view, 2), before), 0) << "second paint, kept scaled, before " << change.what;
    ASSERT_TRUE(view.holdsScaledCopy()) << change.what;
    change.apply(view);
    const QImage after = drawnStraight(change.picture, change.mode, change.size, change.scale, grey);
    EXPECT_EQ(pixelsApart(render(view, change.scale), after), 0) << "after " << change.what;
    EXPECT_EQ(pixelsApart(render(view, change.scale), after), 0) << "painted again after " << change.what;
  }
}

// A copy as large as the view is worth keeping only for a view painted again at one size and scale:
// a cell drawn once, or a page opened and left, must not pay for one per picture.
TEST(ImageView, APictureIsKeptScaledFromItsSecondPaintAtOneSizeAndScale) {
  ImageView view(stripes(120));
  view.setContentMode(ViewContentModeScaleAspectFill);
  view.resize(70, 50);
  render(view, 2);
  EXPECT_FALSE(view.holdsScaledCopy()) << "painted once";
  render(view, 1);
  EXPECT_FALSE(view.holdsScaledCopy()) << "painted once at another scale";
  render(view, 1);
  EXPECT_TRUE(view.holdsScaledCopy()) << "painted twice at one scale";
  view.resize(90, 40);
  render(view, 1);
  EXPECT_FALSE(view.holdsScaledCopy()) << "painted once at a new size";
}

// Image views on a loader that answers when the test says.
class ImageViewLoadTest : public ::testing::Test {
 protected:
  void SetUp() override { ImageLoaderRegistry::setDefault(loader); }
  void TearDown() override { ImageLoaderRegistry::setDefault(nullptr); }

  std::shared_ptr<FakeImageLoader> loader = std::make_shared<FakeImageLoader>();
  ImageView view;
};

TEST_F(ImageViewLoadTest, ShowsThePlaceholderAtOnceAndThePictureWhenItArrives) {
  int calls = 0;
  QImage delivered;
  view.setImageWithURL(QUrl("http://pictures.test/a.png"), solid(Qt::gray), [&](const QImage& image, const ImageLoadError& error) {
    ++calls;
    delivered = image;
    EXPECT_FALSE(error.isError());
  });
  ASSERT_EQ(loader->loads.size(), 1u);
  EXPECT_EQ(loader->loads[0]->url, QUrl("http://pictures.test/a.png"));
  EXPECT_EQ(view.image().pixelColor(0, 0), QColor(Qt::gray));

  loader->answer(0, solid(Qt::green));
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(delivered.pixelColor(0, 0), QColor(Qt::green));
  EXPECT_EQ(view.image().pixelColor(0, 0), QColor(Qt::green));
  EXPECT_EQ(view.imageURL(), QUrl("http://pictures.test/a.png"));
}

TEST_F(ImageViewLoadTest, AFailedLoadKeepsThePlaceholderAndHandsOnTheError) {
  int calls = 0;
  ImageLoadError reported;
  view.setImageWithURL(QUrl("http://pictures.test/missing.png"), solid(Qt::gray),
                       [&](const QImage& image, const ImageLoadError& error) {
                         ++calls;
                         reported = error;
                         EXPECT_TRUE(image.isNull());
                       });
  loader->answer(0, {}, ImageLoadError{404, "The server refused the picture: 404 Not Found"});
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(reported.code, 404);
  EXPECT_EQ(view.image().pixelColor(0, 0), QColor(Qt::gray));
}

struct ReuseCase {
  const char* name;
  std::function<void(ImageView&)> reuse;  // what a cell does when it shows another row
  QColor shownAfterwards;
};

void PrintTo(const ReuseCase& c, std::ostream* os) { *os << c.name; }

class ImageViewReuseTest : public ImageViewLoadTest, public ::testing::WithParamInterface<ReuseCase> {};

TEST_P(ImageViewReuseTest, ALateAnswerForTheFormerRowNeverLands) {
  int formerRowCalls = 0;
  view.setImageWithURL(QUrl("http://pictures.test/row1.png"), solid(Qt::gray),
                       [&](const QImage&, const ImageLoadError&) { ++formerRowCalls; });
  GetParam().reuse(view);
  EXPECT_TRUE(loader->loads[0]->handle.isDisposed());

  // The fake answers even a disposed load, as a loader with a slip would: the view still ignores it.
  loader->answer(0, solid(Qt::red));
  EXPECT_EQ(formerRowCalls, 0);
  EXPECT_EQ(view.image().pixelColor(0, 0), GetParam().shownAfterwards);
}

INSTANTIATE_TEST_SUITE_P(
    Reuse, ImageViewReuseTest,
    ::testing::Values(
        ReuseCase{"NewAddress",
                  [](ImageView& v) { v.setImageWithURL(QUrl("http://pictures.test/row2.png"), solid(Qt::darkGray)); },
                  QColor(Qt::darkGray)},
        ReuseCase{"CancelCurrentImageLoad", [](ImageView& v) { v.cancelCurrentImageLoad(); }, QColor(Qt::gray)},
        ReuseCase{"LocalPicture", [](ImageView& v) { v.setImage(solid(Qt::cyan)); }, QColor(Qt::cyan)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ImageViewLoadTest, TheNewRowsPictureStillArrivesAfterTheFormerWasCancelled) {
  view.setImageWithURL(QUrl("http://pictures.test/row1.png"));
  view.setImageWithURL(QUrl("http://pictures.test/row2.png"));
  loader->answer(1, solid(Qt::green));
  loader->answer(0, solid(Qt::red));
  EXPECT_EQ(view.image().pixelColor(0, 0), QColor(Qt::green));
  EXPECT_FALSE(loader->loads[1]->handle.isDisposed());
}

TEST(ImageViewScreenshot, ContentModesAtDeviceScaleTwo) {
  ScreenFixture screen;
  QWidget* page = new QWidget(screen.window().contentHost());
  page->setGeometry(0, 20, 375, 647);
  View::setBackgroundColor(page, Qt::white);
  const struct {
    ViewContentMode mode;
    const char* caption;
  } modes[] = {{ViewContentModeScaleToFill, "拉伸填充 scale to fill"},
               {ViewContentModeScaleAspectFit, "完整显示 aspect fit"},
               {ViewContentModeScaleAspectFill, "裁剪填充 aspect fill"},
               {ViewContentModeCenter, "居中 centre"}};
  const QImage picture = stripes(120, 2);
  int y = 16;
  std::vector<ImageView*> views;
  for (const auto& m : modes) {
    auto* caption = new Label(QString::fromUtf8(m.caption), page);
    caption->setGeometry(20, y, 335, 20);
    auto* view = new ImageView(picture, page);
    view->setGeometry(20, y + 24, 160, 110);
    View::setBackgroundColor(view, QColor(230, 230, 230));
    view->setContentMode(m.mode);
    views.push_back(view);
    y += 150;
  }
  page->show();
  screen.advance(0);

  const QImage shot(screen.saveScreenshot("image-view-content-modes"));
  ASSERT_EQ(shot.size(), QSize(750, 1334));
  // Aspect fill: the picture (220 x 110 points here) starts 30 points left of the view; its red quarter
  // shows up to the view's left edge and not beyond it.
  const auto inShot = [&](QWidget* view, QPoint point) { return view->mapTo(&screen.window(), point) * 2; };
  EXPECT_EQ(shot.pixelColor(inShot(views[2], QPoint(1, 55))), QColor(Qt::red));
  EXPECT_EQ(shot.pixelColor(inShot(views[2], QPoint(-6, 55))), QColor(Qt::white));
  // Centre leaves the view's own grey around the picture.
  EXPECT_EQ(shot.pixelColor(inShot(views[3], QPoint(2, 2))), QColor(230, 230, 230));
}

}  // namespace

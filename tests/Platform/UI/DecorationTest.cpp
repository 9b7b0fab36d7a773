/*
 * Renders small widget trees into images and compares single device pixels with the colours
 * expected there, for rounded corners, clipping, alpha, borders, masks, shadows, transforms and
 * gradients. Most tests decorate the one view of a Stage through View and its Layer, render the
 * host and sample the result with pixel(), which takes host points and turns them into device
 * pixels. The wide-view test also measures how large the pictures made on the way were, and the
 * window test grabs a real window, because a window leaves out background under opaque widgets.
 * Parameterised tests keep a function that decorates the view beside the expected colours, so the
 * order of the setter calls is part of what a case checks. The border colour, rounded mask and
 * gradient stacking tests read values or regions directly and render nothing.
 */
#include "Platform/UI/GradientLayer.h"
#include "Platform/UI/Layer.h"
#include "Platform/UI/ScratchImage.h"
#include "Platform/UI/Screenshot.h"
#include "Platform/UI/View.h"
#include "support/PixelColours/ColourNear.h"
#include "Platform/UI/XibConfiguration.h"
#include "support/ScreenFixture/ScreenFixture.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include <functional>
#include <utility>
#include <vector>

namespace {

// Two device pixels per point, so a half point can be told apart: the view's first device pixel
// spans 10 to 10.5 points and is sampled as 10.2.
constexpr qreal kScale = 2;

// A transparent host with one decorated view at (10, 10), drawn at device scale 2 as the window
// draws it: the host's rendering runs the view's layer, and what the layer draws outside the view
// (shadow, transform) lands on the host.
struct Stage {
  // Owns the view as its Qt child, so the view lives exactly as long as the stage.
  QWidget host;
  QWidget* view;

  // With the default sizes the view covers 10 to 50 in both directions, its centre is (30, 30) and
  // 10 points stay free on every side for what is drawn beyond its edges.
  explicit Stage(QSize viewSize = QSize(40, 40), QSize hostSize = QSize(60, 60)) {
    host.resize(hostSize);
    view = new QWidget(&host);
    view->setGeometry(QRect(QPoint(10, 10), viewSize));
  }

  // A 60-point host gives a 120 by 120 image. The device pixel ratio lets the widgets paint in
  // points, and the fill is needed because a new QImage holds arbitrary memory. DrawChildren
  // without DrawWindowBackground leaves out the host's own background, so alpha 0 means that
  // neither the view nor its layer drew there.
  QImage render() {
    QImage image((host.size() * kScale), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(kScale);
    image.fill(Qt::transparent);
    host.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
  }
};

// The colour of the device pixel that covers the logical point (x, y) of the host.
QColor pixel(const QImage& image, qreal x, qreal y) {
  // The cast cuts off the fraction: 10.2 gives device pixel 20, 49.8 gives 99, the last one of a
  // view that ends at 50. pixelColor returns the colour without premultiplication, so
  // half-transparent red reads as (255, 0, 0, 128) and not (128, 0, 0, 128).
  return image.pixelColor(int(x * kScale), int(y * kScale));
}

// The child takes the parent's size once and does not follow later resizes, so a case that changes
// the parent's size must do so before this call.
QWidget* filledChild(QWidget* parent, const QColor& color) {
  auto* child = new QWidget(parent);
  child->setGeometry(parent->rect());
  View::setBackgroundColor(child, color);
  return child;
}

struct CornerCase {
  const char* name;
  // Runs on a bare view before the only render of the test; whatever it adds must be parented to
  // the view to be drawn and freed with it.
  std::function<void(QWidget* view)> decorate;
  QColor corner;  // the device pixel in the view's top-left corner
  QColor centre;
};

// GoogleTest finds this by argument-dependent lookup and uses it in failure messages; without it
// the struct would be printed as raw bytes.
void PrintTo(const CornerCase& c, std::ostream* os) { *os << c.name; }

class CornerClipping : public ::testing::TestWithParam<CornerCase> {};

// The corner sample is the device pixel from 10 to 10.5. With radius 10 the arc's centre is (20,
// 20), about 13.8 points away from that pixel's middle, so a rounded shape leaves it empty by a
// wide margin and antialiasing plays no part.
TEST_P(CornerClipping, CornerAndCentreShowWhatTheLayerLetsThrough) {
  Stage stage;
  GetParam().decorate(stage.view);
  const QImage image = stage.render();
  EXPECT_TRUE(colourNear(pixel(image, 10.2, 10.2), GetParam().corner))
      << "corner " << pixel(image, 10.2, 10.2).name(QColor::HexArgb).toStdString();
  EXPECT_TRUE(colourNear(pixel(image, 30, 30), GetParam().centre))
      << "centre " << pixel(image, 30, 30).name(QColor::HexArgb).toStdString();
}

const QColor kClear(0, 0, 0, 0);

INSTANTIATE_TEST_SUITE_P(
    Layer, CornerClipping,
    ::testing::Values(
        CornerCase{"SquareBackgroundFillsTheCorner",
                   [](QWidget* v) { View::setBackgroundColor(v, Qt::red); }, QColor(Qt::red), QColor(Qt::red)},
        CornerCase{"RadiusRoundsTheBackground",
                   [](QWidget* v) {
                     // The background is set before the radius here and after it in the next case;
                     // both orders must end in the same picture.
                     View::setBackgroundColor(v, Qt::red);
                     View::layer(v)->setCornerRadius(10);
                   },
                   kClear, QColor(Qt::red)},
        CornerCase{"BackgroundSetAfterTheRadiusIsRoundedToo",
                   [](QWidget* v) {
                     View::layer(v)->setCornerRadius(10);
                     View::setBackgroundColor(v, Qt::red);
                   },
                   kClear, QColor(Qt::red)},
        CornerCase{"SubviewsOverflowTheCornersUnlessMasked",
                   [](QWidget* v) {
                     // A radius alone shapes the view's own background. The child is a square as
                     // large as the view, so its blue covers the red even in the corner.
                     View::setBackgroundColor(v, Qt::red);
                     View::layer(v)->setCornerRadius(10);
                     filledChild(v, Qt::blue);
                   },
                   QColor(Qt::blue), QColor(Qt::blue)},
        CornerCase{"MasksToBoundsClipsSubviews",
                   [](QWidget* v) {
                     View::setBackgroundColor(v, Qt::red);
                     View::layer(v)->setCornerRadius(10);
                     View::layer(v)->setMasksToBounds(true);
                     filledChild(v, Qt::blue);
                   },
                   kClear, QColor(Qt::blue)},
        CornerCase{"ClippedSubviewOfAClippedSubview",
                   [](QWidget* v) {
                     // The view has no background, and the radius belongs to it and not to the
                     // widget between, so the clear corner proves that clipping reaches a
                     // grandchild.
                     View::layer(v)->setCornerRadius(10);
                     View::layer(v)->setMasksToBounds(true);
                     QWidget* middle = filledChild(v, Qt::green);
                     filledChild(middle, Qt::blue);
                   },
                   kClear, QColor(Qt::blue)},
        CornerCase{"TranslucentBackgroundKeepsItsAlpha",
                   [](QWidget* v) {
                     // Guards against painting the background twice, once by the widget and once
                     // by the layer: two coats of alpha 128 would add up to about 192.
                     View::setBackgroundColor(v, QColor(255, 0, 0, 128));
                     View::layer(v)->setCornerRadius(10);
                   },
                   kClear, QColor(255, 0, 0, 128)},
        CornerCase{"AlphaSetBeforeTheLayerStays",
                   [](QWidget* v) {
                     // The alpha is set before the layer is first asked for, so it has to carry
                     // over to a view drawn through a layer. 0.5 of 255 is 127.5, expected as 128.
                     View::setBackgroundColor(v, Qt::red);
                     View::setAlpha(v, 0.5);
                     View::layer(v)->setCornerRadius(10);
                   },
                   kClear, QColor(255, 0, 0, 128)},
        CornerCase{"AlphaSetOnALayerFadesTheWholeView",
                   [](QWidget* v) {
                     // The view itself paints nothing, so the half-transparent blue can only come
                     // from the alpha being applied to the subview as well.
                     View::layer(v)->setCornerRadius(10);
                     View::layer(v)->setMasksToBounds(true);
                     filledChild(v, Qt::blue);
                     View::setAlpha(v, 0.5);
                   },
                   kClear, QColor(0, 0, 255, 128)},
        CornerCase{"AlphaBackToOneIsOpaqueAgain",
                   [](QWidget* v) {
                     // The second call must replace the first and not multiply with it, or the red
                     // would stay at half alpha.
                     View::setBackgroundColor(v, Qt::red);
                     View::layer(v)->setCornerRadius(10);
                     View::setAlpha(v, 0.5);
                     View::setAlpha(v, 1);
                   },
                   kClear, QColor(Qt::red)}),
    [](const ::testing::TestParamInfo<CornerCase>& info) { return std::string(info.param.name); });

// A view far wider than what shows of it (a clip's waveform in its scroll view) is composed only
// where it shows, through pictures of that size, and shows there what it shows composed whole:
// rounded at its own corners only, its subviews in place, faded as a whole. Rendered alone, all
// of it draws wherever it lies.
struct WideViewCase {
  const char* name;
  int viewX;  // where the 4000-point view lies in its 60-point host
  std::function<void(QWidget* view)> decorate;
  // Points of the host, not of the view: with viewX -990, host point 20 is the view's point 1010.
  std::vector<std::pair<QPointF, QColor>> hostPixels;
  QColor body;    // the view's red as it draws it
  QColor square;  // the blue square as the view draws it
};

void PrintTo(const WideViewCase& c, std::ostream* os) { *os << c.name; }

class WideView : public ::testing::TestWithParam<WideViewCase> {};

// Red, rounded by 10 and clipped, a blue square at 1000 to 1040 points from its left edge.
void roundedWithABlueSquare(QWidget* view) {
  // The square is 40 high like the view and lies far from both ends, so the rounding of the view's
  // corners does not touch it.
  View::setBackgroundColor(view, Qt::red);
  View::layer(view)->setCornerRadius(10);
  View::layer(view)->setMasksToBounds(true);
  auto* square = new QWidget(view);
  square->setGeometry(1000, 0, 40, 40);
  View::setBackgroundColor(square, Qt::blue);
}

void fadedWithABlueSquare(QWidget* view) {
  // Alpha comes last and there is no radius or mask, so the fade is the only reason to compose the
  // view. The square must come out as half blue: fading red and blue separately would let the red
  // show through it.
  View::setBackgroundColor(view, Qt::red);
  auto* square = new QWidget(view);
  square->setGeometry(1000, 0, 40, 40);
  View::setBackgroundColor(square, Qt::blue);
  View::setAlpha(view, 0.5);
}

TEST_P(WideView, IsComposedWhereItShowsAndDrawsThereAsWhole) {
  Stage stage(QSize(4000, 40));
  stage.view->move(GetParam().viewX, 10);
  GetParam().decorate(stage.view);
  // The result is dropped on purpose. The call is there so that the value read after the render
  // speaks for the pictures of that render and not of earlier ones.
  ScratchImage::takeLargestMadeBytes();
  const QImage image = stage.render();
  const qsizetype largestPicture = ScratchImage::takeLargestMadeBytes();
  for (const auto& [at, expected] : GetParam().hostPixels)
    EXPECT_TRUE(colourNear(pixel(image, at.x(), at.y()), expected))
        << "at " << at.x() << ", " << at.y() << ": " << pixel(image, at.x(), at.y()).name(QColor::HexArgb).toStdString();
  // A picture of the whole view at scale 2 is 2.4 MiB; the host's part of it, on the grid, 80 KiB.
  EXPECT_LT(largestPicture, 1024 * 1024) << "a picture as large as the whole view: " << largestPicture << " bytes";

  // These samples are in the view's own points: 1020 is the middle of the square. 3990 lies in the
  // last stretch where the corners are rounded, but height 20 is halfway down the 40-point view,
  // between the two arcs, so the body colour is whole there.
  const QImage alone = Screenshot::screenshot(stage.view);
  EXPECT_TRUE(colourNear(alone.pixelColor(1020 * 2, 20 * 2), GetParam().square)) << "rendered alone, the square";
  EXPECT_TRUE(colourNear(alone.pixelColor(3990 * 2, 20 * 2), GetParam().body)) << "rendered alone, its far end";
}

const QColor kHalfRed(255, 0, 0, 128);
const QColor kHalfBlue(0, 0, 255, 128);

// With viewX 10 the host shows the view's points 0 to 50, so (59.8, 10.2) lies on the cut edge of
// the visible part and must be red, not rounded. With viewX -990 it shows 990 to 1050: the square
// covers host points 10 to 50, which makes host 5 red, 20 blue and 59.8 red again.
INSTANTIATE_TEST_SUITE_P(
    Layer, WideView,
    ::testing::Values(
        WideViewCase{"RoundedAtItsOwnCornerOnly", 10, roundedWithABlueSquare,
                     {{{10.2, 10.2}, QColor(0, 0, 0, 0)}, {{0.2, 30}, QColor(0, 0, 0, 0)}, {{59.8, 10.2}, QColor(Qt::red)},
                      {{30, 30}, QColor(Qt::red)}},
                     QColor(Qt::red), QColor(Qt::blue)},
        WideViewCase{"ItsMiddleHasNoCornersAndItsSubviewInPlace", -990, roundedWithABlueSquare,
                     {{{0.2, 10.2}, QColor(Qt::red)}, {{59.8, 49.8}, QColor(Qt::red)}, {{5, 30}, QColor(Qt::red)},
                      {{20, 30}, QColor(Qt::blue)}},
                     QColor(Qt::red), QColor(Qt::blue)},
        WideViewCase{"FadedAsAWhole", -990, fadedWithABlueSquare,
                     {{{5, 30}, kHalfRed}, {{20, 30}, kHalfBlue}},
                     kHalfRed, kHalfBlue}),
    [](const ::testing::TestParamInfo<WideViewCase>& info) { return std::string(info.param.name); });

// What the window shows, not only what the layer draws into its own picture: the window leaves
// out the area of opaque views when it fills its own background, so an opaque subview of a masking
// layer must not count as covering its rounded corners.
struct WindowCornerCase {
  const char* name;
  // Builds the opaque content inside the masking panel.
  std::function<void(QWidget* panel)> fill;
};

void PrintTo(const WindowCornerCase& c, std::ostream* os) { *os << c.name; }

class MaskedCornersInTheWindow : public ::testing::TestWithParam<WindowCornerCase> {};

// Ground, panel and subview have three different colours, so a wrong corner tells whether the
// panel's white or the subview's blue leaked into it.
TEST_P(MaskedCornersInTheWindow, ShowTheWindowBehindNotTheSubview) {
  ScreenFixture screen;
  QWidget* host = screen.window().contentHost();
  const QColor ground(0xf2, 0xf2, 0xf2);
  View::setBackgroundColor(host, ground);
  auto* panel = new QWidget(host);
  panel->setGeometry(40, 100, 120, 120);
  View::setBackgroundColor(panel, Qt::white);
  View::layer(panel)->setCornerRadius(20);
  View::layer(panel)->setMasksToBounds(true);
  GetParam().fill(panel);
  // A child added to a widget that is already visible stays hidden until shown. Showing the panel
  // after the fill also brings up the subviews made in it.
  panel->show();
  screen.advance(0);

  // pixel() multiplies by kScale, so the samples below are right only while the window grabs at a
  // device pixel ratio of 2.
  const QImage image = screen.window().grab().toImage();
  const QPoint panelOrigin = panel->mapTo(&screen.window(), QPoint(0, 0));
  auto at = [&](qreal x, qreal y) { return pixel(image, panelOrigin.x() + x, panelOrigin.y() + y); };
  // Read after the fill, because one case shrinks the panel from 120 to 100; its bottom-right
  // sample then moves from 118.5 to 98.5.
  const qreal side = panel->width();
  EXPECT_TRUE(colourNear(at(1, 1), ground)) << "top-left corner " << at(1, 1).name().toStdString();
  EXPECT_TRUE(colourNear(at(side - 1.5, side - 1.5), ground))
      << "bottom-right corner " << at(side - 1.5, side - 1.5).name().toStdString();
  EXPECT_TRUE(colourNear(at(side / 2, side / 2), Qt::blue)) << "centre " << at(side / 2, side / 2).name().toStdString();
  EXPECT_TRUE(colourNear(at(side / 2, 1), Qt::blue)) << "straight edge " << at(side / 2, 1).name().toStdString();
  // A device pixel inside the arc, in a point the arc crosses: the subview reaches it.
  EXPECT_TRUE(colourNear(at(19.75, 0.75), Qt::blue, 40)) << "along the arc " << at(19.75, 0.75).name().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Layer, MaskedCornersInTheWindow,
    ::testing::Values(WindowCornerCase{"OpaqueSubview", [](QWidget* panel) { filledChild(panel, Qt::blue); }},
                      WindowCornerCase{"OpaqueSubviewOfAClearSubview",
                                       [](QWidget* panel) {
                                         // A plain widget without a background, so the opaque area
                                         // sits one level deeper than the panel's direct children.
                                         auto* clear = new QWidget(panel);
                                         clear->setGeometry(panel->rect());
                                         filledChild(clear, Qt::blue);
                                       }},
                      WindowCornerCase{"PanelShrunkAfterTheMask",
                                       [](QWidget* panel) {
                                         // The radius and the clipping were set at 120 by 120. If
                                         // the clip kept that size, the corner at 98.5 would come
                                         // out square and blue.
                                         panel->resize(100, 100);
                                         filledChild(panel, Qt::blue);
                                       }}),
    [](const ::testing::TestParamInfo<WindowCornerCase>& info) { return std::string(info.param.name); });

struct BorderCase {
  qreal width;
  // The width times the scale of 2: 0.5 gives 1 column, 1 gives 2 and 2 gives 4.
  int solidDevicePixels;  // from the left edge, in the border colour
};

void PrintTo(const BorderCase& c, std::ostream* os) { *os << "width " << c.width; }

class Border : public ::testing::TestWithParam<BorderCase> {};

// A hairline of 0.5 points is exactly one device pixel at scale 2, and visible.
TEST_P(Border, IsDrawnInsideTheEdgeOverTheBackground) {
  Stage stage;
  View::setBackgroundColor(stage.view, Qt::white);
  View::layer(stage.view)->setBorderWidth(GetParam().width);
  View::setBorderColor(stage.view, Qt::black);
  const QImage image = stage.render();
  // Device column 20 is the first one of the view, and row 60 is halfway down, far from any
  // corner.
  const int left = int(10 * kScale);
  const int middle = int(30 * kScale);
  for (int i = 0; i < GetParam().solidDevicePixels; ++i)
    EXPECT_TRUE(colourNear(image.pixelColor(left + i, middle), Qt::black)) << "device column " << i;
  // Together with the loop this fixes the thickness from both sides. For width 2, columns 20 to 23
  // are black, column 24 is already white and column 19 stays empty.
  EXPECT_TRUE(colourNear(image.pixelColor(left + GetParam().solidDevicePixels, middle), Qt::white));
  EXPECT_EQ(image.pixelColor(left - 1, middle).alpha(), 0) << "nothing outside the view";
}

INSTANTIATE_TEST_SUITE_P(Layer, Border, ::testing::Values(BorderCase{0.5, 1}, BorderCase{1, 2}, BorderCase{2, 4}));

// TEST derives from the plain test class, not from the parameterised Border above, whose instances
// run under the suite name Layer/Border.
TEST(Border, FollowsTheRoundedCornersAndNeedsAWidth) {
  Stage stage;
  View::setBackgroundColor(stage.view, Qt::white);
  View::layer(stage.view)->setCornerRadius(10);
  View::setBorderColor(stage.view, Qt::black);
  QImage image = stage.render();
  EXPECT_TRUE(colourNear(pixel(image, 10.2, 30), Qt::white)) << "no border without a width";

  View::layer(stage.view)->setBorderWidth(1);
  image = stage.render();
  EXPECT_TRUE(colourNear(pixel(image, 10.2, 30), Qt::black));
  EXPECT_EQ(pixel(image, 10.2, 10.2).alpha(), 0) << "the corner stays cut";
  // Where the rounded edge crosses the diagonal the border shows, not the white inside.
  const qreal onArc = 10 + 10 - 10 / std::sqrt(2.0) + 0.25;
  // On the diagonal the arc lies at 20 - 7.07 = 12.93 points, and a border of 1 point reaches to
  // about 13.64. The sample at 13.18 is the device pixel from 13 to 13.5, inside that band; the
  // loose limit leaves room for antialiasing.
  EXPECT_LT(pixel(image, onArc, onArc).lightness(), 128);
}

TEST(BorderColour, CategoryReadsAndWritesTheLayersBorderColour) {
  QWidget view;
  EXPECT_EQ(XibConfiguration::borderUIColor(&view), QColor(Qt::black)) << "opaque black until set";
  // Asking for the colour has to answer the default without creating a layer as a side effect.
  EXPECT_EQ(Layer::existing(&view), nullptr) << "reading makes no layer";

  XibConfiguration::setBorderUIColor(&view, Qt::white);
  EXPECT_EQ(View::borderColor(&view), QColor(Qt::white));
  // The value is written through one interface and read through the other, in both directions, so
  // they must share one stored colour.
  View::setBorderColor(&view, QColor(1, 2, 3, 4));
  EXPECT_EQ(XibConfiguration::borderUIColor(&view), QColor(1, 2, 3, 4));
  // A null view is answered with an invalid colour.
  EXPECT_FALSE(XibConfiguration::borderUIColor(nullptr).isValid());
}

// The mask of a view with rounded, clipped corners holds exactly the pixels the rounded shape
// covers whole: a pixel is in when its corner farthest from the shape's middle lies within the
// radius of its corner's centre (the radius kept to half the shorter side).
TEST(RoundedMask, HoldsThePixelsTheShapeCoversWhole) {
  // The sizes reach the edges of the rule: radius 10 on 7 by 9 is kept to 3.5, radius 4 on 30 by 1
  // to 0.5, radius 0 keeps every pixel and the 0-wide size has none.
  const struct {
    QSize size;
    qreal radius;
  } cases[] = {{{36, 36}, 18}, {{40, 24}, 5}, {{7, 9}, 10}, {{30, 1}, 4}, {{25, 11}, 3.5}, {{12, 12}, 0}, {{0, 5}, 2}};
  for (const auto& c : cases) {
    const QRegion mask = Layer::pixelsInsideRoundedBounds(c.size, c.radius);
    const qreal w = c.size.width(), h = c.size.height();
    const qreal r = qBound<qreal>(0, c.radius, qMin(w, h) / 2);
    int wrong = 0;
    for (int y = 0; y < c.size.height(); ++y)
      for (int x = 0; x < c.size.width(); ++x) {
        // In the left half the left edge of a pixel is the far one, in the right half the right
        // edge: of 36 columns, column 0 is measured at 0 and column 35 at 36. Rows work the same
        // way.
        const qreal farX = x + 0.5 < w / 2 ? x : x + 1, farY = y + 0.5 < h / 2 ? y : y + 1;
        // Clamping to the range r to w - r gives the nearest arc centre in the corners and a
        // distance of 0 along the straight parts. For 36 by 36 with radius 18, pixel (5, 5) has
        // 169 + 169 = 338, over 324 and out; (5, 6) has 169 + 144 = 313 and is in.
        const qreal dx = farX - qBound(r, farX, w - r), dy = farY - qBound(r, farY, h - r);
        // Counts missing and surplus pixels alike. The small allowance keeps a corner lying
        // exactly on the arc from being lost to rounding.
        wrong += mask.contains(QPoint(x, y)) != (dx * dx + dy * dy <= r * r + 1e-9);
      }
    EXPECT_EQ(wrong, 0) << c.size.width() << "x" << c.size.height() << " radius " << c.radius;
    // The loops look only within the size, so pixels beyond it are caught here; the empty region
    // of the 0-wide case passes through the first half.
    EXPECT_TRUE(mask.boundingRect().isEmpty() || QRect(QPoint(), c.size).contains(mask.boundingRect()));
  }
}

TEST(Mask, KeepsOnlyWhatLiesInsideThePath) {
  Stage stage;
  View::setBackgroundColor(stage.view, Qt::red);
  // The left edge view of a header: only its left corners rounded.
  View::layer(stage.view)->setMask(Layer::roundedRectPath(QRectF(stage.view->rect()),
                                                          RectCornerTopLeft | RectCornerBottomLeft, QSizeF(10, 10)));
  QImage image = stage.render();
  EXPECT_EQ(pixel(image, 10.2, 10.2).alpha(), 0);
  EXPECT_EQ(pixel(image, 10.2, 49.8).alpha(), 0);
  EXPECT_TRUE(colourNear(pixel(image, 49.8, 10.2), Qt::red));
  EXPECT_TRUE(colourNear(pixel(image, 49.8, 49.8), Qt::red));

  // A dim layer with a window cut out: the bounds and, reversed, an inner rectangle. It cuts
  // subviews and the border as well.
  View::setBackgroundColor(stage.view, QColor());
  // The view's own red was just replaced by an invalid colour, so the red expected from here on is
  // the subview's.
  filledChild(stage.view, Qt::red);
  View::layer(stage.view)->setBorderWidth(4);
  QPainterPath frame;
  frame.addRect(QRectF(stage.view->rect()));
  // QPainterPath fills by the odd-even rule unless told otherwise, so a point inside both
  // rectangles counts as outside and the inner one becomes a hole. On the host the hole covers x
  // 10 to 30 and y 20 to 40, and the 4-point border runs from x 10 to 14.
  frame.addRect(QRectF(0, 10, 20, 20));
  View::layer(stage.view)->setMask(frame);
  image = stage.render();
  EXPECT_TRUE(colourNear(pixel(image, 35, 30), Qt::red)) << "the subview outside the cut-out";
  EXPECT_TRUE(colourNear(pixel(image, 12, 45), Qt::black)) << "the border outside the cut-out";
  EXPECT_EQ(pixel(image, 20, 30).alpha(), 0) << "the subview inside the cut-out";
  EXPECT_EQ(pixel(image, 12, 30).alpha(), 0) << "the border inside the cut-out";

  // The subview and the border stay as they were, so both must show again where the hole was.
  View::layer(stage.view)->setMask(QPainterPath());
  image = stage.render();
  EXPECT_TRUE(colourNear(pixel(image, 20, 30), Qt::red)) << "an empty path removes the mask";
  EXPECT_TRUE(colourNear(pixel(image, 12, 30), Qt::black));
}

TEST(Shadow, FallsOutsideTheViewByItsOffsetOnceItHasAnOpacity) {
  Stage stage;
  View::setBackgroundColor(stage.view, Qt::white);
  Layer* layer = View::layer(stage.view);
  // The view ends at y 50 and its shadow, moved down by 4, at 54. With radius 0 the edge is sharp,
  // so 52 is shadow, 56 is past it and 8 lies above both.
  layer->setShadowOffset(QSizeF(0, 4));
  layer->setShadowRadius(0);
  QImage image = stage.render();
  EXPECT_EQ(pixel(image, 30, 52).alpha(), 0) << "no shadow at opacity 0";

  layer->setShadowOpacity(1);
  image = stage.render();
  EXPECT_TRUE(colourNear(pixel(image, 30, 52), Qt::black)) << "below the view, within the offset";
  EXPECT_EQ(pixel(image, 30, 56).alpha(), 0) << "beyond the offset";
  EXPECT_EQ(pixel(image, 30, 8).alpha(), 0) << "nothing above";
  EXPECT_TRUE(colourNear(pixel(image, 30, 30), Qt::white)) << "under the view, not over it";

  layer->setShadowRadius(3);
  image = stage.render();
  // The sample lies 1 point past the sharp edge at 54, within reach of a blur of 3.
  const QColor blurred = pixel(image, 30, 55);
  EXPECT_GT(blurred.alpha(), 0);
  EXPECT_LT(blurred.alpha(), 255) << "a radius softens the edge";
}

// The shadow follows what the view draws: a subview that grows grows the shadow.
TEST(Shadow, FollowsTheShapeOfTheContent) {
  Stage stage;
  // The view has no background, so only this child can cast the shadow. At 20 points high it ends
  // at y 30 on the host and its shadow at 34; a shadow of the view's whole bounds would show at 52
  // as well.
  QWidget* content = filledChild(stage.view, Qt::white);
  content->setGeometry(0, 0, 40, 20);
  Layer* layer = View::layer(stage.view);
  layer->setShadowOpacity(1);
  layer->setShadowOffset(QSizeF(0, 4));
  layer->setShadowRadius(1);
  QImage image = stage.render();
  EXPECT_GT(pixel(image, 30, 32).alpha(), 200) << "under the upper half";
  EXPECT_EQ(pixel(image, 30, 52).alpha(), 0);

  // Nothing is called on the layer between the two renders, so the shadow must pick up the new
  // geometry by itself.
  content->setGeometry(0, 0, 40, 40);
  image = stage.render();
  EXPECT_TRUE(colourNear(pixel(image, 30, 32), Qt::white));
  EXPECT_GT(pixel(image, 30, 52).alpha(), 200) << "now under the whole view";
}

TEST(Transform, DrawsTheViewRotatedAndScaledAboutItsCentre) {
  // A bar 40 wide and 10 high centred at (30, 30).
  Stage stage(QSize(40, 10));
  stage.view->move(10, 25);
  View::setBackgroundColor(stage.view, Qt::red);
  QImage image = stage.render();
  // Fixes the starting picture, so the checks after the rotation show a change. The bar covers x
  // 10 to 50 and y 25 to 35; turned about its centre it covers x 25 to 35 and y 10 to 50.
  ASSERT_TRUE(colourNear(pixel(image, 45, 30), Qt::red));
  ASSERT_EQ(pixel(image, 30, 45).alpha(), 0);

  View::setTransform(stage.view, QTransform().rotate(90));
  image = stage.render();
  EXPECT_EQ(pixel(image, 45, 30).alpha(), 0);
  EXPECT_TRUE(colourNear(pixel(image, 30, 45), Qt::red)) << "now standing upright";
  EXPECT_EQ(View::transform(stage.view), QTransform().rotate(90));

  // Replaces the rotation instead of adding to it. Half the width becomes 20 * 1.4 = 28, so the
  // bar reaches from 2 to 58; scaled from its left edge it would miss the sample at 3.
  View::setTransform(stage.view, QTransform::fromScale(1.4, 1));
  image = stage.render();
  EXPECT_TRUE(colourNear(pixel(image, 57, 30), Qt::red)) << "wider than its frame, both ways";
  EXPECT_TRUE(colourNear(pixel(image, 3, 30), Qt::red));

  View::setTransform(stage.view, QTransform());
  image = stage.render();
  EXPECT_EQ(pixel(image, 57, 30).alpha(), 0);
}

TEST(Transform, TouchesStillFindTheViewByItsFrame) {
  Stage stage(QSize(40, 10));
  stage.view->move(10, 25);
  View::setTransform(stage.view, QTransform().rotate(90));
  // The transform changes the drawing only: (45, 30) is inside the frame though nothing is drawn
  // there now, and (30, 45) is drawn on but lies outside the frame.
  EXPECT_EQ(stage.host.childAt(45, 30), stage.view);
  EXPECT_EQ(stage.host.childAt(30, 45), nullptr);
}

struct GradientCase {
  const char* name;
  QPointF start;
  QPointF end;
  // An empty list leaves the two colours at the two ends.
  QList<qreal> locations;
  QPointF at;  // unit point of the layer
  QColor expected;
};

void PrintTo(const GradientCase& c, std::ostream* os) { *os << c.name; }

class Gradient : public ::testing::TestWithParam<GradientCase> {};

TEST_P(Gradient, RunsFromTheStartColourToTheEndColour) {
  Stage stage(QSize(40, 40));
  auto* gradient = new GradientLayer(stage.view);
  gradient->setFrame(QRect(0, 0, 40, 40));
  gradient->setColors({Qt::red, Qt::blue});
  gradient->setLocations(GetParam().locations);
  gradient->setStartPoint(GetParam().start);
  gradient->setEndPoint(GetParam().end);
  const QImage image = stage.render();
  const QPointF at = QPointF(10, 10) + QPointF(GetParam().at.x() * 40, GetParam().at.y() * 40);
  // Unit point 1 lands on 50, one device pixel past the view, so it is held at 49.9, which is the
  // last pixel, 99. That pixel is not quite at the end of the gradient, one reason for the
  // tolerance of 8.
  const QColor actual = pixel(image, qMin(at.x(), 49.9), qMin(at.y(), 49.9));
  EXPECT_TRUE(colourNear(actual, GetParam().expected, 8)) << actual.name(QColor::HexArgb).toStdString();
}

// The horizontal cases run along the bottom edge yet are sampled at half height, since a linear
// gradient does not change across its direction. In the last case the first colour sits at 0.5, so
// 0.4 is still pure red; spread evenly it would be about (153, 0, 102).
INSTANTIATE_TEST_SUITE_P(
    GradientLayer, Gradient,
    ::testing::Values(
        GradientCase{"LeftEndOfAHorizontalGradient", {0, 1}, {1, 1}, {0, 1}, {0, 0.5}, QColor(Qt::red)},
        GradientCase{"RightEndOfAHorizontalGradient", {0, 1}, {1, 1}, {0, 1}, {1, 0.5}, QColor(Qt::blue)},
        GradientCase{"MiddleOfAHorizontalGradient", {0, 1}, {1, 1}, {0, 1}, {0.5, 0.5}, QColor(128, 0, 128)},
        GradientCase{"TopByDefault", {0.5, 0}, {0.5, 1}, {}, {0.5, 0}, QColor(Qt::red)},
        GradientCase{"BottomByDefault", {0.5, 0}, {0.5, 1}, {}, {0.5, 1}, QColor(Qt::blue)},
        GradientCase{"LocationHoldsTheFirstColourUpToIt", {0, 1}, {1, 1}, {0.5, 1}, {0.4, 0.5}, QColor(Qt::red)}),
    [](const ::testing::TestParamInfo<GradientCase>& info) { return std::string(info.param.name); });

TEST(GradientLayer, SitsAboveTheContentAndLetsTouchesThrough) {
  QWidget view;
  view.resize(40, 40);
  auto* content = new QWidget(&view);
  content->setGeometry(view.rect());
  auto* gradient = new GradientLayer(&view);
  gradient->setFrame(view.rect());
  // Qt paints siblings in the order of the child list, so the last child lies on top.
  EXPECT_EQ(view.children().last(), gradient) << "drawn last, over the content";
  // childAt passes over children that are transparent for mouse events, so the content answers
  // only if the gradient lets the point through.
  EXPECT_EQ(view.childAt(5, 5), content) << "a touch on the gradient reaches the content below";
}

}  // namespace

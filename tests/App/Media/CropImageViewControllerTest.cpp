/*
 * Presents the crop screen over a plain host controller on a small phone and checks where the
 * picture lands, how the frame obeys proportions and drags, and which pixels are cut out. Tests
 * open the screen with a picture, mostly pick a proportion, then feed gesture states straight to
 * the controller's handlers; a few send taps and drags through the widgets instead. Confirmed cuts
 * arrive by notification and gather in one list. The expected coordinates hold only for that
 * device profile, and tests that open several screens close each one and let its transition run
 * out before the next.
 */
#include "PhotoTestHelpers.h"
#include "support/ScreenFixture/ScreenFixture.h"

#include "App/Media/CropImageViewController.h"
#include "CoreLib/Utils/Handler.h"
#include "Platform/Runtime/NotificationCenter.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/DeviceProfile.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/ScrollView.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <optional>
#include <vector>

namespace {

// Four coloured quarters, so a cut shows which part of the picture it came from.
QImage quarters(QSize size) {
  // This constructor leaves the pixels uninitialised, so the four fills must cover everything. The
  // right and lower ones take what is left over: a width of 5 splits into 2 and 3.
  QImage image(size, QImage::Format_RGB32);
  QPainter painter(&image);
  const int w = size.width() / 2;
  const int h = size.height() / 2;
  painter.fillRect(0, 0, w, h, Qt::red);
  painter.fillRect(w, 0, size.width() - w, h, Qt::green);
  painter.fillRect(0, h, w, size.height() - h, Qt::blue);
  painter.fillRect(w, h, size.width() - w, size.height() - h, Qt::yellow);
  return image;
}

// Compares side by side within 1e-6 to absorb rounding. A failure is reported at these lines, so
// callers that loop need a SCOPED_TRACE to show which case it was.
void expectRect(const QRectF& actual, const QRectF& expected) {
  EXPECT_NEAR(actual.x(), expected.x(), 1e-6);
  EXPECT_NEAR(actual.y(), expected.y(), 1e-6);
  EXPECT_NEAR(actual.width(), expected.width(), 1e-6);
  EXPECT_NEAR(actual.height(), expected.height(), 1e-6);
}

constexpr QSize kWide(1600, 1200);
constexpr QSize kTall(1200, 1600);

// On the small phone (320 x 568) the band is 300 wide and 380 high: a 4:3 picture fits 300 x 225
// centred on (160, 234), a 3:4 one 225 x 300.
const QRectF kWideHolder(10, 234 - 112.5, 300, 225);
// The left edge is 160 - 112.5 = 47.5 and the top 234 - 150 = 84. The height stops at 300 although
// the band is 380 high: filling the band would give 285 x 380.
const QRectF kTallHolder(160 - 112.5, 84, 225, 300);

// Members are built in the order declared, so the device profile is in force before the screen is
// created. Keep profile first.
struct Crop : testing::Test {
  ScopedDeviceProfile profile{DeviceProfile::small()};
  ScreenFixture screen;
  ViewController* host = new ViewController;
  // A QPointer does not own the controller; it turns null by itself if the controller is deleted.
  QPointer<CropImageViewController> crop;
  QObject observer;
  std::vector<QImage> posted;

  // The notification carries a bare pointer to the image. Copying the image inside the block keeps
  // posted usable whatever the sender does with its own afterwards.
  Crop() {
    screen.window().setRootViewController(host);
    screen.advance(0);
    NotificationCenter::defaultCenter().addObserver(
        &observer, CropImageViewController::kCropOKNotification, nullptr,
        [this](const Notification& n) { posted.push_back(*static_cast<const QImage*>(n.object)); });
  }
  ~Crop() override { screen.window().setRootViewController(nullptr); }

  // The picture is set before the presentation, and the clock then runs through the transition, so
  // callers find the screen laid out and at rest.
  void open(const QImage& image) {
    crop = new CropImageViewController;
    crop->setImage(image);
    host->presentViewController(crop, true);
    screen.advance(kTransitionMs);
  }
  void choose(int index) { crop->clickProportionBtn(crop->proportionBtnArr().at(index)); }
  // The positions are absolute and go through a halfway point. A handler that added the whole
  // distance from the start at each change would end at one and a half times the drag: 15 points
  // instead of 10.
  void dragFrame(QPointF by) {
    const QPointF start = crop->cropFrame().center();
    crop->moveCropView(GestureRecognizerStateBegan, start);
    crop->moveCropView(GestureRecognizerStateChanged, start + by / 2);
    crop->moveCropView(GestureRecognizerStateChanged, start + by);
    crop->moveCropView(GestureRecognizerStateEnded, start + by);
  }
  // Handles are numbered 1 top left, 2 top right, 3 bottom left and 4 bottom right. The drag
  // starts from the handle's present centre, so it works wherever earlier drags left it.
  void dragHandle(int handle, QPointF by) {
    const QPointF start = crop->arrowFrame(handle).center();
    crop->moveCorner(handle, GestureRecognizerStateBegan, start);
    crop->moveCorner(handle, GestureRecognizerStateChanged, start + by);
    crop->moveCorner(handle, GestureRecognizerStateEnded, start + by);
  }
};

// A proportion is height over width, and 0 means free. The comparison is exact on purpose: 4/3
// kept as a float and widened gives 1.3333333730697632, which a double 4/3 would not equal.
TEST_F(Crop, ProportionsInForceAreTheStoredNumbersInSinglePrecision) {
  const double expected[] = {0, 1, 0.75, 1.3333333730697632, 0.5625, 1.7777777910232544};
  for (int i = 0; i < CropImageViewController::kProportionCount; ++i) {
    EXPECT_EQ(CropImageViewController::proportionInForce(i), expected[i]) << i;
  }
}

// In all three cases the picture's longer side becomes 300 points. The scale is picture pixels per
// screen point, so the square one has 500 / 300 = 1.667.
TEST_F(Crop, ThePictureIsFittedIntoTheBandAndTheFrameStartsFreeOverAllOfIt) {
  struct Case {
    const char* what;
    QSize picture;
    QRectF holder;
    double scale;
  };
  for (const Case& c : {Case{"wide", kWide, kWideHolder, 1600 / 300.0}, Case{"tall", kTall, kTallHolder, 1200 / 225.0},
                        Case{"square", QSize(500, 500), QRectF(10, 84, 300, 300), 500 / 300.0}}) {
    SCOPED_TRACE(c.what);
    open(quarters(c.picture));
    ASSERT_EQ(crop->view()->size(), QSize(320, 568));
    expectRect(crop->holderFrame(), c.holder);
    EXPECT_DOUBLE_EQ(crop->imageScale(), c.scale);
    EXPECT_DOUBLE_EQ(crop->imageHWFactor(), double(c.picture.height()) / c.picture.width());
    EXPECT_EQ(crop->currentProportion(), 0);
    expectRect(crop->cropFrame(), c.holder);
    EXPECT_TRUE(crop->proportionBtnArr().at(0)->isSelected());
    // The row of proportion buttons is wider than the 320-point screen, so it cannot be seen whole
    // without scrolling.
    EXPECT_EQ(crop->cropProportionScrollView()->contentSize(), QSizeF(460, 30));
    crop->clickCancelBtn();
    screen.advance(kTransitionMs);
  }
  EXPECT_TRUE(posted.empty()) << "cancelling posts nothing";
}

// The frame takes the holder's full width if the height that follows fits, otherwise its full
// height. On the wide picture 16:9 gives 300 x 168.75, while 3:4 would need a height of 400 and so
// becomes 225 / 1.3333 = 168.75 wide.
TEST_F(Crop, EachProportionStartsFromTheLargestCentredFrameThatFits) {
  struct Case {
    QSize picture;
    int index;
    QSizeF frame;
  };
  const Case cases[] = {
      {kWide, 0, {300, 225}},      {kWide, 1, {225, 225}},      {kWide, 2, {300, 225}},
      {kWide, 3, {168.75, 225}},   {kWide, 4, {300, 168.75}},   {kWide, 5, {126.5625, 225}},
      {kTall, 0, {225, 300}},      {kTall, 1, {225, 225}},      {kTall, 2, {225, 168.75}},
      {kTall, 3, {225, 300}},      {kTall, 4, {225, 126.5625}}, {kTall, 5, {168.75, 300}},
  };
  // The screen is opened once for each picture and goes through its proportions in turn, so every
  // choice must also replace the frame of the one before.
  for (const QSize picture : {kWide, kTall}) {
    open(quarters(picture));
    for (const Case& c : cases) {
      if (c.picture != picture) continue;
      SCOPED_TRACE(testing::Message() << picture.width() << "x" << picture.height() << " proportion " << c.index);
      choose(c.index);
      EXPECT_EQ(crop->currentProportion(), CropImageViewController::proportionInForce(c.index));
      // Single-precision proportions leave a trace in the last digits.
      EXPECT_NEAR(crop->cropFrame().width(), c.frame.width(), 1e-4);
      // Centres are held to a tighter tolerance than sizes, because an error in the size spreads
      // evenly to both sides and leaves the centre alone.
      EXPECT_NEAR(crop->cropFrame().height(), c.frame.height(), 1e-4);
      EXPECT_NEAR(crop->cropFrame().center().x(), crop->holderFrame().center().x(), 1e-6);
      EXPECT_NEAR(crop->cropFrame().center().y(), crop->holderFrame().center().y(), 1e-6);
      // The chosen button is selected and the others are not, so a new choice has to clear the old
      // one.
      for (int i = 0; i < CropImageViewController::kProportionCount; ++i) {
        EXPECT_EQ(crop->proportionBtnArr().at(i)->isSelected(), i == c.index);
      }
      // Each handle's outer corner lies 2 points outside the frame's corner.
      const QRectF C = crop->cropFrame();
      EXPECT_EQ(crop->arrowFrame(1).topLeft(), C.topLeft() - QPointF(2, 2));
      EXPECT_EQ(crop->arrowFrame(2).topRight(), C.topRight() + QPointF(2, -2));
      EXPECT_EQ(crop->arrowFrame(3).bottomLeft(), C.bottomLeft() + QPointF(-2, 2));
      EXPECT_EQ(crop->arrowFrame(4).bottomRight(), C.bottomRight() + QPointF(2, 2));
      EXPECT_EQ(crop->arrowFrame(1).size(), QSizeF(25, 22));
    }
    crop->clickCancelBtn();
    screen.advance(kTransitionMs);
  }
}

// The room to move is what the frame leaves free in the holder. A 225 square in a width of 300 has
// 37.5 points on either side, so a drag of 200 ends at x = 310 - 225 = 85.
TEST_F(Crop, DraggingTheFrameStopsAtTheHoldersEdges) {
  open(quarters(kWide));
  const QRectF H = kWideHolder;
  struct Case {
    const char* what;
    int proportion;
    QPointF by;
    QPointF origin;  // expected
  };
  const Case cases[] = {
      {"square frame right, past the edge", 1, {200, 0}, {H.right() - 225, H.top()}},
      {"square frame left and up, past both edges", 1, {-200, -80}, {H.left(), H.top()}},
      {"square frame within the holder", 1, {10, 0}, {H.left() + 37.5 + 10, H.top()}},
      {"16:9 frame down, past the edge", 4, {0, 100}, {H.left(), H.bottom() - 168.75}},
      {"free frame covering the holder does not move", 0, {50, 50}, {H.left(), H.top()}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Choosing again recentres the frame, even for the proportion already in force. The third case
    // depends on it: the second leaves the square at the left edge, yet the expected x starts from
    // 37.5.
    choose(c.proportion);
    const QSizeF size = crop->cropFrame().size();
    dragFrame(c.by);
    EXPECT_NEAR(crop->cropFrame().x(), c.origin.x(), 1e-4);
    EXPECT_NEAR(crop->cropFrame().y(), c.origin.y(), 1e-4);
    EXPECT_EQ(crop->cropFrame().size(), size);
    EXPECT_EQ(crop->arrowFrame(1).topLeft(), crop->cropFrame().topLeft() - QPointF(2, 2));
  }
}

// A corner handle moves the two edges that meet at it, so the neighbours sharing those edges have
// to move along while the opposite corner stays.
TEST_F(Crop, FreeHandlesStayInTheirRangesAndTheirNeighboursFollow) {
  open(quarters(kWide));
  const QRectF H = kWideHolder;
  struct Case {
    const char* what;
    int handle;
    QPointF by;
    QRectF frame;  // expected
  };
  // The least width is two handles of 25 and a gap of 20, less the 2 points by which each handle
  // overhangs: 70 - 4 = 66. The height is 22 + 20 + 22 - 4 = 60 in the same way.
  const Case cases[] = {
      // Handle 1 stops 20 points before handle 2 and handle 3: the least frame, 66 x 60.
      {"handle 1 towards handle 4", 1, {1000, 1000}, {H.right() - 66, H.bottom() - 60, 66, 60}},
      {"handle 1 outwards stops at the holder's corner", 1, {-1000, -1000}, H},
      {"handle 4 outwards stops at the holder's corner", 4, {1000, 1000}, H},
      {"handle 2 inwards by 50 and 40", 2, {-50, 40}, {H.left(), H.top() + 40, 250, 185}},
      {"handle 3 towards handle 2", 3, {1000, -1000}, {H.right() - 66, H.top(), 66, 60}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Goes back to the frame over the whole holder; without this each drag would start from the
    // frame the case before had left.
    choose(0);
    dragHandle(c.handle, c.by);
    expectRect(crop->cropFrame(), c.frame);
    // The handles line up on the frame's corners again.
    EXPECT_EQ(crop->arrowFrame(1).topLeft(), crop->cropFrame().topLeft() - QPointF(2, 2));
    EXPECT_EQ(crop->arrowFrame(2).topRight(), crop->cropFrame().topRight() + QPointF(2, -2));
    EXPECT_EQ(crop->arrowFrame(3).bottomLeft(), crop->cropFrame().bottomLeft() + QPointF(-2, 2));
    EXPECT_EQ(crop->arrowFrame(4).bottomRight(), crop->cropFrame().bottomRight() + QPointF(2, 2));
  }
}

// Here the frame itself is kept at least 70 wide and 64 high, and the limit reached first decides.
// At 4:3 a width of 70 would be only 52.5 high, so the height rules and the width is 64 / 0.75 =
// 85.33. At 9:16 the width rules.
TEST_F(Crop, FixedProportionHandlesKeepTheOppositeCornerAndTheLeastSize) {
  struct Case {
    const char* what;
    QSize picture;
    int proportion;
    int handle;
    QPointF by;
    QSizeF size;        // expected
    const char* kept;   // the corner of the frame before the drag that stays
  };
  const Case cases[] = {
      {"4:3, handle 4 inwards: never below 64 high", kWide, 2, 4, {-1000, -1000}, {64 / 0.75, 64}, "topLeft"},
      {"1:1, handle 1 inwards: never below 70 wide", kWide, 1, 1, {1000, 1000}, {70, 70}, "bottomRight"},
      {"1:1, handle 2 inwards by 100", kWide, 1, 2, {-100, 0}, {125, 125}, "bottomLeft"},
      {"9:16 on a tall picture, handle 3 inwards: 70 wide", kTall, 5, 3, {1000, -1000},
       {70, 70 * CropImageViewController::proportionInForce(5)}, "topRight"},
      {"16:9, handle 4 outwards: held by the room to the holder's edge", kWide, 4, 4, {1000, 1000}, {300, 168.75},
       "topLeft"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    open(quarters(c.picture));
    choose(c.proportion);
    const QRectF before = crop->cropFrame();
    dragHandle(c.handle, c.by);
    const QRectF after = crop->cropFrame();
    EXPECT_NEAR(after.width(), c.size.width(), 1e-3);
    EXPECT_NEAR(after.height(), c.size.height(), 1e-3);
    // The ratio is checked against the single-precision number in force, not against an ideal 4:3
    // or 16:9, which is why so small a tolerance can hold.
    EXPECT_NEAR(after.height() / after.width(), crop->currentProportion(), 1e-9);
    const QString kept = QString::fromLatin1(c.kept);
    // Any name other than the first three counts as bottomRight, so a misspelt corner in the table
    // would silently check the wrong one.
    const QPointF was = kept == "topLeft" ? before.topLeft() : kept == "topRight" ? before.topRight()
                        : kept == "bottomLeft" ? before.bottomLeft() : before.bottomRight();
    const QPointF is = kept == "topLeft" ? after.topLeft() : kept == "topRight" ? after.topRight()
                       : kept == "bottomLeft" ? after.bottomLeft() : after.bottomRight();
    EXPECT_NEAR(is.x(), was.x(), 1e-6);
    EXPECT_NEAR(is.y(), was.y(), 1e-6);
    // The holder is widened by a hair on each side, so that a frame lying on its edge is not
    // refused for rounding.
    EXPECT_TRUE(crop->holderFrame().adjusted(-1e-6, -1e-6, 1e-6, 1e-6).contains(after));
    crop->clickCancelBtn();
    screen.advance(kTransitionMs);
  }
}

// Points become pixels through the scale of 5.333. The centred square starts 37.5 points in, which
// is pixel 200, and its 225 points make 1200 pixels; the 16:9 frame on the tall picture is
// 126.5625 points high, which makes 675. The colour then proves that the right part was copied,
// not merely the right size.
TEST_F(Crop, TheCutIsTheFrameInThePicturesPixels) {
  struct Case {
    const char* what;
    QSize picture;
    int proportion;
    QPointF frameMove;
    QRect cut;       // expected, in pixels
    QPointF probe;   // where to look in the cut, as shares of its size
    QColor colour;   // the quarter of the picture found there
  };
  const Case cases[] = {
      {"wide, whole picture", kWide, 0, {}, {0, 0, 1600, 1200}, {0.75, 0.75}, Qt::yellow},
      {"tall, whole picture", kTall, 0, {}, {0, 0, 1200, 1600}, {0.75, 0.75}, Qt::yellow},
      {"wide, centred square", kWide, 1, {}, {200, 0, 1200, 1200}, {0.75, 0.75}, Qt::yellow},
      {"wide, square at the left edge", kWide, 1, {-500, 0}, {0, 0, 1200, 1200}, {0.25, 0.75}, Qt::blue},
      {"tall, 16:9 at the top", kTall, 4, {0, -500}, {0, 0, 1200, 675}, {0.75, 0.25}, Qt::green},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The list lasts for the whole test, so it is emptied before each case to make the count of
    // one below meaningful.
    posted.clear();
    open(quarters(c.picture));
    choose(c.proportion);
    if (!c.frameMove.isNull()) dragFrame(c.frameMove);
    EXPECT_EQ(crop->cropAreaInImage(), c.cut);
    screen.tap(crop->okButton(), crop->okButton()->rect().center());
    // Order matters to listeners: the tap only starts the dismissal, and the cut is sent once the
    // transition time has passed.
    EXPECT_TRUE(posted.empty()) << "the cut is announced after the dismissal";
    screen.advance(kTransitionMs);
    EXPECT_EQ(host->presentedViewController(), nullptr);
    // Stops the test here if nothing was posted, since the next line reads the first element.
    ASSERT_EQ(posted.size(), 1u);
    const QImage& cut = posted[0];
    EXPECT_EQ(cut.size(), c.cut.size());
    EXPECT_EQ(cut.pixelColor(int(cut.width() * c.probe.x()), int(cut.height() * c.probe.y())), c.colour);
  }
}

// Only the overlap with the picture is returned: asking for 30 x 30 at (90, 70) in 100 x 80 leaves
// 10 x 10. No overlap gives a null image, which the table writes as a default QSize, whose
// isEmpty() is true. The suite has its own name because GoogleTest does not allow TEST and TEST_F
// to share one.
TEST(CropCut, ARectangleReachingPastThePictureIsCutBackToIt) {
  const QImage picture = quarters(QSize(100, 80));
  struct Case {
    QRect asked;
    QSize size;
  };
  for (const Case& c : {Case{{0, 0, 100, 80}, {100, 80}}, Case{{90, 70, 30, 30}, {10, 10}},
                        Case{{-10, -10, 20, 20}, {10, 10}}, Case{{200, 0, 10, 10}, {}}}) {
    const QImage cut = Handler::imageAtRect(picture, c.asked);
    EXPECT_EQ(cut.isNull(), c.size.isEmpty());
    if (!cut.isNull()) { EXPECT_EQ(cut.size(), c.size); }
  }
  EXPECT_TRUE(Handler::imageAtRect(QImage(), {0, 0, 10, 10}).isNull());
}

// open() already runs one transition for the presentation; the second advance gives the dismissal
// its time. Cancelling in this way must not announce a cut.
TEST_F(Crop, WithoutAPictureTheScreenCancelsAtOnce) {
  open(QImage());
  screen.advance(kTransitionMs);
  EXPECT_EQ(host->presentedViewController(), nullptr);
  EXPECT_TRUE(posted.empty());
}

// Goes through the widgets, so it also covers the wiring from touches to the handlers that the
// other tests call directly.
TEST_F(Crop, TouchesDragTheFrameAndChooseProportions) {
  open(quarters(kWide));
  Button* square = crop->proportionBtnArr().at(1);
  screen.tap(square, square->rect().center());
  EXPECT_EQ(crop->currentProportion(), 1);
  QWidget* frame = crop->cropView();
  const QPoint middle = frame->rect().center();
  screen.drag(frame, middle, middle + QPoint(300, 0));
  expectRect(crop->cropFrame(), QRectF(kWideHolder.right() - 225, kWideHolder.top(), 225, 225));
  // The frame's exact top is 121.5, but widget geometry holds whole numbers, so the widget sits at
  // 122. Its left edge is 310 - 225 = 85.
  EXPECT_EQ(frame->geometry(), QRect(85, 122, 225, 225));
  QWidget* handle = crop->arrow(3);
  const QPoint grip = handle->rect().center();
  screen.drag(handle, grip, grip + QPoint(40, 0));
  // Handle 3 is the bottom left one, so pulling it right narrows the frame from the left while the
  // right edge stays at 310.
  EXPECT_LT(crop->cropFrame().width(), 225);
  EXPECT_NEAR(crop->cropFrame().right(), kWideHolder.right(), 1e-6) << "the corner opposite handle 3 stays";
}

TEST_F(Crop, Screenshot) {
  open(quarters(kWide));
  choose(2);
  // At 4:3 the frame covers the whole wide picture at first. Pulling the bottom right handle
  // inwards uncovers a strip there, which gives the test a dimmed area to look at.
  dragHandle(4, {-60, -40});
  const QString path = screen.saveScreenshot("crop-screen");
  const QImage shot(path);
  ASSERT_FALSE(shot.isNull());
  const qreal scale = shot.width() / qreal(screen.window().width());
  // Inside the frame the picture shows at full strength; outside it is dimmed.
  const QPointF inside = crop->cropFrame().topLeft() + QPointF(20, 20);
  // This point lies in the yellow quarter, whose red and green are both 255 at full strength. The
  // bounds below therefore tell a darkened picture from an untouched one and from plain black.
  const QPointF outside = crop->holderFrame().bottomRight() - QPointF(10, 10);
  const QColor bright = shot.pixelColor((inside * scale).toPoint());
  const QColor dimmed = shot.pixelColor((outside * scale).toPoint());
  EXPECT_GT(bright.red(), 200);
  EXPECT_LT(dimmed.red(), 80);
  EXPECT_GT(dimmed.red() + dimmed.green(), 20) << "dimmed, not hidden";
}

}  // namespace

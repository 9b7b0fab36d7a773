/*
 * Lets the user choose a rectangle of a picture and posts the cut piece as a notification. Three
 * sets of rectangles in the root view's coordinates hold the state: the fitted picture, the crop
 * frame and the four corner handles. Moving the frame or choosing a proportion changes the crop
 * frame first and derives the handles from it; dragging a corner in free mode goes the other way,
 * from the handles to the frame. applyFrames copies the result to the widgets, and resetCropMask
 * cuts the matching hole in the dim layer. On confirmation, cropAreaInImage turns the frame into
 * pixels.
 */
#include "App/Media/CropImageViewController.h"

#include "CoreLib/Utils/Handler.h"
#include "Platform/Runtime/Log.h"
#include "Platform/Runtime/NotificationCenter.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/DeviceProfile.h"
#include "Platform/UI/Font.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Layer.h"
#include "Platform/UI/PanGestureRecognizer.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/View.h"

#include <QPainterPath>

#include <algorithm>
#include <memory>

namespace {

// One choice in the bottom bar: its two pictures and the shape it forces on the frame.
struct Proportion {
  const char* normalImage;
  const char* selectedImage;
  double value;  // height over width; 0 is free
};
// The position in this table is also the button's index in proportionBtnArr_, so both must keep
// the same order. The value is height over width, so 4:3 is stored as 0.75.
const Proportion kProportions[CropImageViewController::kProportionCount] = {
    {"crop_free.png", "cropHL_free.png", 0},   {"crop_1_1.png", "cropHL_1_1.png", 1},
    {"crop_4_3.png", "cropHL_4_3.png", 0.75},  {"crop_3_4.png", "cropHL_3_4.png", 4.0 / 3.0},
    {"crop_16_9.png", "cropHL_16_9.png", 0.5625}, {"crop_9_16.png", "cropHL_9_16.png", 16.0 / 9.0},
};

constexpr qreal kBorder = 2;            // the frame's white border; handles stand this far outside it
constexpr qreal kHandleGap = 20;        // free mode: the least room between two handles
constexpr qreal kMinFixedWidth = 70;    // fixed proportion of 1 or more: the least width
constexpr qreal kMinFixedHeight = 64;   // fixed proportion below 1: the least height
constexpr qreal kButtonSide = 30;
constexpr qreal kButtonPitch = 78;      // a button and the 48 points to the next
constexpr qreal kBarMargin = 20;

// Rounding happens only here, on the way to a widget. The stored frames keep their fractions, so a
// long drag made of small steps does not drift.
QRect placed(const QRectF& frame) {
  return QRect(qRound(frame.x()), qRound(frame.y()), qRound(frame.width()), qRound(frame.height()));
}

}  // namespace

CropImageViewController::CropImageViewController(QObject* parent) : ViewController(parent) {}

CropImageViewController::~CropImageViewController() = default;

// An index outside the table counts as free. The value passes through float, which slightly
// changes 4/3 and 16/9 but keeps 0, 1, 0.75 and 0.5625 exact, so the comparisons with 0 and 1
// elsewhere hold.
double CropImageViewController::proportionInForce(int index) {
  if (index < 0 || index >= kProportionCount) return 0;
  return double(float(kProportions[index].value));
}

void CropImageViewController::viewDidLoad() {
  ViewController::viewDidLoad();
  QWidget* root = view();
  View::setBackgroundColor(root, Qt::black);
  currentProportion_ = 0;

  imageHolderView_ = new ImageView(root);
  imageHolderView_->setContentMode(ViewContentModeScaleToFill);

  cropMaskView_ = new QWidget(root);
  View::setBackgroundColor(cropMaskView_, QColor(0, 0, 0, qRound(0.8 * 255)));
  // The layer covers the whole screen and must not catch touches itself.
  cropMaskView_->setAttribute(Qt::WA_TransparentForMouseEvents);

  cropView_ = new QWidget(root);
  cropViewPan_ = new PanGestureRecognizer(cropView_);
  cropViewPan_->attachTo(cropView_);
  // The location is measured in the mask view because that one stands still. Measured in
  // cropView_, which moves along with the drag, the differences between two points would be wrong.
  cropViewPan_->addTarget([this](GestureRecognizer* pan) {
    moveCropView(pan->state(), pan->locationInView(cropMaskView_));
  });

  // The handles are numbered 1 top left, 2 top right, 3 bottom left, 4 bottom right; the arrays
  // hold them at number - 1.
  for (int handle = 1; handle <= 4; ++handle) {
    auto* arrow = new ImageView(root);
    arrow->setImage(Image::imageNamed(QStringLiteral("crop_corner_%1.png").arg(handle)));
    arrow->setContentMode(ViewContentModeScaleToFill);
    auto* pan = new PanGestureRecognizer(arrow);
    pan->attachTo(arrow);
    pan->addTarget([this, handle](GestureRecognizer* recognizer) {
      moveCorner(handle, recognizer->state(), recognizer->locationInView(cropMaskView_));
    });
    arrows_[size_t(handle - 1)] = arrow;
    arrowPans_[size_t(handle - 1)] = pan;
  }

  cancelButton_ = new Button(root);
  cancelButton_->setTitle(QStringLiteral("取消"));
  cancelButton_->setTitleColor(Qt::white);
  cancelButton_->setTitleFont(Font::system(16));
  cancelButton_->addTarget(ControlEventTouchUpInside, [this](Control*) { clickCancelBtn(); }, this);
  okButton_ = new Button(root);
  okButton_->setTitle(QStringLiteral("确定"));
  okButton_->setTitleColor(Qt::white);
  okButton_->setTitleFont(Font::system(16));
  okButton_->addTarget(ControlEventTouchUpInside, [this](Control*) { clickOkBtn(); }, this);

  cropProportionScrollView_ = new ScrollView(root);
  cropProportionScrollView_->setShowsHorizontalScrollIndicator(false);

  // The order matters: loadImage needs the views made above and sets holderFrame_, the buttons
  // must exist before one can be chosen, and the first choice (free) sizes the crop frame from
  // holderFrame_.
  loadImage();
  setUpCropProportionView();
  clickProportionBtn(proportionBtnArr_.value(0));
}

void CropImageViewController::viewDidAppear(bool animated) {
  ViewController::viewDidAppear(animated);
  // Nothing to cut: leave at once, as a cancel does.
  if (image_.isNull()) {
    Log::line(QStringLiteral("crop: no picture to cut; closing"));
    dismissViewControllerAnimated(false);
  }
}

void CropImageViewController::viewDidLayoutSubviews() {
  ViewController::viewDidLayoutSubviews();
  const int width = view()->width();
  const int height = view()->height();
  cancelButton_->setGeometry(0, 14, 64, 30);
  okButton_->setGeometry(width - 64, 14, 64, 30);
  cropProportionScrollView_->setGeometry(0, height - int(kBottomBand) + 57, width, int(kButtonSide));
  applyFrames();
}

// Fits the picture so that its longer side equals `side`. With side 355, a picture of 1000 x 2000
// has factor 2 and becomes 177.5 x 355, and one of 2000 x 1000 becomes 355 x 177.5. The holder
// keeps the picture's shape, so the single imageScale_ serves both directions.
void CropImageViewController::loadImage() {
  const QSize screen = DeviceProfile::current().screenSize();
  const qreal W = screen.width();
  const qreal H = screen.height();
  // The holder as the scene lays it out: a 10-point margin each side, the band's height.
  const QRectF scene(10, kTopBand, W - 20, H - kTopBand - kBottomBand);
  const qreal side = std::min({scene.width(), W - 20, H - kTopBand - kBottomBand});
  // Without a picture a square stands in, so that the later frame arithmetic still has a size to
  // work with.
  if (image_.isNull() || image_.width() <= 0) {
    holderFrame_ = QRectF(scene.topLeft(), QSizeF(side, side));
  } else {
    imageHWFactor_ = double(image_.height()) / image_.width();
    const QSizeF size = imageHWFactor_ > 1 ? QSizeF(side / imageHWFactor_, side) : QSizeF(side, side * imageHWFactor_);
    holderFrame_ = QRectF(scene.topLeft(), size);
  }
  holderFrame_.moveCenter(QPointF(W / 2, kTopBand + (H - kTopBand - kBottomBand) / 2));
  // Pixels per point of the holder as fitted, so the cut matches the frame for tall pictures too.
  imageScale_ = image_.isNull() ? 1.0 : image_.width() / holderFrame_.width();
  imageHolderView_->setImage(image_);
  okButton_->setEnabled(!image_.isNull());
  applyFrames();
}

void CropImageViewController::setUpCropProportionView() {
  const int n = kProportionCount;
  // For six buttons this is 6 * 30 + 2 * 20 + 5 * 48 = 460. The last one starts at 20 + 78 * 5 =
  // 410 and ends at 440, which leaves the same margin of 20 as on the left.
  const float contentWidth = float(n) * float(kButtonSide) + 2 * float(kBarMargin) + float(n - 1) * 48.0f;
  cropProportionScrollView_->setContentSize(QSizeF(contentWidth, kButtonSide));
  for (int i = 0; i < n; ++i) {
    auto* button = new Button(cropProportionScrollView_->contentView());
    button->setGeometry(int(kBarMargin + kButtonPitch * i), 0, int(kButtonSide), int(kButtonSide));
    button->setBackgroundImage(Image::imageNamed(QString::fromLatin1(kProportions[i].normalImage)), ControlStateNormal);
    button->setBackgroundImage(Image::imageNamed(QString::fromLatin1(kProportions[i].selectedImage)),
                               ControlStateSelected);
    button->addTarget(ControlEventTouchUpInside, [this](Control* sender) { clickProportionBtn(static_cast<Button*>(sender)); },
                      this);
    proportionBtnArr_.append(button);
  }
}

// Gives the frame the largest size of the chosen shape that fits the holder, centred, and so drops
// earlier drags. In a holder of 355 x 177.5, the proportion 0.75 would need a height of 266.25; it
// is capped at 177.5 and the width becomes about 236.7.
void CropImageViewController::clickProportionBtn(Button* button) {
  const int index = int(proportionBtnArr_.indexOf(button));
  // Also covers a null button, which is what value(0) yields for an empty list.
  if (index < 0) return;
  for (Button* each : proportionBtnArr_) each->setSelected(false);
  button->setSelected(true);
  currentProportion_ = proportionInForce(index);
  const double P = currentProportion_;
  const qreal Hw = holderFrame_.width();
  const qreal Hh = holderFrame_.height();
  QSizeF size;
  if (P == 0) {
    size = holderFrame_.size();
  } else if (P < 1) {
    const qreal height = std::min(Hw * P, Hh);
    size = QSizeF(height / P, height);
  } else if (P == 1) {
    const qreal side = std::min(Hw, Hh);
    size = QSizeF(side, side);
  } else {
    const qreal width = std::min(Hh / P, Hw);
    size = QSizeF(width, width * P);
  }
  cropFrame_ = QRectF(QPointF(), size);
  cropFrame_.moveCenter(holderFrame_.center());
  View::layer(cropView_)->setBorderWidth(kBorder);
  View::layer(cropView_)->setBorderColor(Qt::white);
  // Comes before the mask, because it ends in applyFrames, which gives the mask view the size that
  // resetCropMask reads.
  resetAllArrows();
  resetCropMask();
}

// Changes only the stored frame; the widget follows at the next applyFrames.
void CropImageViewController::setArrowCenter(int handle, const QPointF& center) {
  QRectF& frame = arrowFrames_[size_t(handle - 1)];
  frame.setSize(QSizeF(kArrowWidth, kArrowHeight));
  frame.moveCenter(center);
}

// Each handle lies over its corner with its outer edges 2 points outside the frame: a frame
// starting at x = 100 puts the left handles at 98.
void CropImageViewController::resetAllArrows() {
  const QRectF& C = cropFrame_;
  const qreal halfW = kArrowWidth / 2;
  const qreal halfH = kArrowHeight / 2;
  setArrowCenter(1, QPointF(C.left() - kBorder + halfW, C.top() - kBorder + halfH));
  setArrowCenter(2, QPointF(C.right() + kBorder - halfW, C.top() - kBorder + halfH));
  setArrowCenter(3, QPointF(C.left() - kBorder + halfW, C.bottom() + kBorder - halfH));
  setArrowCenter(4, QPointF(C.right() + kBorder - halfW, C.bottom() + kBorder - halfH));
  applyFrames();
}

// The reverse of resetAllArrows, read from handles 1, 2 and 3 alone, so these must be lined up
// first. Left edge 98 and right edge 302 give a frame from 100 with width 302 - 98 - 4 = 200.
void CropImageViewController::resetCropView() {
  const QRectF a1 = arrowFrame(1);
  cropFrame_ = QRectF(a1.left() + kBorder, a1.top() + kBorder, arrowFrame(2).right() - a1.left() - 2 * kBorder,
                      arrowFrame(3).bottom() - a1.top() - 2 * kBorder);
  applyFrames();
}

void CropImageViewController::resetCropMask() {
  if (!cropMaskView_) return;
  QPainterPath path;
  // With the odd-even rule the inner rectangle counts twice and falls out of the mask, so the
  // picture shows there undimmed.
  path.setFillRule(Qt::OddEvenFill);
  path.addRect(QRectF(cropMaskView_->rect()));
  // The hole: the inside of the frame's border.
  path.addRect(cropFrame_.adjusted(kBorder, kBorder, -kBorder, -kBorder));
  View::layer(cropMaskView_)->setMask(path);
}

// The handles are switched off during the drag, so that two gestures do not change the frame at
// once; both an end and a cancel must switch them on again.
void CropImageViewController::moveCropView(GestureRecognizerState state, const QPointF& point) {
  if (state == GestureRecognizerStateBegan) {
    startPointCropView_ = point;
    setArrowsTouchable(false);
  } else if (state == GestureRecognizerStateChanged) {
    const QRectF& Hd = holderFrame_;
    QPointF origin = cropFrame_.topLeft() + (point - startPointCropView_);
    // Keeps the frame inside the holder without changing its size. In a holder from 10 to 365, a
    // frame 200 wide can start between 10 and 165.
    origin.setX(std::min(std::max(origin.x(), Hd.left()), Hd.right() - cropFrame_.width()));
    origin.setY(std::min(std::max(origin.y(), Hd.top()), Hd.bottom() - cropFrame_.height()));
    cropFrame_.moveTopLeft(origin);
    // Stored at each step, so the next difference covers one step only. Movement beyond the limit
    // is dropped, and the frame turns back as soon as the finger does.
    startPointCropView_ = point;
  } else if (state == GestureRecognizerStateEnded || state == GestureRecognizerStateCancelled) {
    setArrowsTouchable(true);
  }
  resetCropMask();
  resetAllArrows();
}

// Moves one handle by the latest step, within limits, then lets the other handles, the frame and
// the mask follow. The pan of the whole frame is off until the drag ends or is cancelled.
void CropImageViewController::moveCorner(int handle, GestureRecognizerState state, const QPointF& point) {
  if (handle < 1 || handle > 4) return;
  QPointF& start = startPoints_[size_t(handle - 1)];
  if (state == GestureRecognizerStateBegan) {
    start = point;
    if (cropViewPan_) cropViewPan_->setEnabled(false);
  } else if (state == GestureRecognizerStateChanged) {
    const QRectF& Hd = holderFrame_;
    const QRectF a1 = arrowFrame(1), a2 = arrowFrame(2), a3 = arrowFrame(3), a4 = arrowFrame(4);
    const qreal xGap = kArrowWidth + kHandleGap;
    const qreal yGap = kArrowHeight + kHandleGap;
    // The largest left edge of a right-hand handle: its outer side then stands 2 points outside
    // the holder, which puts the frame's own edge exactly on it.
    const qreal rightEdge = Hd.right() - kArrowWidth + kBorder;
    const qreal bottomEdge = Hd.bottom() - kArrowHeight + kBorder;
    struct Range {
      qreal xFrom, xTo, yFrom, yTo;
    };
    // One entry for each handle, as limits for its top left corner. Towards the holder's edge it
    // may go 2 points outside; towards its neighbour it must leave 20 points free. For handle 1, x
    // ends at a2.left() minus the handle's width minus 20.
    const Range ranges[4] = {
        {Hd.left() - kBorder, a2.left() - xGap, Hd.top() - kBorder, a3.top() - yGap},
        {a1.right() + kHandleGap, rightEdge, Hd.top() - kBorder, a4.top() - yGap},
        {Hd.left() - kBorder, a4.left() - xGap, a1.bottom() + kHandleGap, bottomEdge},
        {a3.right() + kHandleGap, rightEdge, a2.bottom() + kHandleGap, bottomEdge},
    };
    const Range& range = ranges[handle - 1];
    QRectF& frame = arrowFrames_[size_t(handle - 1)];
    QPointF origin = frame.topLeft() + (point - start);
    // The upper bound wins when the two cross.
    origin.setX(std::min(std::max(origin.x(), range.xFrom), range.xTo));
    origin.setY(std::min(std::max(origin.y(), range.yFrom), range.yTo));
    frame.moveTopLeft(origin);
    start = point;
  } else if (state == GestureRecognizerStateEnded || state == GestureRecognizerStateCancelled) {
    if (cropViewPan_) cropViewPan_->setEnabled(true);
  }
  // Must come before resetCropView, which reads the frame back from the handles and would
  // otherwise see a moved corner with neighbours still in their old places. With a fixed
  // proportion the handles are already derived from the frame, so reading them back gives the same
  // frame.
  resetArrowsFollow(handle);
  resetCropView();
  resetCropMask();
}

// Free mode shifts two neighbours and takes the frame from the handles. A fixed proportion
// computes a new frame and places all four handles from it, including the dragged one, which may
// therefore end up away from the finger.
void CropImageViewController::resetArrowsFollow(int handle) {
  const QRectF K = arrowFrame(handle);
  if (currentProportion_ == 0) {
    // The two neighbours line up with the moved handle: one on its row, one on its column.
    const QPointF c = K.center();
    auto alignY = [this](int other, qreal y) { setArrowCenter(other, QPointF(arrowFrame(other).center().x(), y)); };
    auto alignX = [this](int other, qreal x) { setArrowCenter(other, QPointF(x, arrowFrame(other).center().y())); };
    switch (handle) {
      case 1: alignY(2, c.y()); alignX(3, c.x()); break;
      case 2: alignY(1, c.y()); alignX(4, c.x()); break;
      case 3: alignX(1, c.x()); alignY(4, c.y()); break;
      case 4: alignX(2, c.x()); alignY(3, c.y()); break;
    }
    resetCropView();
    return;
  }
  // A fixed proportion: the corner opposite the handle stays, the size follows the handle's inner edges.
  const QRectF C = cropFrame_;
  const QRectF& Hd = holderFrame_;
  const bool left = handle == 1 || handle == 3;
  const bool top = handle == 1 || handle == 2;
  // Width and height that the dragged handle asks for, measured from the opposite edge. Only one
  // of them is used: the width for proportions of 1 or more, the height below 1.
  const qreal wk = left ? C.right() - (K.left() + kBorder) : (K.right() - kBorder) - C.left();
  const qreal hk = top ? C.bottom() - (K.top() + kBorder) : (K.bottom() - kBorder) - C.top();
  // The space from the fixed edge to the holder's border on the dragged side.
  const qreal roomW = left ? C.right() - Hd.left() : Hd.right() - C.left();
  const qreal roomH = top ? C.bottom() - Hd.top() : Hd.bottom() - C.top();
  const double P = currentProportion_;
  qreal width = 0;
  qreal height = 0;
  // The minimum is applied first and the room last, so the room wins. For 4/3, a width of 90 asks
  // for a height of 120; with only 100 of room the frame becomes 75 x 100. For 0.75, a height of
  // 40 is raised to 64 and the width becomes about 85.3.
  if (P >= 1) {
    height = std::min(std::max(wk, kMinFixedWidth) * P, roomH);
    width = height / P;
  } else {
    width = std::min(std::max(hk, kMinFixedHeight) / P, roomW);
    height = width * P;
  }
  QRectF frame(QPointF(), QSizeF(width, height));
  // Exactly one of these applies. It pins the corner diagonally opposite the handle, so dragging
  // handle 1 keeps the bottom right in place.
  if (left && top) frame.moveBottomRight(C.bottomRight());
  if (!left && top) frame.moveBottomLeft(C.bottomLeft());
  if (left && !top) frame.moveTopRight(C.topRight());
  if (!left && !top) frame.moveTopLeft(C.topLeft());
  cropFrame_ = frame;
  resetAllArrows();
}

void CropImageViewController::setArrowsTouchable(bool touchable) {
  for (GestureRecognizer* pan : arrowPans_) {
    if (pan) pan->setEnabled(touchable);
  }
}

// The one place that writes the stored frames to the widgets. The check covers calls before the
// views are made; the other views are used unchecked, so viewDidLoad has to create them all before
// its first call to loadImage.
void CropImageViewController::applyFrames() {
  if (!imageHolderView_) return;
  imageHolderView_->setGeometry(placed(holderFrame_));
  cropMaskView_->setGeometry(view()->rect());
  cropView_->setGeometry(placed(cropFrame_));
  for (int handle = 1; handle <= 4; ++handle) arrows_[size_t(handle - 1)]->setGeometry(placed(arrowFrame(handle)));
  // Above the dim layer: the frame, its handles and the bars.
  cropMaskView_->raise();
  cropView_->raise();
  for (ImageView* arrow : arrows_) arrow->raise();
  cancelButton_->raise();
  okButton_->raise();
  cropProportionScrollView_->raise();
}

// Shifts the frame to the holder's origin, then scales it to pixels. With the holder at x = 10, a
// frame at x = 110 and a scale of 4, the cut starts at pixel 400. Position and size are rounded
// separately and can together pass the edge by a pixel, hence the intersection with the picture.
QRect CropImageViewController::cropAreaInImage() const {
  const QRectF inHolder = cropFrame_.translated(-holderFrame_.topLeft());
  const QRectF inPixels(inHolder.x() * imageScale_, inHolder.y() * imageScale_, inHolder.width() * imageScale_,
                        inHolder.height() * imageScale_);
  return QRect(qRound(inPixels.x()), qRound(inPixels.y()), qRound(inPixels.width()), qRound(inPixels.height()))
      .intersected(image_.rect());
}

void CropImageViewController::clickOkBtn() {
  if (image_.isNull()) {
    clickCancelBtn();
    return;
  }
  // The block shares ownership of the cut, which keeps it alive through the dismissal. The
  // notification carries a bare pointer to it, so a receiver that needs the picture later has to
  // copy it.
  auto cut = std::make_shared<QImage>(Handler::imageAtRect(image_, cropAreaInImage()));
  dismissViewControllerAnimated(true, [cut] {
    NotificationCenter::defaultCenter().postNotification(kCropOKNotification, cut.get());
  });
}

// Posts no notification, so listeners hear only of a confirmed cut.
void CropImageViewController::clickCancelBtn() { dismissViewControllerAnimated(true); }

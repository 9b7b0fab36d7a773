#pragma once

#include "Platform/UI/GestureRecognizer.h"
#include "Platform/UI/ViewController.h"

#include <QImage>
#include <QList>
#include <QPointF>
#include <QRectF>

#include <array>

class Button;
class ImageView;
class ScrollView;

// Cuts a rectangle out of one picture. The picture is fitted into the band between the top bar
// (44 points) and the proportion bar (144 points); a white-bordered frame with four corner handles
// lies over it and everything outside the frame is dimmed. The frame is dragged whole or resized by
// a handle, free or in one of six proportions. Confirming dismisses the screen and then posts
// kCropOKNotification with the cut picture (object: a `const QImage*`, valid while it is
// delivered); cancelling dismisses it with no result. An opener sets image() before presenting;
// without one the screen cancels as soon as it appears.
//
// Frames are kept in fractional points in the screen's view coordinates, which the holder, the
// frame, the handles and the dim layer share.
class CropImageViewController : public ViewController {
  Q_OBJECT
 public:
  static inline const QString kCropOKNotification = QStringLiteral("CropOK");
  static constexpr int kProportionCount = 6;
  static constexpr qreal kArrowWidth = 25;
  static constexpr qreal kArrowHeight = 22;
  static constexpr qreal kTopBand = 44;
  static constexpr qreal kBottomBand = 144;

  explicit CropImageViewController(QObject* parent = nullptr);
  ~CropImageViewController() override;

  QImage image() const { return image_; }
  void setImage(const QImage& image) { image_ = image; }

  // Height over width of proportion `index` (0 free, 1:1, 4:3, 3:4, 16:9, 9:16) as the frame uses
  // it: the stored number read in single precision.
  static double proportionInForce(int index);

  double imageScale() const { return imageScale_; }
  double imageHWFactor() const { return imageHWFactor_; }
  double currentProportion() const { return currentProportion_; }
  QRectF holderFrame() const { return holderFrame_; }
  QRectF cropFrame() const { return cropFrame_; }
  // Handles 1 to 4: top-left, top-right, bottom-left, bottom-right.
  QRectF arrowFrame(int handle) const { return arrowFrames_[size_t(handle - 1)]; }

  ImageView* imageHolderView() const { return imageHolderView_; }
  QWidget* cropView() const { return cropView_; }
  QWidget* cropMaskView() const { return cropMaskView_; }
  ImageView* arrow(int handle) const { return arrows_[size_t(handle - 1)]; }
  ScrollView* cropProportionScrollView() const { return cropProportionScrollView_; }
  QList<Button*> proportionBtnArr() const { return proportionBtnArr_; }
  Button* cancelButton() const { return cancelButton_; }
  Button* okButton() const { return okButton_; }

  // The actions of the buttons and of the pan gestures on the frame and the handles; `point` is in
  // the dim layer's coordinates.
  void clickProportionBtn(Button* button);
  void moveCropView(GestureRecognizerState state, const QPointF& point);
  void moveCorner(int handle, GestureRecognizerState state, const QPointF& point);
  void clickOkBtn();
  void clickCancelBtn();

  // The frame in the picture's pixels, cut back to the picture.
  QRect cropAreaInImage() const;

 protected:
  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;
  void viewDidLayoutSubviews() override;

 private:
  void loadImage();
  void setUpCropProportionView();
  void resetAllArrows();
  void resetCropView();
  void resetCropMask();
  void resetArrowsFollow(int handle);
  void setArrowCenter(int handle, const QPointF& center);
  void applyFrames();
  void setArrowsTouchable(bool touchable);

  QImage image_;
  std::array<QPointF, 4> startPoints_{};
  QPointF startPointCropView_;
  double imageScale_ = 1;
  double imageHWFactor_ = 1;
  double currentProportion_ = 0;
  QRectF holderFrame_;
  QRectF cropFrame_;
  std::array<QRectF, 4> arrowFrames_{};

  ImageView* imageHolderView_ = nullptr;
  QWidget* cropMaskView_ = nullptr;
  QWidget* cropView_ = nullptr;
  std::array<ImageView*, 4> arrows_{};
  std::array<GestureRecognizer*, 4> arrowPans_{};
  GestureRecognizer* cropViewPan_ = nullptr;
  ScrollView* cropProportionScrollView_ = nullptr;
  QList<Button*> proportionBtnArr_;
  Button* cancelButton_ = nullptr;
  Button* okButton_ = nullptr;
};

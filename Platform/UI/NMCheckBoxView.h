#pragma once

#include "Platform/Runtime/Signal.h"
#include "Platform/UI/TouchTracking.h"

#include <QPixmap>
#include <QWidget>

#include <functional>

class ImageView;

// An image check box: a tap flips it, shows the matching picture and calls stateChangedBlock;
// rac_checkedSignal() reports every value, also those set in code. Without both pictures of its
// own it draws its built-in pair, a rounded square and the same square with a tick.
//
// Disabled (QWidget::setEnabled(false)) it shows its picture at alpha 0.6 and swallows touches
// without passing them to the view below.
//
// A touch taken away before it lifts (a recognizer above wins it, the box is hidden or disabled,
// the window loses the mouse) is cancelled: the box is undimmed and stays as it was.
class NMCheckBoxView : public QWidget, public TouchTracking {
  Q_OBJECT
 public:
  // The built-in pictures' size, in points.
  static constexpr QSize kBuiltInImageSize{44, 43};
  // A finger lifted this far left of or above the box still counts as on it.
  static constexpr int kTouchSlopLeft = 5;
  static constexpr int kTouchSlopTop = 10;
  // The picture's alpha while disabled, and the box's while a finger is down.
  static constexpr qreal kDisabledImageAlpha = 0.6;
  static constexpr qreal kPressedAlpha = 0.8;

  // At (0, 0) with the size of `onImage` in points.
  NMCheckBoxView(const QPixmap& onImage, const QPixmap& offImage, bool checked, QWidget* parent = nullptr);
  // With the built-in pictures.
  NMCheckBoxView(const QRect& frame, bool checked, QWidget* parent = nullptr);

  bool checked() const { return checked_; }
  // Shows the picture for `checked`; rac_checkedSignal() hears it, stateChangedBlock does not.
  void setChecked(bool checked);

  // Called with the box after a tap has flipped it.
  using StateChangedBlock = std::function<void(NMCheckBoxView*)>;
  StateChangedBlock stateChangedBlock() const { return stateChangedBlock_; }
  void setStateChangedBlock(StateChangedBlock block) { stateChangedBlock_ = std::move(block); }

  ImageView* checkBoxImageView() const { return checkBoxImageView_; }
  QPixmap onImage() const { return onImage_; }
  QPixmap offImage() const { return offImage_; }

  // The caller's picture for `checked` when both were given, otherwise the built-in one.
  QPixmap checkBoxImageChecked(bool checked) const;
  // Where the picture goes: the whole box, whatever the picture's size.
  QRect imageViewFrameForCheckBoxImage(const QPixmap& image) const;
  void updateCheckBoxImage();

  // The current value at once, then every later one (by tap or in code) until the box is
  // destroyed, when it completes. Disposing the subscription ends the deliveries.
  Signal<bool, NoError> rac_checkedSignal();

  QSize sizeHint() const override;

  bool isTrackingTouch() const override { return tracking_; }
  void touchesCancelled() override;

 signals:
  // Sent on every setChecked(), whether or not the value changed.
  void checkedSet(bool checked);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void setUp(bool checked);

  bool checked_ = false;
  bool tracking_ = false;
  StateChangedBlock stateChangedBlock_;
  ImageView* checkBoxImageView_ = nullptr;
  QPixmap onImage_;
  QPixmap offImage_;
};

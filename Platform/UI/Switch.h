#pragma once

#include "Platform/UI/Animation.h"
#include "Platform/UI/Control.h"

#include <QColor>

// The on/off switch: a tap flips it, slides the knob and sends value-changed; setting it in code
// sends nothing.
class Switch : public Control {
  Q_OBJECT
 public:
  static constexpr int kWidth = 51;
  static constexpr int kHeight = 31;
  // How long the knob takes to slide when the change is animated, in seconds.
  static constexpr double kSlideDuration = 0.2;

  explicit Switch(QWidget* parent = nullptr);

  bool isOn() const { return on_; }
  void setOn(bool on, bool animated = false);

  // The track's colour when on (green until set).
  QColor onTintColor() const { return onTintColor_; }
  void setOnTintColor(const QColor& color);
  // The track's outline when off.
  QColor tintColor() const { return tintColor_; }
  void setTintColor(const QColor& color);
  QColor thumbTintColor() const { return thumbTintColor_; }
  void setThumbTintColor(const QColor& color);

  // Where the knob is drawn: 0 at the off end, 1 at the on end.
  qreal knobPosition() const { return knobPosition_; }

  QSize sizeHint() const override { return QSize(kWidth, kHeight); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void setKnobPosition(qreal position);

  bool on_ = false;
  qreal knobPosition_ = 0;
  QColor onTintColor_{76, 217, 100};
  QColor tintColor_{229, 229, 229};
  QColor thumbTintColor_{Qt::white};
  AnimationHandle slide_;
};

#pragma once

#include "Platform/UI/Animation.h"
#include "Platform/UI/DelayedCall.h"

#include <QWidget>

// The thin bar along one edge of a scroll view that shows where the visible part lies in the
// content. It appears while the content moves and fades out a moment after it stops.
class ScrollIndicator : public QWidget {
  Q_OBJECT
 public:
  static constexpr qreal kThickness = 2.5;
  static constexpr qreal kInset = 2.5;
  static constexpr qreal kMinimumLength = 36;
  // How long the bar stays after the last movement, and how long it takes to fade.
  static constexpr qint64 kHoldMs = 500;
  static constexpr double kFadeDuration = 0.25;

  ScrollIndicator(Qt::Orientation orientation, QWidget* scrollView);
  // A fade under way must not reach a bar that is gone.
  ~ScrollIndicator() override { fade_.cancel(); }

  Qt::Orientation orientation() const { return orientation_; }
  qreal opacity() const { return opacity_; }
  // Places the bar for the visible span [offset, offset + viewport) of `content` points and shows
  // it at full strength; the fade starts kHoldMs after the last call. Content that fits hides it.
  void flash(qreal offset, qreal viewport, qreal content);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void setOpacity(qreal opacity);
  void fadeOut();

  Qt::Orientation orientation_;
  qreal opacity_ = 0;
  DelayedCall hold_;
  AnimationHandle fade_;
};

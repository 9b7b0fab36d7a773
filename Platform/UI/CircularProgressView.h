#pragma once

#include "Platform/UI/AnimatedProgress.h"

#include <QColor>
#include <QWidget>

// A progress ring: a track circle with an arc over it that grows clockwise from the top with the
// progress, 0 to 1.
class CircularProgressView : public QWidget {
  Q_OBJECT
 public:
  static constexpr double kAnimationDuration = 0.25;

  explicit CircularProgressView(QWidget* parent = nullptr);

  qreal progress() const { return progress_.progress(); }
  // Kept between 0 and 1. Animated, the arc moves there; progress() answers the new value at once.
  void setProgress(qreal progress, bool animated = false);

  QColor trackTintColor() const { return trackTintColor_; }
  void setTrackTintColor(const QColor& color);
  QColor progressTintColor() const { return progressTintColor_; }
  void setProgressTintColor(const QColor& color);
  // The ring's thickness as a share of the radius, 0 to 1.
  qreal thicknessRatio() const { return thicknessRatio_; }
  void setThicknessRatio(qreal ratio);
  // Rounded ends on the arc.
  bool roundedCorners() const { return roundedCorners_; }
  void setRoundedCorners(bool rounded);

  qreal shownProgress() const { return progress_.shown(); }

  QSize sizeHint() const override { return QSize(40, 40); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor trackTintColor_{255, 255, 255, 77};
  QColor progressTintColor_{Qt::white};
  qreal thicknessRatio_ = 0.3;
  bool roundedCorners_ = false;
  AnimatedProgress progress_{this, kAnimationDuration, [this] { update(); }};
};

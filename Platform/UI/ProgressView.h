#pragma once

#include "Platform/UI/AnimatedProgress.h"

#include <QColor>
#include <QWidget>

enum ProgressViewStyle : int { ProgressViewStyleDefault = 0, ProgressViewStyleBar = 1 };

// A thin bar that fills from the left with the progress, 0 to 1.
class ProgressView : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kHeight = 2;
  // How long an animated change takes, in seconds.
  static constexpr double kAnimationDuration = 0.25;

  explicit ProgressView(QWidget* parent = nullptr) : ProgressView(ProgressViewStyleDefault, parent) {}
  explicit ProgressView(ProgressViewStyle style, QWidget* parent = nullptr);

  ProgressViewStyle progressViewStyle() const { return style_; }
  float progress() const { return static_cast<float>(progress_.progress()); }
  // Kept between 0 and 1. Animated, the bar moves there; progress() answers the new value at once.
  void setProgress(float progress, bool animated = false);

  QColor progressTintColor() const { return progressTintColor_; }
  void setProgressTintColor(const QColor& color);
  QColor trackTintColor() const { return trackTintColor_; }
  void setTrackTintColor(const QColor& color);

  // How much of the bar is filled now, 0 to 1 (moves during an animated change).
  qreal shownProgress() const { return progress_.shown(); }

  QSize sizeHint() const override { return QSize(150, kHeight); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  ProgressViewStyle style_;
  QColor progressTintColor_{0, 122, 255};
  QColor trackTintColor_;
  AnimatedProgress progress_{this, kAnimationDuration, [this] { update(); }};
};

#pragma once

#include "Platform/Runtime/DispatchTimer.h"

#include <QColor>
#include <QWidget>

enum ActivityIndicatorViewStyle : int {
  ActivityIndicatorViewStyleWhiteLarge = 0,
  ActivityIndicatorViewStyleWhite = 1,
  ActivityIndicatorViewStyleGray = 2,
};

// The turning spinner: twelve fading spokes that step round while animating. It turns on the
// runtime's scheduler, so tests move it by advancing time. Stopped, it hides unless told not to.
class ActivityIndicatorView : public QWidget {
  Q_OBJECT
 public:
  // One spoke forward every this many milliseconds: a full turn a second.
  static constexpr qint64 kStepMs = 1000 / 12;

  explicit ActivityIndicatorView(ActivityIndicatorViewStyle style = ActivityIndicatorViewStyleWhite,
                                 QWidget* parent = nullptr);

  ActivityIndicatorViewStyle activityIndicatorViewStyle() const { return style_; }
  void setActivityIndicatorViewStyle(ActivityIndicatorViewStyle style);
  // The style's colour (white or gray) until set.
  QColor color() const { return color_; }
  void setColor(const QColor& color);
  bool hidesWhenStopped() const { return hidesWhenStopped_; }
  void setHidesWhenStopped(bool hides);

  void startAnimating();
  void stopAnimating();
  bool isAnimating() const { return animating_; }
  // Which spoke is brightest now, 0 to 11; advances once per step while animating.
  int phase() const { return phase_; }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void step();

  ActivityIndicatorViewStyle style_;
  QColor color_;
  bool hidesWhenStopped_ = true;
  bool animating_ = false;
  int phase_ = 0;
  DispatchTimer timer_;
};

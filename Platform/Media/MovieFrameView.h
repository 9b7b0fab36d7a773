#pragma once

#include "Platform/Media/MoviePlayer.h"

#include <QImage>
#include <QWidget>

// Paints a video's current frame on black, scaled by the scaling mode. Frames arrive as images, so
// the picture is drawn like any widget (also offscreen and in grabs).
class MovieFrameView : public QWidget {
  Q_OBJECT
 public:
  explicit MovieFrameView(QWidget* parent = nullptr);

  void setFrame(const QImage& frame);
  QImage frame() const { return frame_; }
  MovieScalingMode scalingMode() const { return scalingMode_; }
  void setScalingMode(MovieScalingMode mode);

  // Where the frame lands in the view's rectangle.
  QRectF frameRect() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage frame_;
  MovieScalingMode scalingMode_ = MovieScalingModeAspectFit;
};

#pragma once

#include "Platform/UI/Animation.h"

#include <QImage>
#include <QWidget>

// A picture revealed from the bottom upward as a progress runs from 0 to 1: the bottom share of the
// view that the progress gives shows the picture (scaled to fill the view, centred), the rest is
// transparent. Used to show an upload of the picture as it goes.
class ProgressImageView : public QWidget {
  Q_OBJECT
 public:
  static constexpr double kAnimationDuration = 0.25;

  explicit ProgressImageView(QWidget* parent = nullptr);

  QImage image() const { return image_; }
  void setImage(const QImage& image);

  // The target share, 0 to 1 (values outside are clamped).
  qreal progress() const { return progress_; }
  // The share drawn now; it trails progress() while an animation runs.
  qreal shownProgress() const { return shown_; }
  void setProgress(qreal progress, bool animated);

  // The part of the view the picture shows in at the current shown progress.
  QRect revealedRect() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void setShown(qreal shown);

  QImage image_;
  qreal progress_ = 0;
  qreal shown_ = 0;
  AnimationHandle animation_;
};

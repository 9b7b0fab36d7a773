#pragma once

#include <QImage>
#include <QSize>
#include <QWidget>

class QPainter;

// A transparent picture to draw into for the length of one drawing pass, taken from the pictures
// the last passes gave back. The layers of a screen compose their views through window-sized
// pictures with every frame; reusing them spares the allocator and the kernel a fresh run of pages
// each time (an allocator may hand large blocks straight back to the system). Main thread only.
class ScratchImage {
 public:
  // `pixels` device pixels (at least 1 × 1), ARGB32 premultiplied, all transparent, at `scale`.
  ScratchImage(const QSize& pixels, qreal scale);
  // `view` and its subviews as they draw themselves, in the view's coordinates, at the scale
  // `painter` draws at: what a widget effect composes.
  ScratchImage(QWidget* view, const QPainter* painter, QWidget::RenderFlags flags);
  ~ScratchImage();
  ScratchImage(const ScratchImage&) = delete;
  ScratchImage& operator=(const ScratchImage&) = delete;

  QImage& image() { return image_; }

  // What the pool keeps between passes, in bytes; the oldest returned pictures go first beyond it.
  static qsizetype keptBytes();
  static constexpr qsizetype kMaxKeptBytes = 16 * 1024 * 1024;

 private:
  QImage image_;
};

#pragma once

#include <QImage>
#include <QRect>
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
  // The `part` of `view` (view coordinates) and its subviews as they draw themselves, at the scale
  // `painter` draws at, the part's top left at the picture's origin: what a widget effect composes.
  ScratchImage(QWidget* view, const QPainter* painter, QWidget::RenderFlags flags, const QRect& part);

  // What of `view` an effect composes for a drawing pass through `painter`, in the view's
  // coordinates. A view no larger than its window: all of it, whose pictures repeat from pass to
  // pass and are kept for the next. A larger one (a clip's waveform inside its scroll view) would
  // go through pictures of its whole size with every frame: only the region Qt repaints, which its
  // superviews' bounds have already cut, widened to a grid of kPartGrid points so that its pictures
  // come in few sizes.
  static QRect partToCompose(const QWidget* view, const QPainter* painter);
  static constexpr int kPartGrid = 64;
  ~ScratchImage();
  ScratchImage(const ScratchImage&) = delete;
  ScratchImage& operator=(const ScratchImage&) = delete;

  QImage& image() { return image_; }

  // What the pool keeps between passes, in bytes; the oldest returned pictures go first beyond it.
  static qsizetype keptBytes();
  static constexpr qsizetype kMaxKeptBytes = 16 * 1024 * 1024;
  // The largest picture made since the last ask, in bytes, and counting starts afresh: what a pass
  // composed through, whatever the pool kept before it.
  static qsizetype takeLargestMadeBytes();

 private:
  QImage image_;
};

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

  // The part of `view` that a drawing pass through `painter` paints, in the view's coordinates: the
  // region Qt repaints, which the superviews' bounds have already cut. An effect composes that much
  // only: a view far wider or taller than what shows of it (a clip's waveform inside its scroll
  // view) would otherwise go through pictures of its whole size with every frame. The whole view
  // where the pass's region cannot be read.
  static QRect partPainted(const QWidget* view, const QPainter* painter);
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

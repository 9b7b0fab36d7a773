/*
 * Lends out transparent pictures from a pool held in function-local statics and takes them back
 * when the wrapper is destroyed. The size constructor searches the pool before it allocates; the
 * view constructor delegates to it, then renders the view into the result. The destructor returns
 * the picture and evicts from the front. poolBytes() is the running sum of the pooled pictures'
 * sizes, so each insertion or removal must adjust it too.
 */
#include "Platform/UI/ScratchImage.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>

#include <algorithm>
#include <deque>
#include <utility>

namespace {

// Returned pictures, the most recent last.
std::deque<QImage>& pool() {
  static std::deque<QImage> kept;
  return kept;
}

qsizetype& poolBytes() {
  static qsizetype bytes = 0;
  return bytes;
}

qsizetype& largestMadeBytes() {
  static qsizetype bytes = 0;
  return bytes;
}

}  // namespace

ScratchImage::ScratchImage(const QSize& pixels, qreal scale) {
  const QSize size = pixels.expandedTo(QSize(1, 1));
  auto& kept = pool();
  for (auto it = kept.rbegin(); it != kept.rend(); ++it) {
    // The scale need not match, because it is set again below; only the pixel size and format
    // decide.
    if (it->size() != size || it->format() != QImage::Format_ARGB32_Premultiplied) continue;
    image_ = std::move(*it);
    poolBytes() -= image_.sizeInBytes();
    // For a reverse iterator, it.base() is the element after the one it names, so the next one's
    // base is the element to erase.
    kept.erase(std::next(it).base());
    break;
  }
  if (image_.isNull()) image_ = QImage(size, QImage::Format_ARGB32_Premultiplied);
  image_.setDevicePixelRatio(scale);
  // A reused picture still holds the pixels of its last use.
  image_.fill(Qt::transparent);
  largestMadeBytes() = std::max(largestMadeBytes(), image_.sizeInBytes());
}

namespace {
qreal scaleOf(const QWidget* view, const QPainter* painter) {
  return painter->device() ? painter->device()->devicePixelRatio() : view->devicePixelRatio();
}
}  // namespace

ScratchImage::ScratchImage(QWidget* view, const QPainter* painter, QWidget::RenderFlags flags, const QRect& part)
    : ScratchImage((QSizeF(part.size()) * scaleOf(view, painter)).toSize(), scaleOf(view, painter)) {
  view->render(&image_, QPoint(), QRegion(part), flags);
}

QRect ScratchImage::partToCompose(const QWidget* view, const QPainter* painter) {
  const QRect whole = view->rect();
  const QWidget* window = view->window();
  if (qint64(whole.width()) * whole.height() <= qint64(window->width()) * window->height()) return whole;
  const QPaintEngine* engine = painter->paintEngine();
  // Qt paints a widget's pass inside a system clip, in device pixels; none means all of it.
  const QRegion region = engine ? engine->systemClip() : QRegion();
  const QTransform toDevice = painter->deviceTransform();
  // With rotation or shear, a device rectangle no longer maps back to a view rectangle, so the
  // whole view is taken.
  if (region.isEmpty() || toDevice.type() > QTransform::TxScale) return whole;
  QRect part = toDevice.inverted().mapRect(QRectF(region.boundingRect())).toAlignedRect();
  if (painter->hasClipping()) part &= painter->clipBoundingRect().toAlignedRect();
  part &= whole;
  if (part.isEmpty()) return part;
  // The double modulo rounds towards minus infinity for negatives too: -10 gives -64, not 0.
  const auto down = [](int v) { return v - (((v % kPartGrid) + kPartGrid) % kPartGrid); };
  const auto up = [&down](int v) { return down(v + kPartGrid - 1); };
  // QRect's right and bottom are inclusive, hence the +1 and -1: left 70 and right 129 become 64
  // and 191.
  return QRect(QPoint(down(part.left()), down(part.top())), QPoint(up(part.right() + 1) - 1, up(part.bottom() + 1) - 1)) & whole;
}

ScratchImage::~ScratchImage() {
  // A picture someone still shares (a copy kept past the pass) stays theirs.
  if (image_.isNull() || !image_.isDetached() || image_.sizeInBytes() > kMaxKeptBytes) return;
  auto& kept = pool();
  // The size is read before the move empties image_.
  poolBytes() += image_.sizeInBytes();
  kept.push_back(std::move(image_));
  while (poolBytes() > kMaxKeptBytes) {
    poolBytes() -= kept.front().sizeInBytes();
    kept.pop_front();
  }
}

qsizetype ScratchImage::keptBytes() { return poolBytes(); }

qsizetype ScratchImage::takeLargestMadeBytes() { return std::exchange(largestMadeBytes(), 0); }

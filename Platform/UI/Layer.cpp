#include "Platform/UI/Layer.h"

#include "Platform/UI/DrawsOwnCorners.h"
#include "Platform/UI/FilledShape.h"
#include "Platform/UI/ScratchImage.h"
#include "Platform/UI/View.h"

#include <QEvent>
#include <QHash>
#include <QPainter>
#include <QWidget>

#include <cmath>
#include <optional>
#include <vector>

namespace {

// One pass of a running-sum box blur over `count` lines of `length` values, `step` apart within a
// line and `stride` apart between lines.
void boxBlurPass(std::vector<int>& values, int count, int length, int step, int stride, int radius) {
  const int window = 2 * radius + 1;
  std::vector<int> line(length);
  for (int l = 0; l < count; ++l) {
    int* base = values.data() + l * stride;
    for (int i = 0; i < length; ++i) line[i] = base[i * step];
    int sum = 0;
    for (int i = 0; i <= qMin(radius, length - 1); ++i) sum += line[i];
    for (int i = 0; i < length; ++i) {
      base[i * step] = sum / window;
      if (i - radius >= 0) sum -= line[i - radius];
      if (i + radius + 1 < length) sum += line[i + radius + 1];
    }
  }
}

std::vector<int> alphaOf(const QImage& picture) {
  const int width = picture.width();
  std::vector<int> alpha(size_t(width) * picture.height());
  for (int y = 0; y < picture.height(); ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
    for (int x = 0; x < width; ++x) alpha[size_t(y) * width + x] = qAlpha(line[x]);
  }
  return alpha;
}

// A shadow from a shape's alpha: blurred (three box passes each way come close to a gaussian of
// the radius), in one colour.
QImage shadowOf(std::vector<int> alpha, const QSize& size, qreal scale, const QColor& color, qreal deviceRadius) {
  const int width = size.width();
  const int height = size.height();
  if (deviceRadius > 0) {
    const int boxRadius = qMax(1, qRound(deviceRadius / 2.0));
    for (int pass = 0; pass < 3; ++pass) {
      boxBlurPass(alpha, height, width, 1, width, boxRadius);
      boxBlurPass(alpha, width, height, width, 1, boxRadius);
    }
  }
  QImage shadow(size, QImage::Format_ARGB32_Premultiplied);
  shadow.setDevicePixelRatio(scale);
  const QRgb premultiplied = qPremultiply(color.rgba());
  for (int y = 0; y < height; ++y) {
    QRgb* line = reinterpret_cast<QRgb*>(shadow.scanLine(y));
    for (int x = 0; x < width; ++x) {
      const int a = alpha[size_t(y) * width + x];
      line[x] = qRgba(qRed(premultiplied) * a / 255, qGreen(premultiplied) * a / 255, qBlue(premultiplied) * a / 255,
                      qAlpha(premultiplied) * a / 255);
    }
  }
  return shadow;
}

QSize devicePixels(const QSizeF& logicalSize, qreal scale) { return (logicalSize * scale).toSize(); }

}  // namespace

void Layer::keepInside(QImage& picture, const QPainterPath& path) {
  const QImage coverage = FilledShape::picture(path, Qt::black, picture.deviceIndependentSize(), picture.devicePixelRatio());
  QPainter p(&picture);
  p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
  p.drawImage(QPointF(0, 0), coverage);
}

Layer::Layer(QWidget* view) : QGraphicsEffect(view), view_(view) { view->installEventFilter(this); }

Layer* Layer::existing(const QWidget* view) { return view ? qobject_cast<Layer*>(view->graphicsEffect()) : nullptr; }

Layer* Layer::of(QWidget* view) {
  if (!view) return nullptr;
  if (Layer* layer = existing(view)) return layer;
  // One effect per widget: the layer takes over the transparency an opacity effect gave.
  auto* layer = new Layer(view);
  layer->opacity_ = View::alpha(view);
  view->setGraphicsEffect(layer);
  layer->viewChanged();
  return layer;
}

void Layer::changed() {
  // A layer with nothing to add steps aside: the view paints itself, its background included (and
  // its rounded corners, when it can cut them itself). Otherwise the layer draws the background so
  // that it can round it.
  const bool ownCorners = cornersDrawnByView();
  const QColor background = view_ ? View::backgroundColor(view_) : QColor();
  if (auto* drawsOwn = dynamic_cast<DrawsOwnCorners*>(view_.data()))
    drawsOwn->setOwnCorners(ownCorners ? cornerRadius_ : 0, ownCorners ? background : QColor());
  const bool draws = !ownCorners && !(isPlain() && cornerRadius_ == 0);
  setEnabled(draws);
  if (view_ && background.isValid()) view_->setAutoFillBackground(!draws && !ownCorners && background.alpha() > 0);
  updateViewMask();
  updateBoundingRect();
  update();
  if (view_) view_->update();
}

bool Layer::eventFilter(QObject* watched, QEvent* event) {
  if (watched == view_ && event->type() == QEvent::Resize) updateViewMask();
  return QGraphicsEffect::eventFilter(watched, event);
}

// Qt leaves out of a widget's background fill the area of the opaque views within it, its
// grandchildren through clear children included, trimmed only by widget masks. A subview filling a
// masking view would then keep the window from painting behind the cut corners, which show
// whatever was in the buffer before. A mask of the pixels the rounded shape covers whole tells Qt
// where the view can really hide what is behind; the layer draws its content ignoring that mask,
// so the edge stays smooth.
void Layer::updateViewMask() {
  if (!view_) return;
  // A view that cuts its own corners has no subviews for the mask to keep from hiding the window,
  // and the mask would cut off the smooth edge it draws.
  const bool clipsCorners = masksToBounds_ && cornerRadius_ > 0 && !cornersDrawnByView();
  if (clipsCorners && (ownsViewMask_ || view_->mask().isEmpty())) {
    view_->setMask(pixelsInsideRoundedBounds(view_->size(), cornerRadius_));
    ownsViewMask_ = true;
  } else if (!clipsCorners && ownsViewMask_) {
    view_->clearMask();
    ownsViewMask_ = false;
  }
}

QRegion Layer::pixelsInsideRoundedBounds(const QSize& size, qreal radius) {
  const int width = size.width();
  const int height = size.height();
  if (width <= 0 || height <= 0) return QRegion();
  const qreal r = qBound<qreal>(0, radius, qMin(width, height) / 2.0);
  const int cornerRows = qMin(int(std::ceil(r)), (height + 1) / 2);
  // How far in a row starts: its outer edge (the top in the top corners) is the farthest from the
  // corner's centre. Rows of the same inset make one band, so the region is built in one pass
  // (a rounded avatar is made with every row of a list).
  const auto insetOfRow = [&](int y) {
    const int fromEdge = qMin(y, height - 1 - y);
    if (fromEdge >= cornerRows) return 0;
    const qreal dy = r - fromEdge;
    return int(std::ceil(r - std::sqrt(qMax<qreal>(0, r * r - dy * dy)) - 1e-9));
  };
  std::vector<QRect> bands;
  for (int y = 0; y < height;) {
    const int inset = insetOfRow(y);
    int end = y + 1;
    while (end < height && insetOfRow(end) == inset) ++end;
    if (width - 2 * inset > 0) bands.emplace_back(inset, y, width - 2 * inset, end - y);
    y = end;
  }
  QRegion region;
  region.setRects(bands.data(), int(bands.size()));
  return region;
}

void Layer::setCornerRadius(qreal radius) {
  cornerRadius_ = qMax<qreal>(0, radius);
  changed();
}

void Layer::setMasksToBounds(bool masks) {
  masksToBounds_ = masks;
  changed();
}

void Layer::setBorderWidth(qreal width) {
  borderWidth_ = qMax<qreal>(0, width);
  changed();
}

void Layer::setBorderColor(const QColor& color) {
  borderColor_ = color;
  changed();
}

void Layer::setShadowColor(const QColor& color) {
  shadowColor_ = color;
  changed();
}

void Layer::setShadowOpacity(qreal opacity) {
  shadowOpacity_ = qBound<qreal>(0, opacity, 1);
  changed();
}

void Layer::setShadowOffset(const QSizeF& offset) {
  shadowOffset_ = offset;
  changed();
}

void Layer::setShadowRadius(qreal radius) {
  shadowRadius_ = qMax<qreal>(0, radius);
  changed();
}

void Layer::setMask(const QPainterPath& path) {
  mask_ = path;
  changed();
}

void Layer::setTransform(const QTransform& transform) {
  transform_ = transform;
  changed();
}

void Layer::setOpacity(qreal opacity) {
  opacity_ = qBound<qreal>(0, opacity, 1);
  changed();
}

void Layer::viewChanged() { changed(); }

bool Layer::hasShadow() const { return shadowOpacity_ > 0 && shadowColor_.alpha() > 0; }

bool Layer::hasBorder() const { return borderWidth_ > 0 && borderColor_.alpha() > 0; }

bool Layer::cornersDrawnByView() const {
  const auto* drawsOwn = dynamic_cast<const DrawsOwnCorners*>(view_.data());
  if (!drawsOwn || !masksToBounds_ || cornerRadius_ <= 0 || !mask_.isEmpty()) return false;
  return !hasBorder() && !hasShadow() && transform_.isIdentity() && opacity_ >= 1 && drawsOwn->canDrawOwnCorners();
}

bool Layer::isPlain() const {
  const bool clips = (masksToBounds_ && cornerRadius_ > 0) || !mask_.isEmpty();
  return !clips && !hasBorder() && !hasShadow() && transform_.isIdentity() && opacity_ >= 1;
}

QPainterPath Layer::boundsPath(const QRectF& bounds) const {
  QPainterPath path;
  const qreal radius = qMin(cornerRadius_, qMin(bounds.width(), bounds.height()) / 2);
  if (radius > 0)
    path.addRoundedRect(bounds, radius, radius);
  else
    path.addRect(bounds);
  return path;
}

QPainterPath Layer::roundedRectPath(const QRectF& rect, unsigned corners, const QSizeF& radii) {
  const qreal rx = qBound<qreal>(0, radii.width(), rect.width() / 2);
  const qreal ry = qBound<qreal>(0, radii.height(), rect.height() / 2);
  auto radiusX = [&](RectCorner corner) { return (corners & corner) ? rx : 0.0; };
  auto radiusY = [&](RectCorner corner) { return (corners & corner) ? ry : 0.0; };
  QPainterPath path;
  path.moveTo(rect.left() + radiusX(RectCornerTopLeft), rect.top());
  path.lineTo(rect.right() - radiusX(RectCornerTopRight), rect.top());
  if (corners & RectCornerTopRight)
    path.arcTo(QRectF(rect.right() - 2 * rx, rect.top(), 2 * rx, 2 * ry), 90, -90);
  path.lineTo(rect.right(), rect.bottom() - radiusY(RectCornerBottomRight));
  if (corners & RectCornerBottomRight)
    path.arcTo(QRectF(rect.right() - 2 * rx, rect.bottom() - 2 * ry, 2 * rx, 2 * ry), 0, -90);
  path.lineTo(rect.left() + radiusX(RectCornerBottomLeft), rect.bottom());
  if (corners & RectCornerBottomLeft)
    path.arcTo(QRectF(rect.left(), rect.bottom() - 2 * ry, 2 * rx, 2 * ry), 270, -90);
  path.lineTo(rect.left(), rect.top() + radiusY(RectCornerTopLeft));
  if (corners & RectCornerTopLeft) path.arcTo(QRectF(rect.left(), rect.top(), 2 * rx, 2 * ry), 180, -90);
  path.closeSubpath();
  return path;
}

QRectF Layer::boundingRectFor(const QRectF& sourceRect) const {
  QRectF rect = sourceRect;
  if (hasShadow()) {
    const qreal spread = 2 * shadowRadius_ + 1;
    rect |= sourceRect.translated(shadowOffset_.width(), shadowOffset_.height()).adjusted(-spread, -spread, spread, spread);
  }
  if (transform_.isIdentity()) return rect;
  const QPointF center = sourceRect.center();
  const QTransform aboutCenter =
      QTransform::fromTranslate(-center.x(), -center.y()) * transform_ * QTransform::fromTranslate(center.x(), center.y());
  return aboutCenter.mapRect(rect).adjusted(-1, -1, 1, 1);
}

// Always through a picture of the source: drawing the source straight onto the painter lands it at
// a doubled offset when the view is rendered into an image (screenshots, grabs). The pictures are
// scratch ones: a layer repaints with every frame of anything drawn over it. They hold what of the
// view the pass composes (ScratchImage::partToCompose), unless a shadow (blurred from the whole
// shape) or a transform (which can bring any part of the view into sight) needs the whole. The
// whole view's shapes come from FilledShape, which keeps them; a part's are filled in place, as
// they change with every part.
void Layer::draw(QPainter* painter) {
  if (!view_ || view_->rect().isEmpty() || opacity_ <= 0) return;
  const QColor background = View::backgroundColor(view_);
  const bool paintsBackground = background.isValid() && background.alpha() > 0 && !view_->autoFillBackground();
  const QRectF bounds(QPointF(0, 0), QSizeF(view_->size()));
  const QPoint offset = sourceBoundingRect(Qt::LogicalCoordinates).topLeft().toPoint();
  const QRect part = hasShadow() || !transform_.isIdentity() ? view_->rect() : ScratchImage::partToCompose(view_, painter);
  if (part.isEmpty()) return;
  const bool whole = part == view_->rect();
  // The view's shapes in the part's pictures, whose origin is the part's top left.
  const QPointF partOrigin = part.topLeft();
  const auto inPart = [&partOrigin](const QPainterPath& path) { return path.translated(-partOrigin); };
  const auto fillShape = [&](QPainter& p, const QPainterPath& path, const QColor& color) {
    if (whole)
      p.drawImage(QPointF(0, 0), FilledShape::picture(path, color, part.size(), p.device()->devicePixelRatio()));
    else
      p.fillPath(inPart(path), color);
  };
  const auto cutOutside = [&](QImage& picture, const QPainterPath& path) {
    if (whole) return keepInside(picture, path);
    ScratchImage coverage(picture.size(), picture.devicePixelRatio());
    {
      QPainter c(&coverage.image());
      c.setRenderHint(QPainter::Antialiasing);
      c.fillPath(inPart(path), Qt::black);
    }
    QPainter p(&picture);
    p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    p.drawImage(QPointF(0, 0), coverage.image());
  };
  // A view this layer masks is rendered ignoring its widget mask, which for rounded clipping holds
  // only whole pixels: the rounded edge is cut smoothly below.
  ScratchImage content(view_.data(), painter,
                       ownsViewMask_ ? QWidget::DrawChildren | QWidget::IgnoreMask : QWidget::RenderFlags(QWidget::DrawChildren),
                       part);
  const qreal scale = content.image().devicePixelRatio();

  // The view as a layer draws it, in its own coordinates, before transform and opacity.
  ScratchImage composedPicture(devicePixels(part.size(), scale), scale);
  QImage& composed = composedPicture.image();
  {
    QPainter p(&composed);
    p.setRenderHint(QPainter::Antialiasing);
    if (paintsBackground) fillShape(p, boundsPath(bounds), background);

    if (masksToBounds_ && cornerRadius_ > 0) cutOutside(content.image(), boundsPath(bounds));
    p.drawImage(QPointF(0, 0), content.image());

    if (hasBorder()) {
      // Drawn inside the bounds, over the content, following the corners.
      const qreal width = qMin(borderWidth_, qMin(bounds.width(), bounds.height()) / 2);
      const QRectF inner = bounds.adjusted(width, width, -width, -width);
      QPainterPath ring = boundsPath(bounds);
      QPainterPath innerPath;
      const qreal innerRadius = qMax<qreal>(0, qMin(cornerRadius_, qMin(bounds.width(), bounds.height()) / 2) - width);
      if (innerRadius > 0)
        innerPath.addRoundedRect(inner, innerRadius, innerRadius);
      else
        innerPath.addRect(inner);
      ring.addPath(innerPath);
      ring.setFillRule(Qt::OddEvenFill);
      fillShape(p, ring, borderColor_);
    }
  }

  // The mask cuts the whole layer: background, content and border.
  if (!mask_.isEmpty()) cutOutside(composed, mask_);

  const QImage* picture = &composed;
  QPointF origin = partOrigin;
  std::optional<ScratchImage> withShadow;
  if (hasShadow()) {
    // The shadow follows the drawn shape (its alpha), blurred and shifted, beneath the layer.
    const qreal pad = std::ceil(2 * shadowRadius_) + 1;
    const QPointF shift(shadowOffset_.width(), shadowOffset_.height());
    const QRectF shadowArea = bounds.adjusted(-pad, -pad, pad, pad).translated(shift);
    const QRectF whole = shadowArea | bounds;
    ScratchImage paddedPicture(devicePixels(shadowArea.size(), scale), scale);
    QImage& padded = paddedPicture.image();
    {
      QPainter s(&padded);
      s.drawImage(QPointF(pad, pad), composed);
    }
    QColor color = shadowColor_;
    color.setAlphaF(color.alphaF() * shadowOpacity_);
    // A blurred shadow has no fine detail: it is blurred at one pixel per point and drawn scaled up,
    // a quarter of the work at scale 2.
    QImage shape = padded;
    if (shadowRadius_ > 0 && scale > 1) {
      shape = padded.scaled(shadowArea.size().toSize(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
      shape.setDevicePixelRatio(1);
    }
    // The blur is redone only when the shape or the shadow's look changed: new text inside an
    // opaque card leaves its shadow as it was.
    std::vector<int> alpha = alphaOf(shape);
    size_t key = qHashBits(alpha.data(), alpha.size() * sizeof(int));
    key = qHashMulti(key, shape.width(), shape.height(), shape.devicePixelRatio(), color.rgba(), shadowRadius_);
    if (key != shadowKey_ || shadowCache_.isNull()) {
      shadowCache_ = shadowOf(std::move(alpha), shape.size(), shape.devicePixelRatio(), color,
                              shadowRadius_ * shape.devicePixelRatio());
      shadowKey_ = key;
    }
    const QImage& shadow = shadowCache_;
    withShadow.emplace(devicePixels(whole.size(), scale), scale);
    picture = &withShadow->image();
    QPainter w(&withShadow->image());
    w.setRenderHint(QPainter::SmoothPixmapTransform);
    w.drawImage(QRectF(shadowArea.topLeft() - whole.topLeft(), shadowArea.size()), shadow);
    w.drawImage(bounds.topLeft() - whole.topLeft(), composed);
    origin = whole.topLeft();
  }

  painter->save();
  const QPointF center = QRectF(offset, bounds.size()).center();
  painter->translate(center);
  painter->setTransform(transform_, true);
  painter->translate(-center);
  painter->setOpacity(painter->opacity() * opacity_);
  if (!transform_.isIdentity()) painter->setRenderHint(QPainter::SmoothPixmapTransform);
  painter->drawImage(origin + QPointF(offset), *picture);
  painter->restore();
}

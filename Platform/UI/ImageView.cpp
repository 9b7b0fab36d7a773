#include "Platform/UI/ImageView.h"

#include "Platform/UI/ImageLoaderRegistry.h"
#include "Platform/UI/Layer.h"
#include "Platform/UI/View.h"

#include <QCache>
#include <QChildEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

ImageView::ImageView(QWidget* parent) : QWidget(parent) {}

ImageView::ImageView(const QImage& image, QWidget* parent) : QWidget(parent) { showImage(image); }

ImageView::~ImageView() { currentLoad_.dispose(); }

void ImageView::setImage(const QImage& image) {
  cancelCurrentImageLoad();
  url_ = QUrl();
  showImage(image);
}

void ImageView::setImage(const QPixmap& image) { setImage(image.toImage()); }

void ImageView::setContentMode(ViewContentMode mode) {
  if (mode == contentMode_) return;
  contentMode_ = mode;
  cutRound_ = QImage();
  forgetScaled();
  update();
  ownAlphaMayHaveEnded();
}

namespace {
int imageSizingPasses = 0;

// A picture cut round as one view shows it. Views share the cuts: the rows of a list show the same
// avatars (and the same placeholder) over and over, and a row's view is bound anew on every reuse.
struct RoundCutKey {
  qint64 picture;  // the picture's data (0: none)
  QRectF target;   // where the picture lies in the view's bounds
  QSizeF bounds;
  qreal radius;
  qreal scale;
  QRgb background;  // premultiplied; 0 for none
  bool operator==(const RoundCutKey&) const = default;
};

size_t qHash(const RoundCutKey& key, size_t seed = 0) {
  return qHashMulti(seed, key.picture, key.target.x(), key.target.y(), key.target.width(), key.target.height(),
                    key.bounds.width(), key.bounds.height(), key.radius, key.scale, key.background);
}

// Bounded by bytes: some 800 avatars of 36 points at scale 2.
QCache<RoundCutKey, QImage>& roundCuts() {
  static QCache<RoundCutKey, QImage> cuts(16 * 1024 * 1024);
  return cuts;
}
}  // namespace

ImageView::SizingPass::SizingPass() { ++imageSizingPasses; }
ImageView::SizingPass::~SizingPass() { --imageSizingPasses; }

void ImageView::setImageWithURL(const QUrl& url, const QImage& placeholder, ImageLoadCompletion completion) {
  cancelCurrentImageLoad();
  url_ = url;
  showImage(placeholder);
  if (imageSizingPasses > 0) return;

  const quint64 generation = loadGeneration_;
  QPointer<ImageView> self(this);
  // A loader answers a picture it holds in memory before it returns; the generation tells a late
  // answer of an earlier address from this one, whatever the loader does.
  currentLoad_ = ImageLoaderRegistry::defaultLoader()->loadImageWithURL(
      url, [self, generation, completion = std::move(completion)](const QImage& image, const ImageLoadError& error) {
        if (!self || self->loadGeneration_ != generation) return;
        if (!image.isNull()) self->showImage(image);
        if (completion) completion(image, error);
      });
}

void ImageView::cancelCurrentImageLoad() {
  ++loadGeneration_;
  Disposable load = currentLoad_;
  currentLoad_ = Disposable();
  load.dispose();
}

QRectF ImageView::imageRectForContentMode(ViewContentMode mode, const QSizeF& pointSize, const QRectF& bounds) {
  if (pointSize.isEmpty()) return {};
  QSizeF size = pointSize;
  switch (mode) {
    case ViewContentModeScaleToFill:
      return bounds;
    case ViewContentModeScaleAspectFit:
      size = pointSize.scaled(bounds.size(), Qt::KeepAspectRatio);
      break;
    case ViewContentModeScaleAspectFill:
      size = pointSize.scaled(bounds.size(), Qt::KeepAspectRatioByExpanding);
      break;
    case ViewContentModeCenter:
      break;
  }
  return QRectF(bounds.center() - QPointF(size.width() / 2, size.height() / 2), size);
}

QSize ImageView::sizeHint() const {
  if (image_.isNull()) return QWidget::sizeHint();
  return (image_.deviceIndependentSize()).toSize();
}

void ImageView::paintEvent(QPaintEvent*) {
  const QRectF target = image_.isNull() ? QRectF()
                                        : imageRectForContentMode(contentMode_, image_.deviceIndependentSize(), QRectF(rect()));
  const bool rounded = ownCornerRadius_ > 0;
  const bool background = rounded && ownCornerBackground_.isValid() && ownCornerBackground_.alpha() > 0;
  if (target.isEmpty() && !background) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.setOpacity(ownAlpha_);
  if (!rounded) {
    // The pixels per point of what is painted on: a view rendered into a picture of another scale
    // than its screen's is painted through its own device, whose ratio is the screen's.
    const QTransform toDevice = painter.deviceTransform();
    const qreal scale = toDevice.m11();
    if (toDevice.type() <= QTransform::TxScale && scale == toDevice.m22() && keepsScaled(target, scale)) {
      if (const QImage* kept = keptScaled(target, scale)) {
        painter.drawImage(QPointF(0, 0), *kept);
        return;
      }
    }
    painter.setClipRect(rect());
    painter.drawImage(target, image_, QRectF(image_.rect()));
    return;
  }
  painter.drawImage(QPointF(0, 0), cutRound(target, painter.device()->devicePixelRatio()));
}

// A picture drawn pixel for pixel is blitted as it is; one drawn scaled is kept scaled while the
// view is in sight, up to a phone screen's pixels (a zoomed photo grows far past that).
bool ImageView::keepsScaled(const QRectF& target, qreal scale) const {
  constexpr qint64 kMostPixelsKept = 1024 * 1024;
  const QSizeF pixels = QSizeF(size()) * scale;
  if (qint64(pixels.width()) * qint64(pixels.height()) > kMostPixelsKept) return false;
  return (target.size() * scale).toSize() != image_.size() || target.topLeft() * scale != (target.topLeft() * scale).toPoint();
}

// The picture scaled into the bounds, drawn as the paint would draw it straight, cut off at the
// bounds; made on the second paint for one target and scale. A picture painted once (a cell drawn
// once, a page opened and left) would pay for a copy as large as the view and never use it again:
// nine such copies took most of a nine-picture post's drawing.
const QImage* ImageView::keptScaled(const QRectF& target, qreal scale) {
  const ScaledFor wanted{target, scale, (QSizeF(size()) * scale).toSize()};
  if (!scaled_.isNull() && scaledFor_ == wanted) return &scaled_;
  if (!(paintedOnceFor_ == wanted)) {
    scaled_ = QImage();
    paintedOnceFor_ = wanted;
    return nullptr;
  }
  scaled_ = QImage(wanted.pixels, QImage::Format_ARGB32_Premultiplied);
  scaled_.setDevicePixelRatio(scale);
  scaled_.fill(Qt::transparent);
  QPainter p(&scaled_);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.setClipRect(rect());
  p.drawImage(target, image_, QRectF(image_.rect()));
  scaledFor_ = wanted;
  return &scaled_;
}

// The picture as the view shows it, on its background, cut to its rounded corners with a smooth
// edge (as its layer would cut it), made once per picture, size and scale for all views: a list's
// avatars repaint every frame.
const QImage& ImageView::cutRound(const QRectF& target, qreal scale) {
  const QSize pixels = (QSizeF(size()) * scale).toSize();
  if (!cutRound_.isNull() && cutRound_.size() == pixels && cutRound_.devicePixelRatio() == scale) return cutRound_;
  const QRectF bounds(rect());
  const qreal radius = qMin(ownCornerRadius_, qMin(bounds.width(), bounds.height()) / 2);
  const QRgb background = ownCornerBackground_.isValid() ? qPremultiply(ownCornerBackground_.rgba()) : 0;
  const RoundCutKey key{image_.isNull() ? 0 : image_.cacheKey(), target, bounds.size(), radius, scale, background};
  if (const QImage* shared = roundCuts().object(key)) {
    cutRound_ = *shared;
    return cutRound_;
  }
  cutRound_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
  cutRound_.setDevicePixelRatio(scale);
  cutRound_.fill(background);
  if (!image_.isNull()) {
    QPainter p(&cutRound_);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setClipRect(bounds);
    p.drawImage(target, image_, QRectF(image_.rect()));
  }
  QPainterPath shape;
  shape.addRoundedRect(bounds, radius, radius);
  Layer::keepInside(cutRound_, shape);
  roundCuts().insert(key, new QImage(cutRound_), cutRound_.sizeInBytes());
  return cutRound_;
}

void ImageView::showImage(const QImage& image) {
  image_ = image;
  cutRound_ = QImage();
  forgetScaled();
  updateGeometry();
  update();
  ownAlphaMayHaveEnded();
}

bool ImageView::canDrawOwnAlpha() const {
  if (image_.isNull() || image_.hasAlphaChannel()) return false;
  // A background filled other than through View would still be painted whole beneath.
  if (autoFillBackground() && !View::backgroundColor(this).isValid()) return false;
  for (const QObject* child : children())
    if (child->isWidgetType()) return false;
  const QRectF target = imageRectForContentMode(contentMode_, image_.deviceIndependentSize(), QRectF(rect()));
  return target.contains(QRectF(rect()));
}

void ImageView::setOwnAlpha(qreal alpha) {
  if (qFuzzyCompare(ownAlpha_, alpha)) return;
  ownAlpha_ = alpha;
  update();
}

void ImageView::ownAlphaMayHaveEnded() {
  if (ownAlpha_ < 1.0 && !canDrawOwnAlpha()) View::setAlpha(this, View::alpha(this));
}

// Out of sight (a list's cell back in the pool, a closed page) the scaled picture goes: kept ones
// are only those of the views shown.
void ImageView::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  forgetScaled();
}

void ImageView::forgetScaled() {
  scaled_ = QImage();
  paintedOnceFor_ = {};
}

void ImageView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  ownAlphaMayHaveEnded();
}

void ImageView::childEvent(QChildEvent* event) {
  QWidget::childEvent(event);
  if (event->added()) ownAlphaMayHaveEnded();
  // A subview is cut by the layer, not by this view's own drawing. (A child going away may no
  // longer be known as a widget.)
  if (event->added() || event->removed())
    if (Layer* layer = Layer::existing(this)) layer->viewChanged();
}

bool ImageView::canDrawOwnCorners() const {
  for (const QObject* child : children())
    if (child->isWidgetType()) return false;
  return true;
}

void ImageView::setOwnCorners(qreal radius, const QColor& background) {
  if (qFuzzyCompare(ownCornerRadius_ + 1, radius + 1) && background == ownCornerBackground_) return;
  ownCornerRadius_ = radius;
  ownCornerBackground_ = background;
  cutRound_ = QImage();
  update();
}

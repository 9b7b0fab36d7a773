#pragma once

#include <QColor>
#include <QGraphicsEffect>
#include <QImage>
#include <QPainterPath>
#include <QPointer>
#include <QRegion>
#include <QSizeF>
#include <QTransform>

class QWidget;

enum RectCorner : unsigned {
  RectCornerTopLeft = 1u << 0,
  RectCornerTopRight = 1u << 1,
  RectCornerBottomLeft = 1u << 2,
  RectCornerBottomRight = 1u << 3,
  RectCornerAllCorners = ~0u,
};

// The drawing of one view as a phone layer composes it: rounded background, content (clipped to
// the rounded bounds and to a mask when asked), border on top, shadow below, then transform and
// opacity applied to the whole. A view gets its layer from View::layer(view); it lives as the
// view's graphics effect, so subviews are drawn, clipped and transformed with their superview.
//
// Touches still use the view's untransformed rectangle: a rotated or scaled view is hit where its
// frame lies, not where it is drawn.
class Layer : public QGraphicsEffect {
  Q_OBJECT
 public:
  // The layer of `view`, made on first use. Use View::layer().
  static Layer* of(QWidget* view);
  // The layer if one was made, else null; never makes one.
  static Layer* existing(const QWidget* view);

  QWidget* view() const { return view_.data(); }

  qreal cornerRadius() const { return cornerRadius_; }
  void setCornerRadius(qreal radius);
  // Clips the content and subviews to the rounded bounds; without it only the background and
  // border are rounded. The window then paints what lies behind the cut corners even where an
  // opaque subview would otherwise stand for them (the view gets a widget mask of its fully covered
  // pixels, which Qt counts when it leaves out opaque areas).
  bool masksToBounds() const { return masksToBounds_; }
  void setMasksToBounds(bool masks);

  qreal borderWidth() const { return borderWidth_; }
  void setBorderWidth(qreal width);
  // Opaque black until set, as on the phone; the border shows once it has a width.
  QColor borderColor() const { return borderColor_; }
  void setBorderColor(const QColor& color);

  QColor shadowColor() const { return shadowColor_; }
  void setShadowColor(const QColor& color);
  // 0 (no shadow) until set.
  qreal shadowOpacity() const { return shadowOpacity_; }
  void setShadowOpacity(qreal opacity);
  QSizeF shadowOffset() const { return shadowOffset_; }
  void setShadowOffset(const QSizeF& offset);
  qreal shadowRadius() const { return shadowRadius_; }
  void setShadowRadius(qreal radius);

  // Only what lies inside the path (view coordinates, the path's own fill rule) is drawn; an
  // empty path removes the mask.
  QPainterPath mask() const { return mask_; }
  void setMask(const QPainterPath& path);

  // Applied about the view's centre.
  QTransform transform() const { return transform_; }
  void setTransform(const QTransform& transform);

  qreal opacity() const { return opacity_; }
  void setOpacity(qreal opacity);

  // Something of the view the layer decides by changed: its background colour (View::setBackgroundColor
  // hands it to the layer, which rounds it) or its subviews (which a view cutting its own corners
  // cannot cut). The layer decides again whether, and what, it draws.
  void viewChanged();

  // A rectangle with some corners rounded by radii (width and height of the corner ellipse).
  static QPainterPath roundedRectPath(const QRectF& rect, unsigned corners, const QSizeF& radii);

  QRectF boundingRectFor(const QRectF& sourceRect) const override;

  // The whole pixels of a rectangle of `size` that lie inside its bounds rounded by `radius`.
  static QRegion pixelsInsideRoundedBounds(const QSize& size, qreal radius);
  // Smooth clipping: keeps the picture only where an antialiased fill of `path` covers it.
  static void keepInside(QImage& picture, const QPainterPath& path);

 protected:
  void draw(QPainter* painter) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  explicit Layer(QWidget* view);
  bool isPlain() const;
  bool hasShadow() const;
  bool hasBorder() const;
  // The layer only rounds and clips a view that can cut its own drawing round (DrawsOwnCorners).
  bool cornersDrawnByView() const;
  QPainterPath boundsPath(const QRectF& bounds) const;
  void changed();
  void updateViewMask();

  QPointer<QWidget> view_;
  qreal cornerRadius_ = 0;
  bool masksToBounds_ = false;
  qreal borderWidth_ = 0;
  QColor borderColor_ = Qt::black;
  QColor shadowColor_ = Qt::black;
  qreal shadowOpacity_ = 0;
  QSizeF shadowOffset_{0, -3};
  qreal shadowRadius_ = 3;
  QPainterPath mask_;
  QTransform transform_;
  qreal opacity_ = 1;
  // The last blurred shadow and what it was made from.
  size_t shadowKey_ = 0;
  QImage shadowCache_;
  // The widget mask this layer put on its view (never one the view had of its own).
  bool ownsViewMask_ = false;
};

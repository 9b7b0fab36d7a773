/*
 * Gives plain widgets phone-style alpha, background, transform and edge pinning, keeping the
 * values in dynamic properties or in the widget's Layer. Alpha takes one of three routes: an
 * existing layer draws it, a view that can draw its own alpha does so, and otherwise a FadeEffect
 * applies it. Background and alpha depend on each other, since a view drawing its own alpha must
 * not have its background filled beneath it.
 */
#include "Platform/UI/View.h"

#include "Platform/UI/DrawsOwnAlpha.h"
#include "Platform/UI/FadeEffect.h"
#include "Platform/UI/Layer.h"

#include <QEvent>
#include <QPalette>

namespace View {

void setAlpha(QWidget* view, qreal alpha) {
  alpha = qBound<qreal>(0.0, alpha, 1.0);
  if (Layer* layer = Layer::existing(view)) {
    layer->setOpacity(alpha);
    // An opaque view carries no property at all; alpha() reads its absence as 1.
    view->setProperty("view.alpha", alpha >= 1.0 ? QVariant() : QVariant(alpha));
    return;
  }
  auto* effect = qobject_cast<FadeEffect*>(view->graphicsEffect());
  auto* drawsOwn = dynamic_cast<DrawsOwnAlpha*>(view);
  // A graphics effect of another kind rules out this route, as does full opacity, which needs no
  // special drawing.
  const bool ownAlpha = drawsOwn && alpha < 1.0 && (!view->graphicsEffect() || effect) && drawsOwn->canDrawOwnAlpha();
  if (drawsOwn) {
    // Its own background would be painted whole beneath it; drawing its own alpha, it covers it.
    drawsOwn->setOwnAlpha(ownAlpha ? alpha : 1.0);
    view->setProperty("view.ownAlpha", ownAlpha ? QVariant(alpha) : QVariant());
    const QColor background = backgroundColor(view);
    if (background.isValid()) view->setAutoFillBackground(!ownAlpha && background.alpha() > 0);
  }
  if (alpha >= 1.0 || ownAlpha) {
    // Qt deletes the effect as it is replaced, so the pointer must not be used after this.
    if (effect) view->setGraphicsEffect(nullptr);
    view->setProperty("view.alpha", alpha >= 1.0 ? QVariant() : QVariant(alpha));
    return;
  }
  if (!effect) {
    effect = new FadeEffect(view);
    view->setGraphicsEffect(effect);
  }
  effect->setOpacity(alpha);
  view->setProperty("view.alpha", alpha);
}

qreal alpha(const QWidget* view) {
  const QVariant value = view->property("view.alpha");
  return value.isValid() ? value.toReal() : 1.0;
}

void setBackgroundColor(QWidget* view, const QColor& color) {
  QPalette palette = view->palette();
  palette.setColor(QPalette::Window, color.isValid() ? color : QColor(Qt::transparent));
  view->setPalette(palette);
  // While the view draws its own alpha the fill stays off, the same rule setAlpha applies when it
  // switches routes.
  view->setAutoFillBackground(color.isValid() && color.alpha() > 0 && !view->property("view.ownAlpha").isValid());
  view->setProperty("view.backgroundColor", color);
  if (Layer* layer = Layer::existing(view)) layer->viewChanged();
}

QColor backgroundColor(const QWidget* view) { return view->property("view.backgroundColor").value<QColor>(); }

Layer* layer(QWidget* view) { return Layer::of(view); }

void setBorderColor(QWidget* view, const QColor& color) { Layer::of(view)->setBorderColor(color); }

QColor borderColor(const QWidget* view) {
  const Layer* layer = Layer::existing(view);
  return layer ? layer->borderColor() : QColor(Qt::black);
}

void setTransform(QWidget* view, const QTransform& transform) {
  // An identity transform on a view without a layer changes nothing, so no layer is made for it.
  if (transform.isIdentity() && !Layer::existing(view)) return;
  Layer::of(view)->setTransform(transform);
}

QTransform transform(const QWidget* view) {
  const Layer* layer = Layer::existing(view);
  return layer ? layer->transform() : QTransform();
}

void setUserInteractionEnabled(QWidget* view, bool enabled) {
  view->setAttribute(Qt::WA_TransparentForMouseEvents, !enabled);
}

bool isUserInteractionEnabled(const QWidget* view) { return !view->testAttribute(Qt::WA_TransparentForMouseEvents); }

void removeFromSuperview(QWidget* view) {
  view->hide();
  // With no parent left, the view is no longer deleted along with its superview; whoever holds it
  // must see to that.
  view->setParent(nullptr);
}

namespace {
// Copies the superview's rectangle to the view on creation and at each later resize. It is a child
// of the view and goes with it; once the view has moved to another parent, resizes of the old one
// are ignored.
class EdgePin : public QObject {
 public:
  EdgePin(QWidget* view, QWidget* superview) : QObject(view), view_(view), superview_(superview) {
    superview->installEventFilter(this);
    view->setGeometry(superview->rect());
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == superview_ && event->type() == QEvent::Resize && view_->parentWidget() == superview_)
      view_->setGeometry(superview_->rect());
    return false;
  }

 private:
  QWidget* view_;
  QWidget* superview_;
};
}  // namespace

void pinToSuperviewEdges(QWidget* view) {
  if (!view->parentWidget()) return;
  new EdgePin(view, view->parentWidget());
}

}  // namespace View

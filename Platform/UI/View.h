#pragma once

#include <QColor>
#include <QTransform>
#include <QWidget>

class Layer;

// What a phone view has and a QWidget lacks: a transparency of its own, a plain background colour,
// leaving its superview, and following the superview's size.
namespace View {

// Alpha 1 removes the opacity effect again, so opaque views paint without an extra pass.
void setAlpha(QWidget* view, qreal alpha);
qreal alpha(const QWidget* view);

// Fills the view's background with `color` (alpha included); an invalid colour clears it.
void setBackgroundColor(QWidget* view, const QColor& color);
QColor backgroundColor(const QWidget* view);

// A view that ignores touches lets them through to what lies below, its subviews included.
void setUserInteractionEnabled(QWidget* view, bool enabled);
bool isUserInteractionEnabled(const QWidget* view);

// The view's layer (corner radius, border, clipping, mask, shadow, transform), made on first use.
// The layer then draws the background colour and the transparency as well.
Layer* layer(QWidget* view);

// The layer's border colour (opaque black until set); the border shows once it has a width.
void setBorderColor(QWidget* view, const QColor& color);
QColor borderColor(const QWidget* view);

// Draws the view transformed about its centre; touches keep using its untransformed frame.
void setTransform(QWidget* view, const QTransform& transform);
QTransform transform(const QWidget* view);

// Hides the view and takes it out of its superview without destroying it.
void removeFromSuperview(QWidget* view);

// Keeps `view` covering its superview (all four edges, no inset) whenever the superview resizes.
void pinToSuperviewEdges(QWidget* view);

}  // namespace View

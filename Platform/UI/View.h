#pragma once

#include <QColor>
#include <QWidget>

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

// Hides the view and takes it out of its superview without destroying it.
void removeFromSuperview(QWidget* view);

// Keeps `view` covering its superview (all four edges, no inset) whenever the superview resizes.
void pinToSuperviewEdges(QWidget* view);

}  // namespace View

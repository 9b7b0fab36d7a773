#pragma once

#include <QtGlobal>

#include <QColor>

// A view that can draw itself cut to rounded corners exactly as its layer would (a leaf that draws
// one picture, say). A layer that only rounds and clips then lets it, instead of drawing the view
// into a picture and cutting that round on every paint: a rounded avatar is drawn in one pass, its
// background colour (shown while the picture loads, or through a transparent one) included.
class DrawsOwnCorners {
 public:
  virtual ~DrawsOwnCorners() = default;
  // Whether cutting its own drawing round now looks as the layer's clipping would.
  virtual bool canDrawOwnCorners() const = 0;
  // Draws itself on `background` (none when invalid), both cut to corners of `radius`, from its
  // next paint; radius 0 draws it square and leaves its background to the widget, as always.
  virtual void setOwnCorners(qreal radius, const QColor& background) = 0;
};

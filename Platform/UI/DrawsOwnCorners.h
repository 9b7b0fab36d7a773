#pragma once

#include <QtGlobal>

// A view that can draw itself cut to rounded corners exactly as its layer would (a leaf that draws
// one picture, say). A layer that only rounds and clips then lets it, instead of drawing the view
// into a picture and cutting that round on every paint: a rounded avatar is drawn in one pass.
class DrawsOwnCorners {
 public:
  virtual ~DrawsOwnCorners() = default;
  // Whether cutting its own drawing round now looks as the layer's clipping would.
  virtual bool canDrawOwnCorners() const = 0;
  // Draws itself cut to corners of `radius` from its next paint; 0 draws it square, as always.
  virtual void setOwnCornerRadius(qreal radius) = 0;
};

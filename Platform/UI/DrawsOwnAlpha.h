#pragma once

#include <QtGlobal>

// A view that can draw itself at an alpha exactly as an opacity effect would show it (a leaf whose
// drawing covers all of it with opaque pixels, say). View::setAlpha then lets it draw so, instead of
// the effect, which draws the view into a picture of its whole size first: for a view as large as the
// screen, 4 MB at device scale 2 every frame of a fade.
class DrawsOwnAlpha {
 public:
  virtual ~DrawsOwnAlpha() = default;
  // Whether drawing itself at an alpha now looks as the opacity effect would.
  virtual bool canDrawOwnAlpha() const = 0;
  // Draws itself at `alpha` from its next paint; 1 draws it as always.
  virtual void setOwnAlpha(qreal alpha) = 0;
};

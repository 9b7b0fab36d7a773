#pragma once

#include "App/Media/INMPhoto.h"

#include <QColor>
#include <QImage>

#include <memory>

// What a zooming photo page asks of the browser that owns it.
class INMPhotoBrowser {
 public:
  virtual ~INMPhotoBrowser() = default;

  // The photo's picture when it has one; otherwise starts its load and answers its placeholder, or
  // a null image when it has none.
  virtual QImage imageForPhoto(const std::shared_ptr<INMPhoto>& photo) = 0;
  // The download ring's colours; invalid ones take the page's defaults.
  virtual QColor trackTintColor() const { return {}; }
  virtual QColor progressTintColor() const { return {}; }
  // A drag or zoom of the page starts: the controls stay.
  virtual void cancelControlHiding() {}
  // A drag ended or a double tap zoomed: hide the controls after the usual delay.
  virtual void hideControlsAfterDelay() {}
  // A single tap on the page, after the double-tap time passed without a second one.
  virtual void toggleControls() {}
  // A long press on the picture.
  virtual void longPressControls() {}
};

#pragma once

#include <QImage>
#include <QString>
#include <QUrl>

// What the photo browser and its pages ask of a photo, so any object that answers it can stand on a
// page. The optional answers default to nothing.
class INMPhoto {
 public:
  virtual ~INMPhoto() = default;

  // The loaded picture; null until a load has brought it.
  virtual QImage underlyingImage() const = 0;
  // Starts a load; its end is announced by NMPhoto::NMPhoto_LOADING_DID_END_NOTIFICATION with this
  // photo (as INMPhoto*) as the object, on the main thread.
  virtual void loadUnderlyingImageAndNotify() = 0;
  // Drops the loaded picture when it can be loaded again.
  virtual void unloadUnderlyingImage() = 0;

  virtual QString caption() const { return {}; }
  virtual QImage placeholderImage() const { return {}; }
  // The picture's file size in bytes, as decimal text.
  virtual QString imageSize() const { return {}; }
  // The address a page compares to tell which photo a progress report belongs to.
  virtual QUrl photoURL() const { return {}; }
};

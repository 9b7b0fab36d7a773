#pragma once

#include "Platform/Runtime/Disposable.h"
#include "Platform/UI/DrawsOwnAlpha.h"
#include "Platform/UI/DrawsOwnCorners.h"
#include "Platform/UI/IImageLoader.h"
#include "Platform/UI/ViewContentMode.h"

#include <QImage>
#include <QPixmap>
#include <QUrl>
#include <QWidget>

// A picture laid into the view's bounds by its content mode and cut off at the bounds. Its size in
// points is its pixel size over its devicePixelRatio, and it is drawn with all its pixels on dense
// screens. Remote pictures come from ImageLoaderRegistry::defaultLoader(). An opaque picture that
// covers the whole view fades without an opacity effect (DrawsOwnAlpha).
class ImageView : public QWidget, public DrawsOwnAlpha, public DrawsOwnCorners {
  Q_OBJECT

 public:
  explicit ImageView(QWidget* parent = nullptr);
  explicit ImageView(const QImage& image, QWidget* parent = nullptr);
  // Cancels the load under way.
  ~ImageView() override;

  QImage image() const { return image_; }
  // Shows image at once; a load under way is cancelled so its picture never replaces this one.
  void setImage(const QImage& image);
  void setImage(const QPixmap& image);

  ViewContentMode contentMode() const { return contentMode_; }
  void setContentMode(ViewContentMode mode);

  // Shows placeholder at once, then the picture at url when it arrives. completion (may be empty) runs
  // on the main thread with the picture, or with a null image and the error (the placeholder stays).
  // The load under way for an earlier address is cancelled first: its picture and its completion
  // never arrive, so a reused cell shows only its own row's picture.
  void setImageWithURL(const QUrl& url, const QImage& placeholder = {}, ImageLoadCompletion completion = {});
  // For a reused cell: the load under way stops and its picture and completion never arrive.
  void cancelCurrentImageLoad();

  // While one lives (main thread), image views keep the address and placeholder they are given but
  // start no load: a table fills its sizing cell only to measure it, and that cell never shows a
  // picture, so a list of thousands of rows would otherwise start thousands of loads.
  class SizingPass {
   public:
    SizingPass();
    ~SizingPass();
    SizingPass(const SizingPass&) = delete;
    SizingPass& operator=(const SizingPass&) = delete;
  };
  // The address of the last setImageWithURL; empty after setImage.
  QUrl imageURL() const { return url_; }

  // Where a picture of pointSize lands in bounds under mode (it may reach past bounds; drawing cuts
  // it off there).
  static QRectF imageRectForContentMode(ViewContentMode mode, const QSizeF& pointSize, const QRectF& bounds);

  QSize sizeHint() const override;

  // Whether the view keeps its picture scaled for the paints to come (from its second paint at one
  // size and scale while shown).
  bool holdsScaledCopy() const { return !scaled_.isNull(); }

  // A view without subviews whose picture is opaque and covers all of it.
  bool canDrawOwnAlpha() const override;
  void setOwnAlpha(qreal alpha) override;
  // A view without subviews: its picture is all it draws.
  bool canDrawOwnCorners() const override;
  void setOwnCorners(qreal radius, const QColor& background) override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void childEvent(QChildEvent* event) override;

 private:
  void showImage(const QImage& image);
  // After a change that may end what drawing its own alpha needs: the opacity effect takes over.
  void ownAlphaMayHaveEnded();
  const QImage& cutRound(const QRectF& target, qreal scale);
  // Whether a picture drawn at `target` is scaled to get there and is small enough to keep scaled.
  bool keepsScaled(const QRectF& target, qreal scale) const;
  // The picture kept scaled for `target` at `scale`, or null when this paint draws it straight.
  const QImage* keptScaled(const QRectF& target, qreal scale);
  void forgetScaled();

  QImage image_;
  ViewContentMode contentMode_ = ViewContentModeScaleToFill;
  QUrl url_;
  Disposable currentLoad_;
  quint64 loadGeneration_ = 0;
  qreal ownAlpha_ = 1.0;
  qreal ownCornerRadius_ = 0;
  QColor ownCornerBackground_;
  // The picture on its background cut to the rounded corners, at the size and scale it was last
  // drawn at.
  QImage cutRound_;
  // The picture scaled into the bounds (transparent where it leaves them uncovered), at the target
  // and scale it was last drawn at, while the view is shown: a list's pictures repaint with every
  // frame of a scroll, and scaling them smoothly on each paint took half of the frame.
  struct ScaledFor {
    QRectF target;
    qreal scale = 0;
    QSize pixels;
    bool operator==(const ScaledFor&) const = default;
  };
  QImage scaled_;
  ScaledFor scaledFor_;
  // What the last paint drew straight: a second paint for the same keeps the picture scaled.
  ScaledFor paintedOnceFor_;
};

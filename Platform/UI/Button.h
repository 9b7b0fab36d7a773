#pragma once

#include "Platform/UI/Control.h"

#include <QColor>
#include <QHash>
#include <QMargins>
#include <QPixmap>
#include <QRectF>

// A control with a title, an image and a background picture per state (normal, highlighted,
// selected, disabled); a state without its own value shows the normal one. Titles are plain text.
class Button : public Control {
  Q_OBJECT
 public:
  explicit Button(QWidget* parent = nullptr);

  void setTitle(const QString& title, unsigned state = ControlStateNormal);
  QString title(unsigned state = ControlStateNormal) const;
  QString currentTitle() const;
  void setTitleColor(const QColor& color, unsigned state = ControlStateNormal);
  QColor currentTitleColor() const;
  void setImage(const QPixmap& image, unsigned state = ControlStateNormal);
  QPixmap currentImage() const;
  void setBackgroundImage(const QPixmap& image, unsigned state = ControlStateNormal);
  void setTitleFont(const QFont& font);
  // The image and the title sit side by side, this far apart, as one block.
  static constexpr qreal kImageTitleSpacing = 4;
  // Room kept free around the image and title, which the alignment places in what is left (none
  // by default); it grows the size hint.
  QMargins contentEdgeInsets() const { return contentEdgeInsets_; }
  void setContentEdgeInsets(const QMargins& insets);
  // Each moves one part alone: the part is placed in the content area less its own insets (by all
  // of an inset on the aligned edge, by half of it when centred). The size hint stays.
  QMargins imageEdgeInsets() const { return imageEdgeInsets_; }
  void setImageEdgeInsets(const QMargins& insets);
  QMargins titleEdgeInsets() const { return titleEdgeInsets_; }
  void setTitleEdgeInsets(const QMargins& insets);
  // Centred by default.
  ControlContentHorizontalAlignment contentHorizontalAlignment() const { return contentHorizontalAlignment_; }
  void setContentHorizontalAlignment(ControlContentHorizontalAlignment alignment);
  // Where the current image and title are drawn, in the button's points; empty for a part it lacks.
  QRectF imageRect() const;
  QRectF titleRect() const;

  // While disabled, the whole button (background, border, image and title) draws at
  // kDisabledAlpha, so a button that takes no tap looks like one. Off by default: the disabled-state
  // values above are the other way to show it.
  static constexpr qreal kDisabledAlpha = 0.4;
  bool dimsWhenDisabled() const { return dimsWhenDisabled_; }
  void setDimsWhenDisabled(bool dims);

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void stateChanged() override;

 private:
  template <class T>
  T pick(const QHash<unsigned, T>& values) const;
  struct ContentLayout {
    QRectF image;
    QRectF title;
    QRectF titleBand;  // the title's width, the height of its area: drawn centred in it
  };
  ContentLayout contentLayout() const;

  QHash<unsigned, QString> titles_;
  QHash<unsigned, QColor> titleColors_;
  QHash<unsigned, QPixmap> images_;
  QHash<unsigned, QPixmap> backgrounds_;
  QMargins contentEdgeInsets_;
  QMargins imageEdgeInsets_;
  QMargins titleEdgeInsets_;
  ControlContentHorizontalAlignment contentHorizontalAlignment_ = ControlContentHorizontalAlignmentCenter;
  bool dimsWhenDisabled_ = false;
};

#pragma once

#include "Platform/UI/Control.h"

#include <QColor>
#include <QHash>
#include <QMargins>
#include <QPixmap>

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
  // Room kept free around the image and title, which sit centred in what is left (none by default).
  QMargins contentEdgeInsets() const { return contentEdgeInsets_; }
  void setContentEdgeInsets(const QMargins& insets);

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

  QHash<unsigned, QString> titles_;
  QHash<unsigned, QColor> titleColors_;
  QHash<unsigned, QPixmap> images_;
  QHash<unsigned, QPixmap> backgrounds_;
  QMargins contentEdgeInsets_;
  bool dimsWhenDisabled_ = false;
};

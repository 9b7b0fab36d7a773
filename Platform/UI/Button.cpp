#include "Platform/UI/Button.h"

#include "Platform/UI/View.h"

#include <QPainter>

Button::Button(QWidget* parent) : Control(parent) { setTitleColor(Qt::white); }

template <class T>
T Button::pick(const QHash<unsigned, T>& values) const {
  const unsigned current = state();
  for (unsigned wanted : {current, current & ControlStateDisabled, current & ControlStateHighlighted,
                          current & ControlStateSelected}) {
    if (wanted != ControlStateNormal && values.contains(wanted)) return values.value(wanted);
  }
  return values.value(ControlStateNormal);
}

void Button::setTitle(const QString& title, unsigned state) {
  titles_.insert(state, title);
  updateGeometry();
  update();
}
QString Button::title(unsigned state) const { return titles_.value(state); }
QString Button::currentTitle() const { return pick(titles_); }

void Button::setTitleColor(const QColor& color, unsigned state) {
  titleColors_.insert(state, color);
  update();
}
QColor Button::currentTitleColor() const { return pick(titleColors_); }

void Button::setImage(const QPixmap& image, unsigned state) {
  images_.insert(state, image);
  updateGeometry();
  update();
}
QPixmap Button::currentImage() const { return pick(images_); }

void Button::setBackgroundImage(const QPixmap& image, unsigned state) {
  backgrounds_.insert(state, image);
  update();
}

void Button::setTitleFont(const QFont& font) {
  setFont(font);
  updateGeometry();
}

void Button::setContentEdgeInsets(const QMargins& insets) {
  contentEdgeInsets_ = insets;
  updateGeometry();
  update();
}

void Button::setDimsWhenDisabled(bool dims) {
  if (dims == dimsWhenDisabled_) return;
  dimsWhenDisabled_ = dims;
  View::setAlpha(this, dims && !isEnabled() ? kDisabledAlpha : 1.0);
}

void Button::stateChanged() {
  Control::stateChanged();
  if (dimsWhenDisabled_) View::setAlpha(this, isEnabled() ? 1.0 : kDisabledAlpha);
}

QSize Button::sizeHint() const {
  const QPixmap image = currentImage();
  const QString title = currentTitle();
  const int textWidth = title.isEmpty() ? 0 : fontMetrics().horizontalAdvance(title);
  const int width = image.width() / qMax<qreal>(1.0, image.devicePixelRatio()) + textWidth + (title.isEmpty() ? 0 : 8);
  const int height = qMax(image.isNull() ? 0 : int(image.height() / qMax<qreal>(1.0, image.devicePixelRatio())),
                          title.isEmpty() ? 0 : fontMetrics().height() + 8);
  return QSize(qMax(width, 1), qMax(height, 1)).grownBy(contentEdgeInsets_);
}

void Button::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QPixmap background = pick(backgrounds_);
  if (!background.isNull()) painter.drawPixmap(rect(), background);
  const QPixmap image = currentImage();
  const QString title = currentTitle();
  const QSizeF imageSize = image.isNull() ? QSizeF() : image.deviceIndependentSize();
  const int textWidth = title.isEmpty() ? 0 : fontMetrics().horizontalAdvance(title);
  const QRectF content = QRectF(rect()).marginsRemoved(contentEdgeInsets_.toMarginsF());
  const qreal contentWidth = imageSize.width() + textWidth + (image.isNull() || title.isEmpty() ? 0 : 4);
  qreal x = content.left() + (content.width() - contentWidth) / 2.0;
  if (!image.isNull()) {
    painter.drawPixmap(QRectF(QPointF(x, content.top() + (content.height() - imageSize.height()) / 2.0), imageSize), image, image.rect());
    x += imageSize.width() + 4;
  }
  if (!title.isEmpty()) {
    QColor color = currentTitleColor();
    if (isHighlighted() && !titleColors_.contains(ControlStateHighlighted)) color.setAlphaF(color.alphaF() * 0.5f);
    painter.setPen(color);
    painter.drawText(QRectF(x, content.top(), textWidth + 1, content.height()), Qt::AlignVCenter | Qt::AlignLeft, title);
  }
}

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

// Screens restyle their buttons after every layout pass: a value the button holds already must ask
// for no geometry (that would start the next pass) and no repaint, so that styling comes to rest.
template <class T>
static bool buttonHolds(const QHash<unsigned, T>& values, unsigned state, const T& value) {
  return values.contains(state) && values.value(state) == value;
}

void Button::setTitle(const QString& title, unsigned state) {
  if (buttonHolds(titles_, state, title)) return;
  titles_.insert(state, title);
  updateGeometry();
  update();
}
QString Button::title(unsigned state) const { return titles_.value(state); }
QString Button::currentTitle() const { return pick(titles_); }

void Button::setTitleColor(const QColor& color, unsigned state) {
  if (buttonHolds(titleColors_, state, color)) return;
  titleColors_.insert(state, color);
  update();
}
QColor Button::currentTitleColor() const { return pick(titleColors_); }

// Pictures are the same when they are copies of one (Qt shares their pixels and their cache key).
void Button::setImage(const QPixmap& image, unsigned state) {
  if (images_.contains(state) && images_.value(state).cacheKey() == image.cacheKey()) return;
  images_.insert(state, image);
  updateGeometry();
  update();
}
QPixmap Button::currentImage() const { return pick(images_); }

void Button::setBackgroundImage(const QPixmap& image, unsigned state) {
  if (backgrounds_.contains(state) && backgrounds_.value(state).cacheKey() == image.cacheKey()) return;
  backgrounds_.insert(state, image);
  update();
}

void Button::setTitleFont(const QFont& font) {
  // Only a font set on the button itself counts: an inherited one may change with the parent.
  if (testAttribute(Qt::WA_SetFont) && font == this->font()) return;
  setFont(font);
  updateGeometry();
}

void Button::setContentEdgeInsets(const QMargins& insets) {
  if (insets == contentEdgeInsets_) return;
  contentEdgeInsets_ = insets;
  updateGeometry();
  update();
}

void Button::setImageEdgeInsets(const QMargins& insets) {
  if (insets == imageEdgeInsets_) return;
  imageEdgeInsets_ = insets;
  update();
}

void Button::setTitleEdgeInsets(const QMargins& insets) {
  if (insets == titleEdgeInsets_) return;
  titleEdgeInsets_ = insets;
  update();
}

void Button::setContentHorizontalAlignment(ControlContentHorizontalAlignment alignment) {
  if (alignment == contentHorizontalAlignment_) return;
  contentHorizontalAlignment_ = alignment;
  update();
}

// The image and the title sit side by side as one block, placed by the alignment; each part is
// placed in the content area less its own insets, so an inset moves its part alone: by all of it
// on the aligned edge, by half of it when centred.
Button::ContentLayout Button::contentLayout() const {
  const QPixmap image = currentImage();
  const QString title = currentTitle();
  const QSizeF imageSize = image.isNull() ? QSizeF(0, 0) : image.deviceIndependentSize();
  const qreal textWidth = title.isEmpty() ? 0 : fontMetrics().horizontalAdvance(title);
  const qreal gap = image.isNull() || title.isEmpty() ? 0 : kImageTitleSpacing;
  const qreal blockWidth = imageSize.width() + gap + textWidth;
  const QRectF content = QRectF(rect()).marginsRemoved(contentEdgeInsets_.toMarginsF());
  const auto blockLeft = [this, blockWidth](const QRectF& area) {
    switch (contentHorizontalAlignment_) {
      case ControlContentHorizontalAlignmentLeft:
        return area.left();
      case ControlContentHorizontalAlignmentRight:
        return area.right() - blockWidth;
      default:
        return area.left() + (area.width() - blockWidth) / 2.0;
    }
  };
  ContentLayout layout;
  if (!image.isNull()) {
    const QRectF area = content.marginsRemoved(imageEdgeInsets_.toMarginsF());
    layout.image = QRectF(QPointF(blockLeft(area), area.top() + (area.height() - imageSize.height()) / 2.0), imageSize);
  }
  if (!title.isEmpty()) {
    const QRectF area = content.marginsRemoved(titleEdgeInsets_.toMarginsF());
    const qreal x = blockLeft(area) + imageSize.width() + gap;
    layout.titleBand = QRectF(x, area.top(), textWidth, area.height());
    const qreal lineHeight = fontMetrics().height();
    layout.title = QRectF(x, area.top() + (area.height() - lineHeight) / 2.0, textWidth, lineHeight);
  }
  return layout;
}

QRectF Button::imageRect() const { return contentLayout().image; }

QRectF Button::titleRect() const { return contentLayout().title; }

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
  const ContentLayout layout = contentLayout();
  if (!layout.image.isNull()) {
    const QPixmap image = currentImage();
    painter.drawPixmap(layout.image, image, image.rect());
  }
  if (!layout.titleBand.isNull()) {
    QColor color = currentTitleColor();
    if (isHighlighted() && !titleColors_.contains(ControlStateHighlighted)) color.setAlphaF(color.alphaF() * 0.5f);
    painter.setPen(color);
    // One point wider than the text, so that its last glyph is never clipped.
    painter.drawText(layout.titleBand.adjusted(0, 0, 1, 0), Qt::AlignVCenter | Qt::AlignLeft, currentTitle());
  }
}

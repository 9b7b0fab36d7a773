/*
 * Draws a row of equally wide tabs and turns a press and release on the same tab into tabTapped. A
 * tap doesn't change the selection here; that takes a call to setSelectedIndex. Items are held by
 * weak pointers and repaint the bar through their changed signal. Drawing and hit testing share
 * tabRect, so what is seen and what is tapped agree.
 */
#include "Platform/UI/TabBar.h"

#include "Platform/UI/TabBarItem.h"

#include <QMouseEvent>
#include <QPainter>

TabBar::TabBar(QWidget* parent) : QWidget(parent), tintColor_(0x00, 0x7A, 0xFF) {}

void TabBar::setTintColor(const QColor& color) {
  tintColor_ = color;
  update();
}

void TabBar::setBackgroundImage(const QPixmap& image) {
  background_ = image;
  update();
}

void TabBar::setShadowImage(const QPixmap& image) {
  shadow_ = image;
  update();
}

void TabBar::setItems(const QList<TabBarItem*>& items) {
  // Items that leave must no longer repaint this bar, and one that stays would otherwise be
  // connected twice.
  for (const auto& item : std::as_const(items_))
    if (item) disconnect(item, nullptr, this, nullptr);
  items_.clear();
  for (TabBarItem* item : items) {
    items_.append(item);
    connect(item, &TabBarItem::changed, this, qOverload<>(&QWidget::update));
  }
  update();
}

QList<TabBarItem*> TabBar::items() const {
  QList<TabBarItem*> result;
  for (const auto& item : items_) result.append(item.data());
  return result;
}

void TabBar::setSelectedIndex(int index) {
  selected_ = index;
  update();
}

QRect TabBar::tabRect(int index) const {
  if (items_.isEmpty()) return {};
  const int count = int(items_.size());
  // Both edges come from the same formula, so neighbours meet without gaps and the rounding is
  // spread out: 3 tabs in a width of 100 start at 0, 33 and 66 and are 33, 33 and 34 wide.
  const int x0 = width() * index / count;
  const int x1 = width() * (index + 1) / count;
  return QRect(x0, 0, x1 - x0, height());
}

QColor TabBar::titleColor(int index) const {
  // An index out of range or a deleted item gives an invalid colour.
  if (index < 0 || index >= items_.size() || !items_.at(index)) return {};
  const bool selected = index == selected_;
  const TextAttributes own = items_.at(index)->titleTextAttributes(selected ? ControlStateSelected : ControlStateNormal);
  return own.foregroundColor.value_or(selected ? tintColor_ : QColor(0x92, 0x92, 0x92));
}

void TabBar::mousePressEvent(QMouseEvent* event) {
  pressed_ = -1;
  for (int i = 0; i < items_.size(); ++i)
    if (tabRect(i).contains(event->position().toPoint())) pressed_ = i;
}

// Qt delivers the second press of a quick double click as this event instead of a press.
void TabBar::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

void TabBar::mouseReleaseEvent(QMouseEvent* event) {
  const int index = pressed_;
  // Cleared before the signal, so a slot that runs during it finds no press pending.
  pressed_ = -1;
  if (index >= 0 && tabRect(index).contains(event->position().toPoint())) emit tabTapped(index);
}

void TabBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (!background_.isNull())
    painter.drawPixmap(rect(), background_);
  else
    painter.fillRect(rect(), QColor(0xF7, 0xF7, 0xF7));
  // Three cases: unset draws the hairline, an empty picture draws nothing, and a real one is
  // stretched across the width at its own height.
  if (!shadow_)
    painter.fillRect(QRectF(0, 0, width(), 0.5), QColor(0, 0, 0, 77));
  else if (!shadow_->isNull())
    painter.drawPixmap(QRect(0, 0, width(), shadow_->height()), *shadow_);

  QFont font = painter.font();
  font.setPixelSize(10);
  for (int i = 0; i < items_.size(); ++i) {
    TabBarItem* item = items_.at(i);
    // A deleted item leaves its slot empty, so the other tabs keep their indexes and places.
    if (!item) continue;
    const QRect area = tabRect(i);
    const bool selected = i == selected_;
    const QPixmap image = selected && !item->selectedImage().isNull() ? item->selectedImage() : item->image();
    if (!image.isNull()) {
      const QSizeF size = image.deviceIndependentSize().boundedTo(QSizeF(30, 30));
      painter.drawPixmap(QRectF(QPointF(area.center().x() - size.width() / 2.0, 5), size), image, image.rect());
    }
    const TextAttributes attributes = item->titleTextAttributes(selected ? ControlStateSelected : ControlStateNormal);
    painter.setFont(attributes.font.value_or(font));
    painter.setPen(titleColor(i));
    painter.drawText(QRect(area.x(), area.bottom() - 16, area.width(), 14), Qt::AlignCenter, item->title());
  }
}

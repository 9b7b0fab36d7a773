/*
 * Places the views of bar button items in a row and paints the bar behind them. New items and a
 * resize both lead to the same layout, which first detaches the views placed before and then
 * positions the current ones. Items and views are held through guarded pointers, so one destroyed
 * elsewhere drops out instead of dangling.
 */
#include "Platform/UI/Toolbar.h"

#include "Platform/UI/BarButtonItem.h"

#include <QPainter>

Toolbar::Toolbar(QWidget* parent) : QWidget(parent) { resize(sizeHint()); }

QList<BarButtonItem*> Toolbar::items() const {
  QList<BarButtonItem*> items;
  for (const QPointer<BarButtonItem>& item : items_)
    if (item) items.append(item.data());
  return items;
}

void Toolbar::setItems(const QList<BarButtonItem*>& items, bool) {
  items_.clear();
  for (BarButtonItem* item : items)
    if (item) items_.append(item);
  relayout();
}

void Toolbar::setBackgroundImage(const QPixmap& image) {
  backgroundImage_ = image;
  update();
}

void Toolbar::setBarTintColor(const QColor& color) {
  barTintColor_ = color;
  update();
}

QSize Toolbar::sizeHint() const { return QSize(320, kHeight); }

void Toolbar::resizeEvent(QResizeEvent*) { relayout(); }

void Toolbar::detachViews() {
  for (const QPointer<QWidget>& view : std::as_const(shownViews_)) {
    // A view that something else has taken into another parent meanwhile is left where it is.
    if (view && view->parentWidget() == this) {
      view->hide();
      view->setParent(nullptr);
    }
  }
  shownViews_.clear();
}

void Toolbar::relayout() {
  detachViews();
  const QList<BarButtonItem*> items = this->items();
  auto itemWidth = [this](BarButtonItem* item) -> qreal {
    if (item->isFlexibleSpace()) return 0;
    if (item->isFixedSpace()) return item->width();
    QWidget* view = item->view();
    if (!view) return 0;
    if (item->width() > 0) return item->width();
    const QSize size = view->testAttribute(Qt::WA_Resized) && !view->size().isEmpty() ? view->size() : view->sizeHint();
    return qMin(size.width(), width());
  };
  qreal used = 0;
  int flexible = 0;
  for (BarButtonItem* item : items) {
    used += itemWidth(item);
    if (item->isFlexibleSpace()) ++flexible;
  }
  if (items.size() > 1) used += kItemSpacing * (items.size() - 1);
  // In a bar 320 wide, two items of 40 around one flexible space use 80 + 2 * 8 = 96, so the space
  // gets 320 - 24 - 96 = 200. The second item then starts at 268 and ends at 308, the margin of 12
  // from the edge.
  const qreal free = qMax<qreal>(0, width() - 2 * kEdgeMargin - used);
  const qreal flexibleWidth = flexible > 0 ? free / flexible : 0;

  qreal x = kEdgeMargin;
  for (BarButtonItem* item : items) {
    const qreal w = item->isFlexibleSpace() ? flexibleWidth : itemWidth(item);
    if (QWidget* view = item->view(); view && !item->isFlexibleSpace() && !item->isFixedSpace()) {
      const int h = qMin(view->testAttribute(Qt::WA_Resized) && view->height() > 0 ? view->height()
                                                                                   : view->sizeHint().height(),
                         height());
      view->setParent(this);
      view->setGeometry(qRound(x), (height() - h) / 2, qRound(w), h);
      view->show();
      shownViews_.append(view);
    }
    x += w + kItemSpacing;
  }
  update();
}

void Toolbar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // Once a picture is set, even a null one, neither the tint nor the hairline is painted.
  if (backgroundImage_) {
    if (!backgroundImage_->isNull()) painter.drawPixmap(rect(), *backgroundImage_);
    return;
  }
  painter.fillRect(rect(), barTintColor_);
  // The hairline along the top edge.
  painter.fillRect(QRectF(0, 0, width(), 0.5), QColor(0, 0, 0, 77));
}

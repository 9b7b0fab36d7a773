/*
 * Holds what the bar shows for one screen and emits changed() after every setter, so a listener
 * can read the new state back. Bar button items are kept as QPointers: guarded() wraps them on the
 * way in, live() unwraps them on the way out, and the single-item accessors go through the list
 * ones. The setters compare nothing, so setting an equal value signals again.
 */
#include "Platform/UI/NavigationItem.h"

#include "Platform/UI/BarButtonItem.h"

NavigationItem::NavigationItem(QObject* parent) : QObject(parent) {}

void NavigationItem::setTitle(const QString& title) {
  title_ = title;
  emit changed();
}

void NavigationItem::setTitleView(QWidget* view) {
  titleView_ = view;
  emit changed();
}

// An item deleted since it was set reads as null here and is skipped, so callers get no dangling
// pointer. Its deletion sends no changed().
QList<BarButtonItem*> NavigationItem::live(const QList<QPointer<BarButtonItem>>& items) {
  QList<BarButtonItem*> result;
  for (const auto& item : items)
    if (item) result.append(item.data());
  return result;
}

QList<QPointer<BarButtonItem>> NavigationItem::guarded(const QList<BarButtonItem*>& items) {
  QList<QPointer<BarButtonItem>> result;
  for (BarButtonItem* item : items)
    if (item) result.append(item);
  return result;
}

QList<BarButtonItem*> NavigationItem::leftBarButtonItems() const { return live(left_); }
void NavigationItem::setLeftBarButtonItems(const QList<BarButtonItem*>& items) {
  left_ = guarded(items);
  emit changed();
}
BarButtonItem* NavigationItem::leftBarButtonItem() const {
  const auto items = leftBarButtonItems();
  return items.isEmpty() ? nullptr : items.first();
}
void NavigationItem::setLeftBarButtonItem(BarButtonItem* item) { setLeftBarButtonItems(item ? QList{item} : QList<BarButtonItem*>{}); }

QList<BarButtonItem*> NavigationItem::rightBarButtonItems() const { return live(right_); }
void NavigationItem::setRightBarButtonItems(const QList<BarButtonItem*>& items) {
  right_ = guarded(items);
  emit changed();
}
BarButtonItem* NavigationItem::rightBarButtonItem() const {
  const auto items = rightBarButtonItems();
  return items.isEmpty() ? nullptr : items.first();
}
void NavigationItem::setRightBarButtonItem(BarButtonItem* item) { setRightBarButtonItems(item ? QList{item} : QList<BarButtonItem*>{}); }

void NavigationItem::setHidesBackButton(bool hides) {
  hidesBackButton_ = hides;
  emit changed();
}

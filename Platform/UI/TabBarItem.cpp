/*
 * Stores what a tab displays and emits changed() after each setter call, even for an equal value,
 * so that a TabBar holding the item repaints.
 */
#include "Platform/UI/TabBarItem.h"

TabBarItem::TabBarItem(QObject* parent) : QObject(parent) {}

void TabBarItem::setTitle(const QString& title) {
  title_ = title;
  emit changed();
}

void TabBarItem::setImage(const QPixmap& image) {
  image_ = image;
  emit changed();
}

void TabBarItem::setSelectedImage(const QPixmap& image) {
  selectedImage_ = image;
  emit changed();
}

void TabBarItem::setTitleTextAttributes(const TextAttributes& attributes, unsigned state) {
  attributes_.insert(state, attributes);
  emit changed();
}

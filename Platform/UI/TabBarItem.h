#pragma once

#include "Platform/UI/Control.h"
#include "Platform/UI/TextAttributes.h"

#include <QHash>
#include <QObject>
#include <QPixmap>

// What a tab shows in the tab bar: a title, a picture for the normal and one for the selected
// state, and title attributes per state. Pictures are drawn in their own colours.
class TabBarItem : public QObject {
  Q_OBJECT
 public:
  explicit TabBarItem(QObject* parent = nullptr);

  QString title() const { return title_; }
  void setTitle(const QString& title);
  QPixmap image() const { return image_; }
  void setImage(const QPixmap& image);
  QPixmap selectedImage() const { return selectedImage_; }
  void setSelectedImage(const QPixmap& image);
  // `state` is ControlStateNormal or ControlStateSelected.
  void setTitleTextAttributes(const TextAttributes& attributes, unsigned state);
  TextAttributes titleTextAttributes(unsigned state) const { return attributes_.value(state); }

 signals:
  void changed();

 private:
  QString title_;
  QPixmap image_;
  QPixmap selectedImage_;
  QHash<unsigned, TextAttributes> attributes_;
};

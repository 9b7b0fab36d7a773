#pragma once

#include "Platform/UI/CollectionViewCell.h"

// The add tile of the picked-pictures grid: a light square with a dashed frame and a plus. Choosing
// it is the grid's business; the tile only looks like a place for one more picture.
class PublishPostsAddImageCollectionViewCell : public CollectionViewCell {
  Q_OBJECT
 public:
  static inline const QString kReuseIdentifier = QStringLiteral("PublishPostsAddImageCollectionViewCell");
  static inline const QColor kFillColor{0xF4, 0xF6, 0xF8};
  static inline const QColor kLineColor{0xB8, 0xC2, 0xCC};

  explicit PublishPostsAddImageCollectionViewCell(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

#pragma once

#include "Platform/UI/CollectionViewCell.h"
#include "Platform/UI/ImageView.h"

#include <QImage>
#include <QPointer>

// A picture tile of the picked-pictures grid: the picture fills the square, cut to it.
class PublishPostsImageCollectionViewCell : public CollectionViewCell {
  Q_OBJECT
 public:
  static inline const QString kReuseIdentifier = QStringLiteral("PublishPostsImageCollectionViewCell");

  explicit PublishPostsImageCollectionViewCell(QWidget* parent = nullptr);

  QImage publishImage() const { return publishImage_; }
  // A picture shows at once; a null one leaves the shown picture as it is.
  void setPublishImage(const QImage& image);
  ImageView* imageVew() const { return imageVew_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QImage publishImage_;
  QPointer<ImageView> imageVew_;
};

/*
 * Keeps the given picture and shows it in an image view that is fitted to the cell's content view
 * at each resize.
 */
#include "Platform/UI/PublishPostsImageCollectionViewCell.h"

#include "Platform/UI/ImageView.h"

PublishPostsImageCollectionViewCell::PublishPostsImageCollectionViewCell(QWidget* parent)
    : CollectionViewCell(kReuseIdentifier, parent), imageVew_(new ImageView(contentView())) {
  imageVew_->setContentMode(ViewContentModeScaleAspectFill);
}

void PublishPostsImageCollectionViewCell::setPublishImage(const QImage& image) {
  publishImage_ = image;
  // The field above has already changed, so after a null picture publishImage() is null while the
  // view still shows the former one.
  if (!image.isNull()) imageVew_->setImage(image);
}

void PublishPostsImageCollectionViewCell::resizeEvent(QResizeEvent* event) {
  CollectionViewCell::resizeEvent(event);
  imageVew_->setGeometry(contentView()->rect());
}

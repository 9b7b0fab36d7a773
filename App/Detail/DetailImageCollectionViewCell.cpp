/*
 * Shows an album's medium picture across the whole item, loading it when the album is set and
 * dropping it when the cell is reused.
 */
#include "App/Detail/DetailImageCollectionViewCell.h"

#include "CoreLib/Models/Album.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/View.h"

#include <QResizeEvent>
#include <QUrl>

DetailImageCollectionViewCell::DetailImageCollectionViewCell(QWidget* parent)
    : CollectionViewCell(QString::fromLatin1(kIdentifier), parent), imageView_(new ImageView(contentView())) {
  imageView_->setContentMode(ViewContentModeScaleAspectFill);
  // A grey square until the picture arrives.
  View::setBackgroundColor(imageView_, QColor(0xEE, 0xEE, 0xEE));
  // Lets clicks pass through the picture to the widgets beneath it.
  imageView_->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void DetailImageCollectionViewCell::setViewModel(std::shared_ptr<Album> viewModel) {
  viewModel_ = std::move(viewModel);
  // A null album starts no load and leaves the shown picture as it is.
  if (viewModel_) imageView_->setImageWithURL(QUrl(viewModel_->mediumImageUrl()));
}

void DetailImageCollectionViewCell::prepareForReuse() {
  // Cancelled before clearing, so a late picture of the old album cannot fill the emptied view.
  imageView_->cancelCurrentImageLoad();
  imageView_->setImage(QImage());
}

void DetailImageCollectionViewCell::resizeEvent(QResizeEvent* event) {
  CollectionViewCell::resizeEvent(event);
  imageView_->setGeometry(contentView()->rect());
}

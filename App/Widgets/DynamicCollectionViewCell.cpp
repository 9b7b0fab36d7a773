/*
 * Shows one picture across the whole cell, cropped to fill it; setUrl starts a load, or clears the
 * slot when the address is empty.
 */
#include "App/Widgets/DynamicCollectionViewCell.h"

#include "Platform/UI/ImageView.h"
#include "Platform/UI/View.h"

#include <QUrl>
#include <QVBoxLayout>

DynamicCollectionViewCell::DynamicCollectionViewCell(QWidget* parent)
    : CollectionViewCell(QString::fromLatin1(kIdentifier), parent) {
  contentImageView_ = new ImageView;
  contentImageView_->setContentMode(ViewContentModeScaleAspectFill);
  // Grey until the picture arrives, so an empty slot still shows where it is.
  View::setBackgroundColor(contentImageView_, QColor(0xF0, 0xF0, 0xF0));
  auto* layout = new QVBoxLayout(contentView());
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(contentImageView_);
}

void DynamicCollectionViewCell::setUrl(const QString& url) {
  url_ = url;
  if (url.isEmpty()) {
    // A load still running for an earlier address could otherwise put its picture into the slot
    // after it was cleared.
    contentImageView_->cancelCurrentImageLoad();
    contentImageView_->setImage(QImage());
    return;
  }
  contentImageView_->setImageWithURL(QUrl(url));
}

/*
 * Shows one photo at a time: setLocalPhoto sets the badge and veil from the photo's mark, then
 * showThumbnail keeps the current picture, takes a cached one or starts a load. ticket_ identifies
 * the running load, with 0 for none, and is cancelled before the cell changes photo, is reused or
 * dies.
 */
#include "App/Media/NMPhototCollectionViewCell.h"

#include "App/Media/LocalPhotoThumbnailLoader.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/View.h"

namespace {
// Shown until the thumbnail is decoded.
const QColor kPlaceholderColor(0xE6, 0xE6, 0xE6);
}  // namespace

NMPhototCollectionViewCell::NMPhototCollectionViewCell(LocalPhotoThumbnailLoader* loader, QWidget* parent)
    : CollectionViewCell(kReuseIdentifier, parent),
      loader_(loader),
      photoImageView_(new ImageView(contentView())),
      selectedTagImageView_(new ImageView(contentView())),
      maskView_(new QWidget(contentView())) {
  photoImageView_->setContentMode(ViewContentModeScaleAspectFill);
  View::setBackgroundColor(photoImageView_, kPlaceholderColor);
  View::setBackgroundColor(maskView_, QColor(255, 255, 255, 90));
  maskView_->hide();
  selectedTagImageView_->setContentMode(ViewContentModeScaleAspectFit);
  // The veil is created last and would cover the badge, so the badge is raised above it.
  selectedTagImageView_->raise();
  for (QWidget* view : std::initializer_list<QWidget*>{photoImageView_, selectedTagImageView_, maskView_}) {
    // Lets taps pass through the pictures and the veil to what lies beneath them.
    view->setAttribute(Qt::WA_TransparentForMouseEvents);
  }
}

// The load's completion holds a bare pointer to this cell, so it must not outlive it.
NMPhototCollectionViewCell::~NMPhototCollectionViewCell() { cancelThumbnailLoad(); }

void NMPhototCollectionViewCell::setLocalPhoto(const std::shared_ptr<LocalPhoto>& localPhoto, int pixelSide) {
  localPhoto_ = localPhoto;
  const bool checked = localPhoto && localPhoto->isChecked();
  selectedTagImageView_->setImage(
      Image::imageNamed(checked ? QStringLiteral("photo_selected_h.png") : QStringLiteral("photo_unselected_n.png")));
  maskView_->setVisible(checked);
  showThumbnail(pixelSide);
}

void NMPhototCollectionViewCell::showThumbnail(int pixelSide) {
  const PhotoAsset asset = localPhoto_ ? localPhoto_->localPhoto() : PhotoAsset();
  // A reload of the same photo keeps the picture it shows or is loading.
  if (asset == shownAsset_ && pixelSide == shownPixelSide_ && (ticket_ != 0 || !photoImageView_->image().isNull())) {
    return;
  }
  cancelThumbnailLoad();
  shownAsset_ = asset;
  shownPixelSide_ = pixelSide;
  // Clears the previous photo's picture, so a reused cell shows the placeholder meanwhile.
  photoImageView_->setImage(QImage());
  if (!loader_ || asset.isNull()) return;
  const QImage cached = loader_->cachedThumbnail(asset, pixelSide);
  if (!cached.isNull()) {
    photoImageView_->setImage(cached);
    return;
  }
  // Relies on the completion running after this call returns; otherwise the finished ticket would
  // be stored over the 0.
  ticket_ = loader_->loadThumbnail(asset, pixelSide, [this](const QImage& thumbnail) {
    ticket_ = 0;
    photoImageView_->setImage(thumbnail);
  });
}

void NMPhototCollectionViewCell::cancelThumbnailLoad() {
  if (ticket_ != 0 && loader_) loader_->cancelLoad(ticket_);
  ticket_ = 0;
}

// The picture and shownAsset_ stay, so a cell given the same photo again need not reload it.
void NMPhototCollectionViewCell::prepareForReuse() {
  CollectionViewCell::prepareForReuse();
  cancelThumbnailLoad();
}

void NMPhototCollectionViewCell::resizeEvent(QResizeEvent* event) {
  CollectionViewCell::resizeEvent(event);
  const QRect bounds = contentView()->rect();
  photoImageView_->setGeometry(bounds);
  maskView_->setGeometry(bounds);
  // Keeps the badge 4 from the top and right edges: in a cell 120 wide it starts at 120 - 24 - 4 =
  // 92.
  selectedTagImageView_->setGeometry(bounds.width() - kBadgeSide - 4, 4, kBadgeSide, kBadgeSide);
}

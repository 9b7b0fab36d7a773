/*
 * Draws a picture set as a cover with a caption band, placing the children by hand instead of with
 * a layout. The constructor makes the widgets, bindViewModel fills them and resizeEvent positions
 * them, so binding and sizing can come in either order.
 */
#include "App/Star/IndexImageCollectionViewCell.h"

#include "CoreLib/Models/Posts.h"
#include "Platform/UI/DeviceProfile.h"
#include "Platform/UI/Font.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Layer.h"
#include "Platform/UI/View.h"

#include <QUrl>

IndexImageCollectionViewCell::IndexImageCollectionViewCell(QWidget* parent)
    : CollectionViewCell(QString::fromLatin1(kIdentifier), parent) {
  View::setBackgroundColor(contentView(), Qt::white);
  view_ = new QWidget(contentView());
  View::setBackgroundColor(view_, QColor(0xE6, 0xE6, 0xE6));
  coverImageView_ = new ImageView(view_);
  coverImageView_->setContentMode(ViewContentModeScaleAspectFill);
  // Aspect fill can make the picture larger than its view; the mask cuts off what sticks out.
  View::layer(coverImageView_)->setMasksToBounds(true);
  // Made after the cover, so as the later sibling it is stacked above it.
  band_ = new QWidget(view_);
  View::setBackgroundColor(band_, QColor(0, 0, 0, 110));
  titleLable_ = new Label(band_);
  titleLable_->setFont(Font::system(kTitlePixelSize));
  titleLable_->setTextColor(Qt::white);
  totalLabel_ = new Label(band_);
  totalLabel_->setFont(Font::system(12));
  totalLabel_->setTextColor(Qt::white);
  totalLabel_->setAlignment(Qt::AlignRight);
  // Comes last because it replaces the font of a title label that must already exist.
  awakeFromNib();
}

void IndexImageCollectionViewCell::awakeFromNib() {
  if (DeviceProfile::current().isSmallPhone()) titleLable_->setFont(Font::system(kSmallPhoneTitlePixelSize));
}

void IndexImageCollectionViewCell::bindViewModel(const std::shared_ptr<ImagesPosts>& posts) {
  if (!posts) return;
  posts_ = posts;
  titleLable_->setText(posts->title());
  totalLabel_->setText(QStringLiteral("%1P").arg(posts->imageAlbumList().size()));
  coverImageView_->setImageWithURL(QUrl(posts->coverImageUrl()));
  update();
}

// Stops a picture still loading for the previous set from landing in a cell that now shows
// another. Texts stay until the next bindViewModel.
void IndexImageCollectionViewCell::prepareForReuse() { coverImageView_->cancelCurrentImageLoad(); }

void IndexImageCollectionViewCell::resizeEvent(QResizeEvent* event) {
  CollectionViewCell::resizeEvent(event);
  // Sizes go from the outside in, as each step reads the one before. A content view of 187 by 192
  // gives a 181 by 186 frame, the band at y 156, the count at x 133 and a title 117 wide, ending 8
  // before the count.
  const QRect inside = contentView()->rect().adjusted(kCoverInset, kCoverInset, -kCoverInset, -kCoverInset);
  view_->setGeometry(inside);
  coverImageView_->setGeometry(view_->rect());
  band_->setGeometry(0, view_->height() - kBandHeight, view_->width(), kBandHeight);
  constexpr int kPadding = 8;
  constexpr int kTotalWidth = 40;
  totalLabel_->setGeometry(band_->width() - kPadding - kTotalWidth, 0, kTotalWidth, kBandHeight);
  titleLable_->setGeometry(kPadding, 0, qMax(0, band_->width() - 3 * kPadding - kTotalWidth), kBandHeight);
}

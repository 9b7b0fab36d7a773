/*
 * Builds the small widgets that the welfare list's cells have in common. Each call returns a new
 * widget without a parent, so the caller must place it in a layout or under a parent, which then
 * owns it.
 */
#include "App/Welfare/WelfareCellStyle.h"

#include "Platform/UI/Font.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Layer.h"
#include "Platform/UI/View.h"

namespace WelfareCellStyle {

ImageView* makeCoverImageView(int height) {
  auto* cover = new ImageView;
  cover->setFixedHeight(height);
  cover->setContentMode(ViewContentModeScaleAspectFill);
  View::setBackgroundColor(cover, QColor(0xE6, 0xE6, 0xE6));
  View::layer(cover)->setCornerRadius(4);
  // The corner radius needs this mask to cut the picture itself, which fills the view up to its
  // corners.
  View::layer(cover)->setMasksToBounds(true);
  return cover;
}

Label* makeTitleLabel() {
  auto* title = new Label;
  title->setFont(Font::system(15, QFont::Medium));
  title->setTextColor(kTitleColor);
  title->setNumberOfLines(0);
  return title;
}

Label* makeTextLabel(int pixelSize, const QColor& color) {
  auto* label = new Label;
  label->setFont(Font::system(pixelSize));
  label->setTextColor(color);
  return label;
}

QWidget* makeRowBand() {
  auto* band = new QWidget;
  band->setFixedHeight(kRowGap);
  View::setBackgroundColor(band, kBandColor);
  return band;
}

}  // namespace WelfareCellStyle

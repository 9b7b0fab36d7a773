/*
 * Dresses a navigation bar through one overlay widget, kept as a direct child of the bar and found
 * again by its object name, so no other record of it is needed. Both background calls fetch or
 * create the overlay, delete its children and build new ones, so repeated calls while scrolling
 * replace the content instead of piling it up. lt_reset() deletes the overlay, and the next
 * background call makes a fresh one.
 */
#include "Platform/UI/Awesome.h"

#include "Platform/UI/Font.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationBar.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/View.h"

#include <QTransform>

namespace {

// Also the lookup key: overlay() takes the bar's direct child with this name, and a change here
// must keep it unique among them.
const char* const kOverlayName = "Awesome.overlay";
// The title's row on the overlay: 70 points in from either side, 32 down from the top, 17 high.
constexpr int kTitleSideMargin = 70;
constexpr int kTitleTop = 32;
constexpr int kTitleHeight = 17;
constexpr int kTitlePixelSize = 18;

// The overlay, made and laid behind everything the bar shows on first use.
QWidget* ensureOverlay(NavigationBar* bar) {
  if (QWidget* existing = Awesome::overlay(bar)) return existing;
  // A picture with nothing in it: the bar no longer paints its own background.
  QPixmap clear(1, 1);
  // A new QPixmap has undefined content until it is filled.
  clear.fill(Qt::transparent);
  bar->setBackgroundImage(clear);
  auto* overlay = new QWidget(bar);
  overlay->setObjectName(QLatin1String(kOverlayName));
  overlay->setGeometry(bar->rect());
  View::setUserInteractionEnabled(overlay, false);
  View::pinToSuperviewEdges(overlay);
  overlay->lower();
  overlay->show();
  return overlay;
}

void removeSubviews(QWidget* overlay) {
  // Direct children only: deleting one deletes its own children too, so a recursive list would
  // leave qDeleteAll with pointers to widgets already gone.
  const QList<QWidget*> subviews = overlay->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  qDeleteAll(subviews);
}

ImageView* addFillingImageView(QWidget* overlay, const QPixmap& image) {
  auto* imageView = new ImageView(overlay);
  imageView->setImage(image);
  imageView->setGeometry(overlay->rect());
  // A child added to a parent that is already visible stays hidden until it is shown.
  imageView->show();
  return imageView;
}

}  // namespace

namespace Awesome {

QWidget* overlay(const NavigationBar* bar) {
  return bar->findChild<QWidget*>(QLatin1String(kOverlayName), Qt::FindDirectChildrenOnly);
}

void lt_setBackgroundImage(NavigationBar* bar, const QPixmap& image, const QString& title, double alphaComponent) {
  QWidget* overlay = ensureOverlay(bar);
  // The overlay is reused, so a colour left by lt_setBackgroundColor() has to be cleared.
  View::setBackgroundColor(overlay, Qt::transparent);
  removeSubviews(overlay);

  ImageView* imageView = addFillingImageView(overlay, image);
  View::setAlpha(imageView, alphaComponent);

  auto* titleLabel = new Label(overlay);
  titleLabel->setAlignment(Qt::AlignHCenter);
  titleLabel->setTextColor(Qt::white);
  titleLabel->setFont(Font::system(kTitlePixelSize, QFont::Bold));
  titleLabel->setText(title);
  // Equal margins keep the title centred on the bar: an overlay 375 wide leaves 375 - 140 = 235
  // for it.
  titleLabel->setGeometry(kTitleSideMargin, kTitleTop, overlay->width() - 2 * kTitleSideMargin, kTitleHeight);
  titleLabel->show();
  View::setAlpha(titleLabel, alphaComponent);
}

void lt_setBackgroundColor(NavigationBar* bar, const QColor& color) {
  QWidget* overlay = ensureOverlay(bar);
  View::setBackgroundColor(overlay, color);
  removeSubviews(overlay);
  addFillingImageView(overlay, Image::imageNamed(QStringLiteral("navigation_bar_bg.png")));
}

void lt_setElementsAlpha(NavigationBar* bar, double alpha) {
  for (QWidget* view : bar->elementViews()) View::setAlpha(view, alpha);
}

void lt_setTranslationY(NavigationBar* bar, double translationY) {
  View::setTransform(bar, QTransform::fromTranslate(0, translationY));
}

void lt_reset(NavigationBar* bar) {
  bar->setBackgroundImage(QPixmap());
  // Deleting null does nothing, so a bar without an overlay can be reset too.
  delete overlay(bar);
}

}  // namespace Awesome

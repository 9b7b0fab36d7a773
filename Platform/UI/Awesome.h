#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>

class NavigationBar;
class QWidget;

// Tints a navigation bar while a screen scrolls under it: an overlay laid behind the bar's content
// (its items and title stay on top) that shows a colour or a picture with a title, and the bar's
// elements faded or the whole bar shifted. Each bar keeps its own overlay, from the first colour or
// picture call until lt_reset(). Our bar spans the status strip, so the overlay covers the strip too.
namespace Awesome {

// The bar's overlay, or null while it has none.
QWidget* overlay(const NavigationBar* bar);

// The picture filling the overlay and `title` centred on it (white, bold 18, 32 points from the
// top), both at `alphaComponent`. Called again, it rebuilds both, so they fade together.
void lt_setBackgroundImage(NavigationBar* bar, const QPixmap& image, const QString& title, double alphaComponent);
// The overlay in `color`, under the app's bar picture "navigation_bar_bg.png" (the colour shows
// where the picture is transparent).
void lt_setBackgroundColor(NavigationBar* bar, const QColor& color);
// The item views, the title view and the title at `alpha`.
void lt_setElementsAlpha(NavigationBar* bar, double alpha);
// Draws the whole bar moved down by `translationY` points (up when negative).
void lt_setTranslationY(NavigationBar* bar, double translationY);
// The overlay goes and the bar's own background returns (its tint colour: any background picture
// is cleared).
void lt_reset(NavigationBar* bar);

}  // namespace Awesome

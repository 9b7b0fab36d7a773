#pragma once

#include <QColor>
#include <QtGlobal>

#include <functional>

class LayoutConstant;
class QWidget;
class ViewController;

// How the app's centred popups come and go. The popup is presented without animation over the
// current screen with a transparent view; its panel waits below the screen while a dark matte
// fades in, then slides to the vertical centre. Leaving, the panel slides down, the matte clears
// and the popup is dismissed without animation. The panel's place is a bottom constraint: its
// bottom edge's distance above the bottom of the popup's view; `hiddenBottom` is where it waits out
// of sight. A missing panel or constraint simply moves nothing. HangViewController runs these steps.
namespace PopupMotion {

// Bottom distance that keeps the panel out of sight.
constexpr qreal kHiddenBottom = -400;
constexpr double kSlideDuration = 0.3;
constexpr double kMatteFadeInDuration = 0.3;
constexpr double kMatteFadeOutDuration = 0.1;
// Leaving, from the panel's slide to the popup gone (leave()).
constexpr double kLeaveDuration = kSlideDuration + kMatteFadeOutDuration;

// Black at 70 %.
QColor matteColor();
// The bottom distance that centres a panel of that height on the main screen.
qreal centredBottom(int panelHeight);

// A bottom constraint that places `panel` (at its current size) centred across `popupView`, out
// of sight to begin with.
LayoutConstant* makeBottomConstraint(QWidget* popupView, QWidget* panel, qreal hiddenBottom = kHiddenBottom);

// Puts the panel out of sight at once, then fades the matte in.
void showMatte(QWidget* popupView, LayoutConstant* bottomConstraint, qreal hiddenBottom = kHiddenBottom);
// Slides the panel to the vertical centre.
void slidePanelIn(LayoutConstant* bottomConstraint, QWidget* panel);
// Slides the panel out, clears the matte, dismisses `popup` without animation, then runs
// `afterDismissed`. Holds the popup weakly while it animates.
void leave(ViewController* popup, LayoutConstant* bottomConstraint, std::function<void()> afterDismissed,
           qreal hiddenBottom = kHiddenBottom);

}  // namespace PopupMotion

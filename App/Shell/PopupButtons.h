#pragma once

#include <QString>

class Button;
class QWidget;

// The two buttons every centred popup shares, so they look and sit alike.
namespace PopupButtons {

// The bottom action: a white bold 16-point title on the rounded blue picture, `width` x 40 points.
Button* makeActionButton(const QString& title, int width = 200);

// The close cross in the top right corner of `panel` (`panelWidth` wide), 36 points square, above
// the panel's content.
Button* makeCloseButton(QWidget* panel, int panelWidth);

}  // namespace PopupButtons

#pragma once

#include <QImage>

class QWidget;

namespace Screenshot {

// The view and its children rendered into a transparent image of the view's size at the screen's
// scale; what the view does not paint stays transparent.
QImage screenshot(QWidget* view);

}  // namespace Screenshot

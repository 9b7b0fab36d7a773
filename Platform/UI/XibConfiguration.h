#pragma once

#include <QColor>

class QWidget;

// A colour-object view of a layer's border colour, for layouts that set the border by key path.
namespace XibConfiguration {

void setBorderUIColor(QWidget* view, const QColor& color);
QColor borderUIColor(const QWidget* view);

}  // namespace XibConfiguration

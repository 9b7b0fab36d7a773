/*
 * Hands a border colour to and from View; a null view is ignored on setting and reads as an
 * invalid colour.
 */
#include "Platform/UI/XibConfiguration.h"

#include "Platform/UI/View.h"

namespace XibConfiguration {

void setBorderUIColor(QWidget* view, const QColor& color) {
  if (view) View::setBorderColor(view, color);
}

QColor borderUIColor(const QWidget* view) { return view ? View::borderColor(view) : QColor(); }

}  // namespace XibConfiguration

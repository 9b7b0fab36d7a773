/*
 * Derives a line count from a text view's content height, resizing oversized one-line content on
 * the way.
 */
#include "Platform/UI/TextViewHelper.h"

#include "Platform/UI/TextView.h"

#include <QFontMetricsF>

#include <cmath>

namespace Helper {

int numberOfLines(TextView* textView) {
  if (!textView) return 1;
  const qreal lineHeight = QFontMetricsF(textView->font()).lineSpacing();
  if (lineHeight <= 0) return 1;
  const QSizeF content = textView->contentSize();
  const qreal contentHeight = textView->text().isEmpty() ? lineHeight : content.height();
  const QMargins inset = textView->textContainerInset();
  // Empty text with a line height of 20 and insets 8 and 8 leaves 4 / 20, truncated to 0 and
  // returned as 1.
  const int count = int(std::abs((contentHeight - inset.top() - inset.bottom()) / lineHeight));
  if (count == 0) return 1;
  if (count == 1 && contentHeight > textView->height()) {
    textView->setContentSize({content.width(), qreal(textView->height())});
  }
  return count;
}

}  // namespace Helper

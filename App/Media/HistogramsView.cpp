/*
 * Draws a row of level bars: a new list repaints the widget through the observer set in the
 * constructor, and paintEvent places the bars with barAt until one starts past the right edge.
 */
#include "App/Media/HistogramsView.h"

#include "CoreLib/Utils/HexConvert.h"
#include "Platform/UI/View.h"

#include <QPainter>

HistogramsView::HistogramsView(QWidget* parent) : QWidget(parent) {
  histograms_.observe(this, [this](const QList<float>&) {
    View::setBackgroundColor(this, QColor(0, 0, 0, 0));
    update();
  });
}

// Level 0.5 at index 2 gives x = 10, a white bar 35 high from y = 55 down to 90, and a reflection
// 11.25 high below it. Level 0 counts as 0.05, so 3.5 high.
HistogramsView::Bar HistogramsView::barAt(int index, float level) {
  const float v = level == 0 ? kSilentLevel : level;
  const float x = float(index) * float(kBarPitch);
  const double upper = kUpperHeightPerLevel * v;
  return Bar{QRectF(x, kBaseline - upper, kBarWidth, upper),
             QRectF(x, kBaseline, kBarWidth, kReflectionHeightPerLevel * v)};
}

void HistogramsView::paintEvent(QPaintEvent*) {
  const QList<float>& levels = histograms_.get();
  if (levels.isEmpty()) return;
  static const QColor reflection = HexConvert::colorFromHexString(QStringLiteral("#FDDA9E"));
  QPainter painter(this);
  const QRectF visible = rect();
  for (int i = 0; i < levels.size(); ++i) {
    const Bar bar = barAt(i, levels.at(i));
    // A long clip is far wider than the strip that shows it: only what shows is drawn.
    if (bar.upper.left() > visible.right()) break;
    painter.fillRect(bar.upper, Qt::white);
    painter.fillRect(bar.reflection, reflection);
  }
}

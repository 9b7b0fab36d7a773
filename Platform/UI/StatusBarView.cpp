#include "Platform/UI/StatusBarView.h"

#include <QPainter>

StatusBarView::StatusBarView(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void StatusBarView::setStyle(StatusBarStyle style) {
  style_ = style;
  update();
}

void StatusBarView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor ink = style_ == StatusBarStyleLightContent ? QColor(Qt::white) : QColor(Qt::black);
  painter.setPen(ink);
  painter.setBrush(ink);
  QFont font = painter.font();
  font.setPixelSize(12);
  font.setBold(true);
  painter.setFont(font);
  const int mid = height() / 2;
  for (int i = 0; i < 5; ++i) painter.drawEllipse(QPointF(8 + i * 7, mid), 2.5, 2.5);
  painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("9:41"));
  const QRectF battery(width() - 32, mid - 5, 22, 10);
  painter.setBrush(Qt::NoBrush);
  painter.drawRoundedRect(battery, 2, 2);
  painter.setBrush(ink);
  painter.drawRect(battery.adjusted(2, 2, -2, -2));
  painter.drawRect(QRectF(battery.right() + 1, mid - 2, 2, 4));
}

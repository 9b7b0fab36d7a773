/*
 * Draws the status strip into a pixmap and reuses it until the look changes. The style setter and
 * the network activity observer only store a value and ask for a repaint; paintEvent then compares
 * looks and calls drawStrip when they differ. Any further state drawStrip comes to read must join
 * Look, or the old picture stays up.
 */
#include "Platform/UI/StatusBarView.h"

#include "Platform/Device/NetworkActivityIndicatorManager.h"

#include <QPainter>
#include <QtMath>

StatusBarView::StatusBarView(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  NetworkActivityIndicatorManager::sharedManager().isNetworkActivityIndicatorVisible().observe(this, [this](bool visible) {
    showingNetworkActivity_ = visible;
    update();
  });
}

void StatusBarView::setStyle(StatusBarStyle style) {
  style_ = style;
  update();
}

void StatusBarView::paintEvent(QPaintEvent*) {
  const Look look{size(), devicePixelRatioF(), style_, showingNetworkActivity_};
  if (picture_.isNull() || look != pictureLook_) {
    // Sized in device pixels: at scale 2 a 400 by 20 strip gets 800 by 40. Setting the ratio lets
    // drawStrip keep to widget coordinates.
    picture_ = QPixmap(size() * look.scale);
    picture_.setDevicePixelRatio(look.scale);
    // A new QPixmap holds undefined pixels until filled.
    picture_.fill(Qt::transparent);
    QPainter painter(&picture_);
    drawStrip(painter);
    pictureLook_ = look;
  }
  QPainter(this).drawPixmap(0, 0, picture_);
}

void StatusBarView::drawStrip(QPainter& painter) const {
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
  if (showingNetworkActivity_) {
    // Twelve spokes fading round the circle, as the phone's spinner looks at rest.
    const QPointF centre(52, mid);
    for (int i = 0; i < 12; ++i) {
      const qreal angle = qDegreesToRadians(i * 30.0);
      QColor spoke = ink;
      // Opacity climbs from 0.25 at the first spoke to 1 at the twelfth.
      spoke.setAlphaF(0.25 + 0.75 * i / 11.0);
      painter.setPen(QPen(spoke, 1.5, Qt::SolidLine, Qt::RoundCap));
      painter.drawLine(centre + QPointF(qCos(angle), qSin(angle)) * 2.5, centre + QPointF(qCos(angle), qSin(angle)) * 5.5);
    }
    // Without this the battery outline would take the last spoke's wider pen.
    painter.setPen(ink);
  }
  const QRectF battery(width() - 32, mid - 5, 22, 10);
  painter.setBrush(Qt::NoBrush);
  painter.drawRoundedRect(battery, 2, 2);
  painter.setBrush(ink);
  painter.drawRect(battery.adjusted(2, 2, -2, -2));
  painter.drawRect(QRectF(battery.right() + 1, mid - 2, 2, 4));
}

/*
 * Draws twelve spokes and moves the bright one on by a timer. Starting and stopping switch the
 * timer and normally the visibility too; step() advances phase_, from which paintEvent derives
 * each spoke's fade.
 */
#include "Platform/UI/ActivityIndicatorView.h"

#include <QPainter>
#include <QtMath>

namespace {
QColor styleColor(ActivityIndicatorViewStyle style) {
  return style == ActivityIndicatorViewStyleGray ? QColor(Qt::gray) : QColor(Qt::white);
}
}  // namespace

ActivityIndicatorView::ActivityIndicatorView(ActivityIndicatorViewStyle style, QWidget* parent)
    : QWidget(parent), style_(style), color_(styleColor(style)) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  resize(sizeHint());
  timer_.setEventHandler([this] { step(); });
  // A new spinner is stopped, and so hidden.
  setVisible(false);
}

void ActivityIndicatorView::setActivityIndicatorViewStyle(ActivityIndicatorViewStyle style) {
  style_ = style;
  // Also replaces a colour given to setColor, so set the style first.
  color_ = styleColor(style);
  resize(sizeHint());
  updateGeometry();
  update();
}

void ActivityIndicatorView::setColor(const QColor& color) {
  color_ = color;
  update();
}

void ActivityIndicatorView::setHidesWhenStopped(bool hides) {
  hidesWhenStopped_ = hides;
  if (!animating_) setVisible(!hides);
}

void ActivityIndicatorView::startAnimating() {
  // A second start must not restart the timer. A stop keeps phase_, so the turn resumes where it
  // left off.
  if (animating_) return;
  animating_ = true;
  setVisible(true);
  timer_.start(kStepMs, kStepMs);
}

void ActivityIndicatorView::stopAnimating() {
  if (!animating_) return;
  animating_ = false;
  timer_.cancel();
  if (hidesWhenStopped_) setVisible(false);
  update();
}

void ActivityIndicatorView::step() {
  phase_ = (phase_ + 1) % 12;
  update();
}

QSize ActivityIndicatorView::sizeHint() const {
  return style_ == ActivityIndicatorViewStyleWhiteLarge ? QSize(37, 37) : QSize(20, 20);
}

void ActivityIndicatorView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QPointF centre = QRectF(rect()).center();
  const qreal outer = qMin(width(), height()) / 2.0;
  const qreal inner = outer * 0.45;
  const qreal thickness = qMax<qreal>(1.5, outer * 0.18);
  // At phase 2, spoke 2 has age 0 and full alpha, while spoke 3 has age (2 - 3 + 12) % 12 = 11 and
  // a quarter of it. Adding 12 keeps the remainder from going negative.
  for (int i = 0; i < 12; ++i) {
    // The spoke at the phase is brightest; the ones behind it fade.
    const int age = (phase_ - i + 12) % 12;
    QColor spoke = color_;
    spoke.setAlphaF(spoke.alphaF() * (1.0 - 0.75 * age / 11.0));
    // Minus 90 degrees puts spoke 0 at the top; y grows downwards, so the next spokes follow
    // clockwise.
    const qreal angle = qDegreesToRadians(i * 30.0 - 90.0);
    const QPointF direction(qCos(angle), qSin(angle));
    painter.setPen(QPen(spoke, thickness, Qt::SolidLine, Qt::RoundCap));
    // Stops half a thickness early so that the round cap stays within the circle.
    painter.drawLine(centre + direction * inner, centre + direction * (outer - thickness / 2));
  }
}

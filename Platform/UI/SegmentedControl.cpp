/*
 * Splits the widget's width evenly among a list of titles and keeps the index of the selected one.
 * Painting and hit-testing both work from the current width and count, so nothing about the layout
 * is stored and a change of titles needs only updateGeometry and a repaint. A left-button release
 * picks a segment and sends value-changed; the setters store and repaint without sending.
 */
#include "Platform/UI/SegmentedControl.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

SegmentedControl::SegmentedControl(const QStringList& items, QWidget* parent) : Control(parent), titles_(items) {
  resize(sizeHint());
}

// QStringList::value answers an empty string for an index outside the list.
QString SegmentedControl::titleForSegmentAtIndex(int segment) const { return titles_.value(segment); }

void SegmentedControl::setTitle(const QString& title, int segment) {
  if (segment < 0 || segment >= numberOfSegments()) return;
  titles_[segment] = title;
  updateGeometry();
  update();
}

void SegmentedControl::insertSegmentWithTitle(const QString& title, int segment) {
  // A position outside the row goes to the nearer end: with 3 segments, 7 inserts at 3 and -2 at
  // 0.
  const int at = qBound(0, segment, numberOfSegments());
  titles_.insert(at, title);
  // The selection stays with its title: inserting at 1 while 1 is selected makes it 2. With none
  // selected, -1 is below every `at` and stays.
  if (selected_ >= at) ++selected_;
  updateGeometry();
  update();
}

void SegmentedControl::removeAllSegments() {
  titles_.clear();
  selected_ = SegmentedControlNoSegment;
  updateGeometry();
  update();
}

void SegmentedControl::setSelectedSegmentIndex(int index) {
  selected_ = index >= 0 && index < numberOfSegments() ? index : SegmentedControlNoSegment;
  update();
}

void SegmentedControl::setTintColor(const QColor& color) {
  tintColor_ = color;
  update();
}

QRectF SegmentedControl::segmentRect(int segment) const {
  if (segment < 0 || segment >= numberOfSegments()) return {};
  const qreal segmentWidth = qreal(width()) / numberOfSegments();
  return QRectF(segment * segmentWidth, 0, segmentWidth, height());
}

int SegmentedControl::segmentAt(qreal x) const {
  if (numberOfSegments() == 0 || x < 0 || x >= width()) return SegmentedControlNoSegment;
  // With width 100 and 3 segments, x = 70 gives int(70 / 33.3) = 2. The qMin keeps a rounded
  // quotient at the right edge from passing the last segment.
  return qMin(numberOfSegments() - 1, int(x / (qreal(width()) / numberOfSegments())));
}

QSize SegmentedControl::sizeHint() const {
  int widest = 0;
  for (const QString& title : titles_) widest = qMax(widest, fontMetrics().horizontalAdvance(title));
  // Segments are equally wide, so each gets room for the widest title: 3 segments with a widest of
  // 40 ask for 3 * 64 = 192.
  return QSize(qMax(1, numberOfSegments() * (widest + 24)), kHeight);
}

void SegmentedControl::mouseReleaseEvent(QMouseEvent* event) {
  const bool inside = isTracking() && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  const int tapped = inside ? segmentAt(event->position().x()) : SegmentedControlNoSegment;
  const bool changed = tapped != SegmentedControlNoSegment && tapped != selected_;
  if (changed) setSelectedSegmentIndex(tapped);
  // Turns null if the control is destroyed while the base class handles the release; value-changed
  // is then not sent.
  QPointer<SegmentedControl> self(this);
  Control::mouseReleaseEvent(event);
  if (self && changed) sendActionsForControlEvents(ControlEventValueChanged);
}

void SegmentedControl::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF outline = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  QPainterPath shape;
  shape.addRoundedRect(outline, 4, 4);
  painter.setClipPath(shape);
  for (int segment = 0; segment < numberOfSegments(); ++segment) {
    const QRectF area = segmentRect(segment);
    const bool selected = segment == selected_;
    if (selected) painter.fillRect(area, tintColor_);
    if (segment > 0) {
      painter.setPen(QPen(tintColor_, 1));
      painter.drawLine(area.topLeft(), area.bottomLeft());
    }
    painter.setPen(selected ? QColor(Qt::white) : tintColor_);
    painter.drawText(area, Qt::AlignCenter, titles_[segment]);
  }
  // The clip follows the middle of the outline, so left on it would cut off the outer half of the
  // stroke.
  painter.setClipping(false);
  painter.setPen(QPen(tintColor_, 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(shape);
}

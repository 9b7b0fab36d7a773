#include "Platform/UI/NMCheckBoxView.h"

#include "Platform/UI/Image.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/View.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

namespace {

// The built-in pictures are drawn here once, at two device pixels a point so they stay sharp on
// dense screens: a black rounded square, and the same square with a tick whose long stroke leaves
// it through the upper right corner.
const QRectF kBox(6.5, 9.5, 28, 28);
constexpr qreal kBoxRadius = 5;
constexpr qreal kStroke = 2.5;

QImage blankPicture() {
  QImage image(NMCheckBoxView::kBuiltInImageSize * Image::kScale, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(Image::kScale);
  image.fill(Qt::transparent);
  return image;
}

void drawBox(QPainter& painter) {
  painter.setPen(QPen(Qt::black, kStroke));
  painter.setBrush(Qt::NoBrush);
  painter.drawRoundedRect(kBox, kBoxRadius, kBoxRadius);
}

QPixmap builtInOffImage() {
  QImage image = blankPicture();
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  drawBox(painter);
  painter.end();
  return QPixmap::fromImage(image);
}

QPixmap builtInOnImage() {
  QImage image = blankPicture();
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  drawBox(painter);
  QPainterPath tick;
  tick.moveTo(13, 22);
  tick.lineTo(20.5, 29.5);
  tick.lineTo(40, 4);
  // A clear margin around the tick, so it breaks the outline where it crosses it.
  painter.setCompositionMode(QPainter::CompositionMode_Clear);
  painter.strokePath(tick, QPen(Qt::transparent, kStroke * 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter.strokePath(tick, QPen(Qt::black, kStroke + 0.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.end();
  return QPixmap::fromImage(image);
}

const QPixmap& builtInImage(bool checked) {
  static const QPixmap on = builtInOnImage();
  static const QPixmap off = builtInOffImage();
  return checked ? on : off;
}

}  // namespace

NMCheckBoxView::NMCheckBoxView(const QPixmap& onImage, const QPixmap& offImage, bool checked, QWidget* parent)
    : QWidget(parent), onImage_(onImage), offImage_(offImage) {
  setGeometry(QRect(QPoint(0, 0), onImage.deviceIndependentSize().toSize()));
  setUp(checked);
}

NMCheckBoxView::NMCheckBoxView(const QRect& frame, bool checked, QWidget* parent) : QWidget(parent) {
  setGeometry(frame);
  setUp(checked);
}

void NMCheckBoxView::setUp(bool checked) {
  // The image view exists before the first setChecked() so the state shows at once.
  checkBoxImageView_ = new ImageView(this);
  checkBoxImageView_->setAttribute(Qt::WA_TransparentForMouseEvents);
  checked_ = checked;
  checkBoxImageView_->setGeometry(imageViewFrameForCheckBoxImage(checkBoxImageChecked(checked)));
  setChecked(checked);
  setEnabled(true);
  View::setAlpha(checkBoxImageView_, 1.0);
  View::setUserInteractionEnabled(this, true);
  View::setBackgroundColor(this, QColor());
  // A touch the box takes (or, disabled, ignores) never reaches the view below.
  setAttribute(Qt::WA_NoMousePropagation);
}

void NMCheckBoxView::setChecked(bool checked) {
  checked_ = checked;
  updateCheckBoxImage();
  emit checkedSet(checked);
}

QPixmap NMCheckBoxView::checkBoxImageChecked(bool checked) const {
  // The caller's pictures only as a pair: one missing picture never mixes with a built-in one.
  if (!onImage_.isNull() && !offImage_.isNull()) return checked ? onImage_ : offImage_;
  return builtInImage(checked);
}

QRect NMCheckBoxView::imageViewFrameForCheckBoxImage(const QPixmap&) const { return QRect(0, 0, width(), height()); }

void NMCheckBoxView::updateCheckBoxImage() { checkBoxImageView_->setImage(checkBoxImageChecked(checked_)); }

Signal<bool, NoError> NMCheckBoxView::rac_checkedSignal() {
  QPointer<NMCheckBoxView> box(this);
  return Signal<bool, NoError>::create([box](Signal<bool, NoError>::SubscriberPtr subscriber) {
    if (!box) {
      subscriber->sendCompleted();
      return Disposable();
    }
    subscriber->sendNext(box->checked());
    const QMetaObject::Connection values =
        connect(box, &NMCheckBoxView::checkedSet, box, [subscriber](bool checked) { subscriber->sendNext(checked); });
    const QMetaObject::Connection end =
        connect(box, &QObject::destroyed, [subscriber] { subscriber->sendCompleted(); });
    // Disposal lets go of the box: no more values, and no completion when it goes.
    return Disposable([values, end] {
      QObject::disconnect(values);
      QObject::disconnect(end);
    });
  });
}

QSize NMCheckBoxView::sizeHint() const { return size(); }

void NMCheckBoxView::mousePressEvent(QMouseEvent* event) {
  tracking_ = true;
  View::setAlpha(this, kPressedAlpha);
  event->accept();
}

// Qt delivers the second press of a quick double tap as a double click; it is a press all the same.
void NMCheckBoxView::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

void NMCheckBoxView::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  // The touch was cancelled already: its lift changes nothing.
  if (!tracking_) return;
  tracking_ = false;
  View::setAlpha(this, 1.0);
  if (!parentWidget()) return;
  // Widened to the left and upward only: the right and bottom edges stay where they are.
  // Right and bottom edges are outside, as on the phone.
  const QRectF reach = QRectF(geometry()).adjusted(-kTouchSlopLeft, -kTouchSlopTop, 0, 0);
  const QPointF at = mapToParent(event->position());
  if (at.x() < reach.left() || at.x() >= reach.right() || at.y() < reach.top() || at.y() >= reach.bottom()) return;
  checked_ = !checked_;
  updateCheckBoxImage();
  emit checkedSet(checked_);
  if (stateChangedBlock_) stateChangedBlock_(this);
}

void NMCheckBoxView::resizeEvent(QResizeEvent*) {
  checkBoxImageView_->setGeometry(imageViewFrameForCheckBoxImage(checkBoxImageChecked(checked_)));
}

void NMCheckBoxView::touchesCancelled() {
  if (!tracking_) return;
  tracking_ = false;
  View::setAlpha(this, 1.0);
}

void NMCheckBoxView::changeEvent(QEvent* event) {
  if (event->type() == QEvent::EnabledChange) {
    View::setAlpha(checkBoxImageView_, isEnabled() ? 1.0 : kDisabledImageAlpha);
    // A disabled widget hears no more mouse events, so no lift will come.
    if (!isEnabled()) touchesCancelled();
  }
  QWidget::changeEvent(event);
}

bool NMCheckBoxView::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::Hide:
    case QEvent::WindowDeactivate:
    case QEvent::UngrabMouse:
      touchesCancelled();
      break;
    default:
      break;
  }
  return QWidget::event(event);
}

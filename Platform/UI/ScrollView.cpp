#include "Platform/UI/ScrollView.h"

#include "Platform/UI/PanGestureRecognizer.h"
#include "Platform/UI/ScrollIndicator.h"

#include <QKeyEvent>
#include <QNativeGestureEvent>
#include <QResizeEvent>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <set>

// The scroll view's own pan: it begins only along an axis the view can scroll, and a touch stops
// a deceleration under way, as a finger on a moving list does.
class ScrollPanRecognizer : public PanGestureRecognizer {
 public:
  explicit ScrollPanRecognizer(ScrollView* scrollView) : PanGestureRecognizer(scrollView), scrollView_(scrollView) {}

 protected:
  void touchesBegan(const QPointF& position, qint64 timeMs) override {
    if (scrollView_->isDecelerating()) scrollView_->stopScrolling();
    PanGestureRecognizer::touchesBegan(position, timeMs);
  }
  bool canBegin() override {
    if (!scrollView_->isScrollEnabled()) return false;
    const QPointF moved = movement();
    return qAbs(moved.x()) > qAbs(moved.y()) ? scrollView_->canScrollHorizontally() : scrollView_->canScrollVertically();
  }

 private:
  ScrollView* scrollView_;
};

namespace {
// Every scroll view alive, for isAnyMoving.
std::set<const ScrollView*>& liveScrollViews() {
  static std::set<const ScrollView*> views;
  return views;
}
}  // namespace

ScrollView::ScrollView(QWidget* parent)
    : QWidget(parent),
      content_(new QWidget(this)),
      verticalIndicator_(new ScrollIndicator(Qt::Vertical, this)),
      horizontalIndicator_(new ScrollIndicator(Qt::Horizontal, this)) {
  liveScrollViews().insert(this);
  pan_ = new ScrollPanRecognizer(this);
  pan_->addTarget([this](GestureRecognizer*) { panned(); });
  pan_->attachTo(this);
}

// A deceleration or scroll animation must not outlive the view it moves.
ScrollView::~ScrollView() {
  liveScrollViews().erase(this);
  // The delegate may be the subclass being destroyed: a stopped zoom tells nobody.
  delegate_.set(nullptr);
  stopScrolling();
  zoomMotion_.cancel();
}

void ScrollView::setContentSize(const QSizeF& size) {
  if (contentSize_ == size) return;
  contentSize_ = size;
  placeContent();
  emit contentSizeChanged(size);
}

void ScrollView::setContentInset(const QMargins& inset) {
  if (inset_ == inset) return;
  inset_ = inset;
  emit contentInsetChanged(inset);
}

void ScrollView::setScrollEnabled(bool enabled) {
  scrollEnabled_ = enabled;
  pan_->setEnabled(enabled);
  updateGeometry();  // a grid that stops scrolling becomes as tall as its content in a layout
}

void ScrollView::setShowsVerticalScrollIndicator(bool shows) {
  showsVertical_ = shows;
  if (!shows) verticalIndicator_->hide();
}

void ScrollView::setShowsHorizontalScrollIndicator(bool shows) {
  showsHorizontal_ = shows;
  if (!shows) horizontalIndicator_->hide();
}

void ScrollView::flashScrollIndicators() {
  if (showsVertical_)
    verticalIndicator_->flash(offset_.y() + inset_.top(), height() - inset_.top() - inset_.bottom(), contentSize_.height());
  if (showsHorizontal_)
    horizontalIndicator_->flash(offset_.x() + inset_.left(), width() - inset_.left() - inset_.right(), contentSize_.width());
}

QPointF ScrollView::minimumOffset() const { return QPointF(-inset_.left(), -inset_.top()); }

QPointF ScrollView::maximumOffset() const {
  const QPointF min = minimumOffset();
  return QPointF(qMax(min.x(), contentSize_.width() + inset_.right() - width()),
                 qMax(min.y(), contentSize_.height() + inset_.bottom() - height()));
}

QPointF ScrollView::clamped(const QPointF& offset) const {
  const QPointF min = minimumOffset(), max = maximumOffset();
  return QPointF(qBound(min.x(), offset.x(), max.x()), qBound(min.y(), offset.y(), max.y()));
}

bool ScrollView::canScrollHorizontally() const {
  return alwaysBounceHorizontal_ || contentSize_.width() + inset_.left() + inset_.right() > width();
}

bool ScrollView::canScrollVertically() const {
  return alwaysBounceVertical_ || contentSize_.height() + inset_.top() + inset_.bottom() > height();
}

void ScrollView::setContentOffset(const QPointF& offset, bool animated) {
  stopScrolling();
  if (!animated) {
    // The finger keeps dragging from the new offset (an endless strip re-centres itself mid-drag).
    if (dragging_) dragStartOffset_ += offset - offset_;
    if (wheelStroke_) wheelStrokeStart_ += offset - offset_;
    applyOffset(offset);
    return;
  }
  cancelWheelStroke();
  const QPointF start = offset_;
  motionShift_ = QPointF();
  motionTarget_ = offset;
  motion_ = Animation::animate(
      kScrollAnimationDuration,
      {Tween::number(this, [] { return 0.0; }, 1.0,
                     [this, start, offset](qreal t) { scrollTo(start + (offset - start) * t + motionShift_); })},
      [this](bool finished) {
        if (finished)
          if (auto* d = delegate_.get()) d->scrollViewDidEndScrollingAnimation(this);
      });
}

void ScrollView::scrollRectToVisible(const QRectF& rect, bool animated) {
  // What lies under an inset (a bar, the keyboard) is not visible: only the area inside the insets is.
  const qreal top = offset_.y() + inset_.top(), bottom = offset_.y() + height() - inset_.bottom();
  const qreal left = offset_.x() + inset_.left(), right = offset_.x() + width() - inset_.right();
  QPointF target = offset_;
  if (rect.top() < top || rect.height() > bottom - top) target.setY(rect.top() - inset_.top());
  else if (rect.bottom() > bottom) target.setY(rect.bottom() - (height() - inset_.bottom()));
  if (rect.left() < left || rect.width() > right - left) target.setX(rect.left() - inset_.left());
  else if (rect.right() > right) target.setX(rect.right() - (width() - inset_.right()));
  target = clamped(target);
  if (target != offset_) setContentOffset(target, animated);
}

QPointF ScrollView::targetContentOffset() const {
  return motion_.isRunning() ? motionTarget_ + motionShift_ : offset_;
}

bool ScrollView::isAnyMoving() {
  const auto& views = liveScrollViews();
  return std::any_of(views.begin(), views.end(),
                     [](const ScrollView* view) { return view->dragging_ || view->decelerating_ || view->motion_.isRunning(); });
}

void ScrollView::stopScrolling() {
  decelerating_ = false;
  motion_.cancel();
}

bool ScrollView::scrollsByKeys() const {
  return scrollEnabled_ && !paging_ && maximumOffset().y() > minimumOffset().y();
}

bool ScrollView::scrollByKey(const QKeyEvent& event) {
  if (!scrollsByKeys() || dragging_) return false;
  const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
  const bool shift = modifiers == Qt::ShiftModifier;
  if (modifiers != Qt::NoModifier && !(shift && event.key() == Qt::Key_Space)) return false;
  const qreal page = qMax(kKeyLine, height() - inset_.top() - inset_.bottom() - kKeyPageOverlap);
  qreal y = offset_.y();
  switch (event.key()) {
    case Qt::Key_Up: y -= kKeyLine; break;
    case Qt::Key_Down: y += kKeyLine; break;
    case Qt::Key_PageUp: y -= page; break;
    case Qt::Key_PageDown: y += page; break;
    case Qt::Key_Space: y += shift ? -page : page; break;
    case Qt::Key_Home: y = minimumOffset().y(); break;
    case Qt::Key_End: y = maximumOffset().y(); break;
    default: return false;
  }
  stopScrolling();
  const QPointF target = clamped(QPointF(offset_.x(), y));
  if (target == offset_) return false;
  scrollTo(target);
  return true;
}

void ScrollView::applyOffset(const QPointF& offset) {
  if (offset == offset_) return;
  offset_ = offset;
  placeContent();
  offsetChanged();
  emit didScroll(offset_);
  if (auto* d = delegate_.get()) d->scrollViewDidScroll(this);
}

void ScrollView::shiftContentOffset(const QPointF& delta) {
  if (delta.isNull()) return;
  dragStartOffset_ += delta;
  wheelStrokeStart_ += delta;
  motionShift_ += delta;
  applyOffset(offset_ + delta);
}

void ScrollView::scrollTo(const QPointF& offset) {
  applyOffset(offset);
  flashScrollIndicators();
}

void ScrollView::placeContent() {
  const int w = qMax(width(), qCeil(contentSize_.width()));
  const int h = qMax(height(), qCeil(contentSize_.height()));
  content_->setGeometry(qRound(-offset_.x()), qRound(-offset_.y()), w, h);
}

void ScrollView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeContent();
  offsetChanged();
}

void ScrollView::panned() {
  switch (pan_->state()) {
    case GestureRecognizerStateBegan:
      stopScrolling();
      cancelWheelStroke();
      dragging_ = true;
      dragStartOffset_ = offset_;
      if (auto* d = delegate_.get()) d->scrollViewWillBeginDragging(this);
      break;
    case GestureRecognizerStateChanged: {
      const QPointF translation = pan_->translationInView(this);
      QPointF proposed = dragStartOffset_ - translation;
      if (!canScrollHorizontally()) proposed.setX(dragStartOffset_.x());
      if (!canScrollVertically()) proposed.setY(dragStartOffset_.y());
      const QPointF limit = clamped(proposed);
      if (bounces_) proposed = limit + (proposed - limit) * kRubberBand;
      else proposed = limit;
      scrollTo(proposed);
      break;
    }
    case GestureRecognizerStateEnded:
    case GestureRecognizerStateCancelled: {
      dragging_ = false;
      emit willEndDragging();
      const QPointF velocity = pan_->state() == GestureRecognizerStateEnded ? pan_->velocityInView(this) : QPointF();
      QPointF target;
      if (paging_) {
        target = pageTarget(velocity);
      } else {
        target = clamped(offset_ - velocity * 0.35);
        if (!canScrollHorizontally()) target.setX(offset_.x());
        if (!canScrollVertically()) target.setY(offset_.y());
      }
      const bool willDecelerate = (target - offset_).manhattanLength() >= 0.5;
      if (auto* d = delegate_.get()) d->scrollViewDidEndDragging(this, willDecelerate);
      emit draggingEnded(willDecelerate);
      if (willDecelerate) decelerateTo(target);
      break;
    }
    default:
      break;
  }
}

QPointF ScrollView::pageTarget(const QPointF& velocity) const {
  auto axis = [](qreal start, qreal now, qreal speed, qreal page, qreal maxOffset) {
    if (page <= 0) return now;
    const qreal startPage = qRound(start / page);
    qreal target = qRound((now - speed * 0.15) / page);
    target = qBound(startPage - 1, target, startPage + 1);
    return qBound<qreal>(0.0, target * page, qMax<qreal>(0.0, maxOffset));
  };
  const QPointF max = maximumOffset();
  return QPointF(canScrollHorizontally() ? axis(dragStartOffset_.x(), offset_.x(), velocity.x(), width(), max.x()) : offset_.x(),
                 canScrollVertically() ? axis(dragStartOffset_.y(), offset_.y(), velocity.y(), height(), max.y()) : offset_.y());
}

void ScrollView::decelerateTo(const QPointF& target) {
  decelerating_ = true;
  if (auto* d = delegate_.get()) d->scrollViewWillBeginDecelerating(this);
  const QPointF start = offset_;
  motionShift_ = QPointF();
  motionTarget_ = target;
  motion_ = Animation::animate(
      kDecelerationDuration,
      {Tween::number(this, [] { return 0.0; }, 1.0,
                     [this, start, target](qreal t) { scrollTo(start + (target - start) * t + motionShift_); })},
      [this](bool) {
        if (!decelerating_) return;
        decelerating_ = false;
        if (auto* d = delegate_.get()) d->scrollViewDidEndDecelerating(this);
      },
      AnimationCurve::EaseOut);
}

// A touchpad reports points (pixelDelta), a mouse wheel eighths of a degree (angleDelta). The
// content moves within its ends, without a rubber band; a vertical wheel over a view that only
// scrolls sideways moves it sideways, and Shift turns a vertical wheel sideways. A wheel that moves
// nothing is left to the views below. A paging view pages instead (pageByWheel).
void ScrollView::wheelEvent(QWheelEvent* event) {
  // Ctrl+wheel zooms a view that zooms; over any other it scrolls as the plain wheel does.
  if ((event->modifiers() & Qt::ControlModifier) && viewForZooming()) {
    const qreal notches = event->angleDelta().y() / 120.0;
    if (notches == 0 || dragging_) {
      event->ignore();
      return;
    }
    zoomMotion_.cancel();
    beginZooming();
    zoomBy(std::pow(kWheelZoomFactor, notches), event->position());
    endZooming();
    event->accept();
    return;
  }
  if (!scrollEnabled_ || dragging_) {
    event->ignore();
    return;
  }
  QPointF delta = !event->pixelDelta().isNull() ? QPointF(event->pixelDelta())
                                                 : QPointF(event->angleDelta()) / 120.0 * kWheelNotch;
  if ((event->modifiers() & Qt::ShiftModifier) && delta.x() == 0) delta = QPointF(delta.y(), 0);
  if (paging_) {
    pageByWheel(event, delta);
    return;
  }
  if (!canScrollVertically() && canScrollHorizontally() && delta.x() == 0) delta = QPointF(delta.y(), 0);
  if (!canScrollHorizontally()) delta.setX(0);
  if (!canScrollVertically()) delta.setY(0);
  stopScrolling();
  const QPointF target = clamped(offset_ - delta);
  if (target == offset_) {
    event->ignore();
    return;
  }
  scrollTo(target);
  event->accept();
}

// A paging view never stops between pages. Only the wheel's main direction counts, and only when
// the view pages that way: an up-down wheel over a sideways pager belongs to the list on its page.
// A mouse wheel's notch turns one page, animated as a swipe's end, and notches while the page
// slides are swallowed. A touchpad stroke moves the pages with the fingers (one page at most) and
// settles on a page where it ends: at its end mark, or, for a touchpad that marks no strokes, once
// it has been still for kWheelStrokeEndMs; the glide after an end mark is swallowed. Strokes report
// dragging as a finger does.
void ScrollView::pageByWheel(QWheelEvent* event, QPointF delta) {
  const Qt::ScrollPhase phase = event->phase();
  if (phase == Qt::ScrollBegin) {
    event->ignore();  // says nothing of a direction yet
    return;
  }
  if (phase == Qt::ScrollEnd) {
    if (wheelStroke_) endWheelStroke();
    event->ignore();
    return;
  }
  const bool sideways = qAbs(delta.x()) > qAbs(delta.y());
  if (delta.isNull() || !(sideways ? canScrollHorizontally() : canScrollVertically())) {
    event->ignore();
    return;
  }
  delta = sideways ? QPointF(delta.x(), 0) : QPointF(0, delta.y());
  event->accept();
  if (phase == Qt::ScrollMomentum) return;

  const bool touchpad = !event->pixelDelta().isNull() || phase == Qt::ScrollUpdate;
  if (!touchpad) {
    if (decelerating_) return;
    const QPointF target = adjacentPage(delta);
    if (target == offset_) {
      event->ignore();
      return;
    }
    decelerateTo(target);
    return;
  }
  if (!wheelStroke_) {
    const QPointF target = strokeClamped(offset_ - delta, offset_);
    if (target == offset_) {
      event->ignore();
      return;
    }
    stopScrolling();
    wheelStroke_ = true;
    wheelStrokeStart_ = offset_;
    if (auto* d = delegate_.get()) d->scrollViewWillBeginDragging(this);
  }
  const QPointF target = strokeClamped(offset_ - delta, wheelStrokeStart_);
  if (phase == Qt::NoScrollPhase) wheelStrokeEnd_.start(kWheelStrokeEndMs, [this] { endWheelStroke(); });
  if (target == offset_) {
    event->ignore();
    return;
  }
  scrollTo(target);
}

// The page next to the one shown, the way the content moves for `delta`.
QPointF ScrollView::adjacentPage(const QPointF& delta) const {
  auto axis = [](qreal now, qreal move, qreal page, qreal maxOffset) {
    if (page <= 0 || move == 0) return now;
    const qreal target = (qRound(now / page) + (move < 0 ? 1 : -1)) * page;
    return qBound<qreal>(0.0, target, qMax<qreal>(0.0, maxOffset));
  };
  const QPointF max = maximumOffset();
  return QPointF(axis(offset_.x(), delta.x(), width(), max.x()), axis(offset_.y(), delta.y(), height(), max.y()));
}

// Within the ends, and within one page either way of the page the stroke started on.
QPointF ScrollView::strokeClamped(const QPointF& offset, const QPointF& start) const {
  const QPointF within = clamped(offset);
  auto axis = [](qreal value, qreal from, qreal page) {
    if (page <= 0) return value;
    const qreal startPage = qRound(from / page) * page;
    return qBound(startPage - page, value, startPage + page);
  };
  return QPointF(axis(within.x(), start.x(), width()), axis(within.y(), start.y(), height()));
}

void ScrollView::cancelWheelStroke() {
  wheelStroke_ = false;
  wheelStrokeEnd_.cancel();
}

// A stroke that moved the pages further than kWheelPagingSlop turns to the next page that way;
// a shorter one goes back.
void ScrollView::endWheelStroke() {
  if (!wheelStroke_) return;
  cancelWheelStroke();
  auto axis = [](qreal now, qreal from, qreal page, qreal maxOffset) {
    if (page <= 0) return now;
    const qreal moved = now - from;
    const qreal step = moved > kWheelPagingSlop ? 1 : moved < -kWheelPagingSlop ? -1 : 0;
    return qBound<qreal>(0.0, (qRound(from / page) + step) * page, qMax<qreal>(0.0, maxOffset));
  };
  const QPointF max = maximumOffset();
  const QPointF target(axis(offset_.x(), wheelStrokeStart_.x(), width(), max.x()),
                       axis(offset_.y(), wheelStrokeStart_.y(), height(), max.y()));
  const bool willDecelerate = target != offset_;
  if (auto* d = delegate_.get()) d->scrollViewDidEndDragging(this, willDecelerate);
  if (willDecelerate) decelerateTo(target);
}

// A touchpad pinch arrives as native zoom gestures: value() is the change of scale since the last one.
bool ScrollView::event(QEvent* event) {
  if (event->type() != QEvent::NativeGesture) return QWidget::event(event);
  auto* gesture = static_cast<QNativeGestureEvent*>(event);
  switch (gesture->gestureType()) {
    case Qt::BeginNativeGesture:
      return true;
    case Qt::ZoomNativeGesture:
      if (!viewForZooming()) return false;
      if (!pinching_) {
        zoomMotion_.cancel();
        pinching_ = true;
        beginZooming();
      }
      zoomBy(1 + gesture->value(), gesture->position());
      return true;
    case Qt::EndNativeGesture:
      if (pinching_) {
        pinching_ = false;
        endZooming();
      }
      return true;
    default:
      return QWidget::event(event);
  }
}

QWidget* ScrollView::viewForZooming() {
  auto* d = delegate_.get();
  return d ? d->viewForZoomingInScrollView(this) : nullptr;
}

QRectF ScrollView::zoomingViewFrame() const {
  auto* d = delegate_.get();
  QWidget* view = d ? d->viewForZoomingInScrollView(const_cast<ScrollView*>(this)) : nullptr;
  if (!view) return {};
  if (view == zoomedView_ && view->geometry() == zoomedGeometry_) return zoomedFrame_;
  return QRectF(view->geometry());
}

void ScrollView::setZoomingViewFrame(const QRectF& frame) {
  QWidget* view = viewForZooming();
  if (!view) return;
  zoomedView_ = view;
  zoomedFrame_ = frame;
  zoomedGeometry_ = QRect(qRound(frame.x()), qRound(frame.y()), qRound(frame.width()), qRound(frame.height()));
  view->setGeometry(zoomedGeometry_);
}

QPointF ScrollView::offsetForZoom(qreal scale, const QPointF& anchor) {
  const QRectF frame = zoomingViewFrame();
  const QPointF pointInView = (offset_ + anchor - frame.topLeft()) / zoomScale_;
  return pointInView * scale - anchor;
}

void ScrollView::applyZoom(qreal scale, const QPointF& offset) {
  if (scale <= 0) return;
  const QRectF frame = zoomingViewFrame();
  const QSizeF unscaled = frame.size() / zoomScale_;
  zoomScale_ = scale;
  const QSizeF scaled = unscaled * scale;
  setZoomingViewFrame(QRectF(QPointF(0, 0), scaled));
  setContentSize(scaled);
  applyOffset(clamped(offset));
  if (auto* d = delegate_.get()) d->scrollViewDidZoom(this);
}

void ScrollView::setZoomScale(qreal scale, bool animated) {
  if (!viewForZooming()) return;
  scale = qBound(minimumZoomScale_, scale, qMax(minimumZoomScale_, maximumZoomScale_));
  const QPointF offset = offsetForZoom(scale, QPointF(width(), height()) / 2);
  zoomMotion_.cancel();
  if (animated) animateZoom(scale, offset);
  else applyZoom(scale, offset);
}

void ScrollView::zoomToRect(const QRectF& rect, bool animated) {
  if (!viewForZooming() || rect.width() <= 0 || rect.height() <= 0) return;
  qreal scale = qMin(width() / rect.width(), height() / rect.height());
  scale = qBound(minimumZoomScale_, scale, qMax(minimumZoomScale_, maximumZoomScale_));
  const QPointF offset = rect.center() * scale - QPointF(width(), height()) / 2;
  zoomMotion_.cancel();
  if (animated) animateZoom(scale, offset);
  else applyZoom(scale, offset);
}

// The scale and the offset move together; every step is a zoom the delegate hears of.
void ScrollView::animateZoom(qreal scale, const QPointF& offset) {
  stopScrolling();
  zoomMotion_.cancel();
  beginZooming();
  const qreal startScale = zoomScale_;
  const QPointF startOffset = offset_;
  zoomMotion_ = Animation::animate(
      kZoomAnimationDuration,
      {Tween::number(this, [] { return 0.0; }, 1.0,
                     [this, startScale, scale, startOffset, offset](qreal t) {
                       // The last step lands on the target exactly, so callers may compare scales.
                       if (t >= 1) applyZoom(scale, offset);
                       else applyZoom(startScale + (scale - startScale) * t, startOffset + (offset - startOffset) * t);
                     })},
      [this](bool) { endZooming(); });
}

void ScrollView::beginZooming() {
  if (zooming_) return;
  zooming_ = true;
  if (auto* d = delegate_.get()) d->scrollViewWillBeginZooming(this, viewForZooming());
}

void ScrollView::endZooming() {
  if (!zooming_) return;
  zooming_ = false;
  if (auto* d = delegate_.get()) d->scrollViewDidEndZooming(this, viewForZooming(), zoomScale_);
}

void ScrollView::zoomBy(qreal factor, const QPointF& anchor) {
  if (factor <= 0) return;
  stopScrolling();
  const qreal scale = qBound(minimumZoomScale_, zoomScale_ * factor, qMax(minimumZoomScale_, maximumZoomScale_));
  applyZoom(scale, offsetForZoom(scale, anchor));
}

/*
 * Lays a strip above the scroll view's content and turns a drag into a refresh. Each scroll moves
 * the strip and, during a drag, switches between idle and pulling; letting go while pulling calls
 * beginRefreshing(). That enlarges the top inset to keep the strip in view and runs the block, and
 * the state stays refreshing until endRefreshing() puts the inset back.
 */
#include "Platform/UI/RefreshHeader.h"

#include "Platform/UI/ScrollView.h"

#include <QPainter>

RefreshHeader::RefreshHeader(ScrollView* scrollView, std::function<void()> refreshingBlock)
    : QWidget(scrollView), scrollView_(scrollView), block_(std::move(refreshingBlock)) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  scrollView->setAlwaysBounceVertical(true);
  connect(scrollView, &ScrollView::didScroll, this, &RefreshHeader::scrolled);
  connect(scrollView, &ScrollView::willEndDragging, this, &RefreshHeader::released);
  follow();
  show();
}

// The header sits just above the content and moves with it.
void RefreshHeader::follow() {
  if (!scrollView_) return;
  // At offset 0 the strip's top is at -54, just out of sight; at offset -54 it is at 0, fully in
  // view.
  setGeometry(0, qRound(-scrollView_->contentOffset().y()) - kHeight, scrollView_->width(), kHeight);
  lower();
}

void RefreshHeader::scrolled() {
  follow();
  // Movement after the finger has left does not change the state, nor does a drag during a
  // refresh.
  if (!scrollView_ || isRefreshing() || !scrollView_->isDragging()) return;
  // With a top inset of 20 the threshold is -74: offset -75 is pulling, while -74 is still idle.
  const qreal threshold = -scrollView_->contentInset().top() - kHeight;
  if (scrollView_->contentOffset().y() < threshold)
    setState(RefreshStatePulling);
  else
    setState(RefreshStateIdle);
}

void RefreshHeader::released() {
  if (state_ == RefreshStatePulling) beginRefreshing();
}

void RefreshHeader::beginRefreshing() {
  if (!scrollView_ || isRefreshing()) return;
  // Set before the inset and offset change, so that scrolled(), if they trigger it, leaves the
  // state alone.
  setState(RefreshStateRefreshing);
  QMargins inset = scrollView_->contentInset();
  // The check above keeps a second call from saving the already enlarged inset as the one to
  // restore.
  insetBeforeRefreshing_ = inset.top();
  inset.setTop(insetBeforeRefreshing_ + kHeight);
  scrollView_->setContentInset(inset);
  // During a drag the finger keeps control of the offset, and a strip already fully in view is not
  // moved.
  if (!scrollView_->isDragging() && scrollView_->contentOffset().y() > -inset.top())
    scrollView_->setContentOffset(QPointF(scrollView_->contentOffset().x(), -inset.top()), true);
  // Runs last, so a block that calls endRefreshing() straight away finds the state and the saved
  // inset in place.
  if (block_) block_();
}

void RefreshHeader::endRefreshing() {
  if (!scrollView_ || !isRefreshing()) return;
  setState(RefreshStateIdle);
  QMargins inset = scrollView_->contentInset();
  inset.setTop(insetBeforeRefreshing_);
  scrollView_->setContentInset(inset);
  // Also when the move that revealed the header is still under way (an answer quicker than the
  // move): it would otherwise come to rest with the idle header in view.
  if (scrollView_->targetContentOffset().y() < -inset.top())
    scrollView_->setContentOffset(QPointF(scrollView_->contentOffset().x(), -inset.top()), true);
}

void RefreshHeader::setState(RefreshState state) {
  if (state_ == state) return;
  state_ = state;
  update();
}

QString RefreshHeader::stateText() const {
  switch (state_) {
    case RefreshStatePulling: return QStringLiteral("松开即可刷新");
    case RefreshStateRefreshing: return QStringLiteral("正在刷新…");
    default: return QStringLiteral("下拉刷新");
  }
}

void RefreshHeader::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(QColor(0x99, 0x99, 0x99));
  painter.drawText(rect(), Qt::AlignCenter, stateText());
}

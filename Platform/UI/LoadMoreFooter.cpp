/*
 * Places a strip just under a scroll view's content and starts loads from it. Scroll, content size
 * and inset signals reposition it, and a scroll step also compares the offset with the previous
 * one and may call beginRefreshing(). One state decides both whether scrolling may load and which
 * text is painted.
 */
#include "Platform/UI/LoadMoreFooter.h"

#include "Platform/UI/ScrollView.h"

#include <QPainter>

LoadMoreFooter::LoadMoreFooter(ScrollView* scrollView, std::function<void()> refreshingBlock)
    : QWidget(scrollView), scrollView_(scrollView), block_(std::move(refreshingBlock)) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  connect(scrollView, &ScrollView::didScroll, this, &LoadMoreFooter::scrolled);
  connect(scrollView, &ScrollView::contentSizeChanged, this, &LoadMoreFooter::follow);
  connect(scrollView, &ScrollView::contentInsetChanged, this, &LoadMoreFooter::follow);
  lastOffset_ = scrollView->contentOffset().y();
  setVisible(true);
  follow();
}

void LoadMoreFooter::setVisible(bool visible) {
  QWidget::setVisible(visible);
  // Asking twice for the same visibility must not add or remove the 44 points again, so holdsRoom_
  // records whether they are in the inset.
  if (!scrollView_ || visible == holdsRoom_) return;
  holdsRoom_ = visible;
  QMargins inset = scrollView_->contentInset();
  inset.setBottom(inset.bottom() + (visible ? kHeight : -kHeight));
  scrollView_->setContentInset(inset);
}

// The footer sits just below the content and moves with it.
void LoadMoreFooter::follow() {
  if (!scrollView_) return;
  setGeometry(0, qRound(scrollView_->contentSize().height() - scrollView_->contentOffset().y()), scrollView_->width(), kHeight);
}

void LoadMoreFooter::scrolled() {
  follow();
  if (!scrollView_) return;
  const qreal offset = scrollView_->contentOffset().y();
  const bool upward = offset > lastOffset_;
  // Stored before the early return, so moves made while loading or hidden still update the next
  // comparison.
  lastOffset_ = offset;
  // Whatever moved the list towards its end (a finger, the wheel, keys, code) loads once the
  // footer is whole in view; the next load waits for this one to end and for another move.
  if (isHidden() || state_ != RefreshStateIdle || !upward) return;
  // Content 1000 high in a view 600 high puts the footer's bottom at 1044, so loading starts from
  // offset 444.
  const qreal footerBottom = scrollView_->contentSize().height() + kHeight;
  if (offset + scrollView_->height() >= footerBottom) beginRefreshing();
}

void LoadMoreFooter::beginRefreshing() {
  if (state_ == RefreshStateRefreshing) return;
  // Set before the block runs, so a block that finishes at once can call endRefreshing() and have
  // it take effect.
  state_ = RefreshStateRefreshing;
  update();
  if (block_) block_();
}

void LoadMoreFooter::endRefreshing() {
  // An end that arrives after noticeNoMoreData() leaves that state in place.
  if (state_ != RefreshStateRefreshing) return;
  state_ = RefreshStateIdle;
  update();
}

void LoadMoreFooter::noticeNoMoreData() {
  state_ = RefreshStateNoMoreData;
  update();
}

void LoadMoreFooter::resetNoMoreData() {
  if (state_ != RefreshStateNoMoreData) return;
  state_ = RefreshStateIdle;
  update();
}

QString LoadMoreFooter::stateText() const {
  switch (state_) {
    case RefreshStateRefreshing: return QStringLiteral("正在加载…");
    case RefreshStateNoMoreData: return QStringLiteral("没有更多了");
    default: return QStringLiteral("上拉加载更多");
  }
}

void LoadMoreFooter::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(QColor(0x99, 0x99, 0x99));
  painter.drawText(rect(), Qt::AlignCenter, stateText());
}

#pragma once

#include "Platform/UI/RefreshHeader.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class ScrollView;

// Load-more below a scroll view's content: when a move towards the end brings it fully into view
// (a drag, a flick, the wheel, keys or code) it runs the loading block until endRefreshing(). After
// noticeNoMoreData() it only says so; hidden, it takes no room and never loads.
class LoadMoreFooter : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kHeight = 44;

  LoadMoreFooter(ScrollView* scrollView, std::function<void()> refreshingBlock);

  RefreshState state() const { return state_; }
  bool isRefreshing() const { return state_ == RefreshStateRefreshing; }
  void beginRefreshing();
  void endRefreshing();
  void noticeNoMoreData();
  void resetNoMoreData();
  QString stateText() const;

  // Showing or hiding also gives or takes back the room under the content.
  void setVisible(bool visible) override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void follow();
  void scrolled();

  QPointer<ScrollView> scrollView_;
  std::function<void()> block_;
  RefreshState state_ = RefreshStateIdle;
  bool holdsRoom_ = false;
  qreal lastOffset_ = 0;
};

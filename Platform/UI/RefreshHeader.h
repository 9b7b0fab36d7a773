#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

class ScrollView;

enum RefreshState : int {
  RefreshStateIdle = 1,
  RefreshStatePulling = 2,     // pulled far enough: letting go refreshes
  RefreshStateRefreshing = 3,
  RefreshStateNoMoreData = 5,  // footers only
};

// Pull-to-refresh above a scroll view's content: pulled down past its height and let go, it stays
// in view and runs the refreshing block until endRefreshing().
class RefreshHeader : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kHeight = 54;

  RefreshHeader(ScrollView* scrollView, std::function<void()> refreshingBlock);

  RefreshState state() const { return state_; }
  bool isRefreshing() const { return state_ == RefreshStateRefreshing; }
  // Scrolls the header into view and refreshes, as if pulled.
  void beginRefreshing();
  void endRefreshing();
  QString stateText() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void follow();
  void scrolled();
  void released();
  void setState(RefreshState state);

  QPointer<ScrollView> scrollView_;
  std::function<void()> block_;
  RefreshState state_ = RefreshStateIdle;
  int insetBeforeRefreshing_ = 0;
};

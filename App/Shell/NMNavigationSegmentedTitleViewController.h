#pragma once

#include "Platform/Runtime/Observable.h"
#include "Platform/UI/DelayedCall.h"
#include "Platform/UI/ViewController.h"

#include <QLabel>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class Button;

// A small segmented switch shown in a navigation bar in place of a title, above a screen that
// pages between its children. It only shows and reports the selection: a single tap reports after
// a short delay, the second touch of a double tap cancels that report and reports a repeated tap at
// once; in both cases the selection moves to the tapped segment before the owner hears of it. The
// owner decides what a tap does and may move the selection itself (setSelectedIndexpath).
class NMNavigationSegmentedTitleViewController : public ViewController {
  Q_OBJECT
 public:
  using TapActionBlock = std::function<void(qint64 index)>;

  // How long a single tap waits for a second touch.
  static constexpr qint64 kSingleTapDelayMs = 200;
  static constexpr int kSegmentWidth = 64;
  static constexpr int kHeight = 44;

  qint64 selectedIndexpath() const { return selectedIndexpath_.get(); }
  // A value outside the segments is kept but changes nothing on screen.
  void setSelectedIndexpath(qint64 index) { selectedIndexpath_.set(index); }
  void setSingleTapActionBlock(TapActionBlock block) { singleTapActionBlock_ = std::move(block); }
  void setDoubleTapActionBlock(TapActionBlock block) { doubleTapActionBlock_ = std::move(block); }
  // A spare index an owner may keep with the title view (0 until set); nothing here reads it.
  qint64 cacheSelectedIndexpath() const { return cacheSelectedIndexpath_; }
  void setCacheSelectedIndexpath(qint64 index) { cacheSelectedIndexpath_ = index; }

  void tabButtonTap(Button* button);
  void repeatBtnTapped(Button* button);

  int segmentCount() const { return int(titles_.size()); }
  Button* segmentButton(int index);
  QLabel* segmentBGImageView(int index);

  void viewDidLoad() override;

 protected:
  explicit NMNavigationSegmentedTitleViewController(QStringList titles, QObject* parent = nullptr);
  void loadView() override;
  // The subclass's own views (badges) are laid over the segments here.
  virtual void addDecorations(QWidget* view) {}

 private:
  void showSelection(qint64 index);
  void report(Button* button, TapActionBlock block);

  QStringList titles_;
  std::vector<Button*> buttons_;
  std::vector<QLabel*> backgrounds_;
  // One pending single-tap report per segment.
  std::vector<std::unique_ptr<DelayedCall>> pendingTaps_;
  Observable<qint64> selectedIndexpath_{0};
  qint64 cacheSelectedIndexpath_ = 0;
  TapActionBlock singleTapActionBlock_;
  TapActionBlock doubleTapActionBlock_;
};

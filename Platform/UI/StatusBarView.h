#pragma once

#include <QWidget>

enum StatusBarStyle : int {
  StatusBarStyleDefault = 0,       // dark text, for light backgrounds
  StatusBarStyleLightContent = 1,  // white text, for dark backgrounds
};

// How the status strip leaves and comes back.
enum StatusBarAnimation : int {
  StatusBarAnimationNone = 0,
  StatusBarAnimationFade = 1,   // fades out and in where it stands
  StatusBarAnimationSlide = 2,  // slides up out of the window and back down
};

// The phone's status strip drawn over the top of the window: time, signal, network activity and
// battery. It has no background of its own, so the screen below shows through, as on the phone.
class StatusBarView : public QWidget {
  Q_OBJECT
 public:
  explicit StatusBarView(QWidget* parent = nullptr);

  StatusBarStyle style() const { return style_; }
  void setStyle(StatusBarStyle style);

  // The activity mark beside the signal, shown while NetworkActivityIndicatorManager says so.
  bool isShowingNetworkActivity() const { return showingNetworkActivity_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  StatusBarStyle style_ = StatusBarStyleDefault;
  bool showingNetworkActivity_ = false;
};

#pragma once

#include <QPixmap>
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
  void drawStrip(QPainter& painter) const;

  StatusBarStyle style_ = StatusBarStyleDefault;
  bool showingNetworkActivity_ = false;
  // The strip drawn once per look: it sits over every screen, and the top of the window repaints
  // often (a bar's title, a spinner under it), while dots, text and rounded shapes cost a lot.
  struct Look {
    QSize size;
    qreal scale = 0;
    StatusBarStyle style = StatusBarStyleDefault;
    bool networkActivity = false;
    bool operator==(const Look&) const = default;
  };
  QPixmap picture_;
  Look pictureLook_;
};

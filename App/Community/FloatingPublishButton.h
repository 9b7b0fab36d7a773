#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class PublishPostsAnimationViewController;
class QWidget;
class ViewController;

// A feed's floating publish button: the animated button ("PublishPostsAnimationActivity", a child
// screen of the feed) in a container in the bottom-right corner of the feed, or of its empty overlay,
// where it is larger so that it stays within reach. While its fan is out the container covers the
// whole window, the bars above and below the feed included, so that a tap anywhere closes it; the
// buttons stay where they were. Its two choices ask the feed to present a composer.
class FloatingPublishButton : public QObject {
  Q_OBJECT
 public:
  // The container when closed, and on the empty overlay; its distance from the host's edges.
  static constexpr int kClosedSize = 60;
  static constexpr int kOnOverlaySize = 115;
  static constexpr int kBottom = 24;
  static constexpr int kRight = 15;

  // Gets "PublishPostsActivity" or "PublishVoiceActivity".
  using PresentComposer = std::function<void(const QString& identifier)>;

  // Made in `feed`'s view and owned by the feed; without the animated screen in the storyboard the
  // container stays empty.
  FloatingPublishButton(ViewController* feed, PresentComposer presentComposer);
  ~FloatingPublishButton() override;

  QWidget* view() const { return container_.data(); }
  PublishPostsAnimationViewController* animationViewController() const { return animation_.data(); }

  // Lays the container's closed place on `host` (the feed's view, or its overlay's when
  // `onOverlay`), above the host's other children; true when the host changed now.
  bool place(QWidget* host, bool onOverlay);

 private:
  void placeAgain();
  // Where the open container lies: the window's content, above every screen in it.
  static QWidget* wholeWindowLayer(QWidget* host);

  QPointer<QWidget> container_;
  QPointer<PublishPostsAnimationViewController> animation_;
  QPointer<QWidget> host_;
  bool onOverlay_ = false;
  // From the moment the fan starts opening until it has closed.
  bool open_ = false;
};

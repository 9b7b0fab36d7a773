#pragma once

#include "Platform/UI/GestureRecognizerDelegate.h"
#include "Platform/UI/WeakDelegate.h"

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

enum GestureRecognizerState : int {
  GestureRecognizerStatePossible = 0,
  GestureRecognizerStateBegan = 1,
  GestureRecognizerStateChanged = 2,
  GestureRecognizerStateEnded = 3,
  GestureRecognizerStateCancelled = 4,
  GestureRecognizerStateFailed = 5,
  GestureRecognizerStateRecognized = GestureRecognizerStateEnded,
};

// Watches the touches that start in its view (or a subview) and reports a gesture to its targets.
// All recognizers on the touched view and its superviews see the same touches; the first one to
// recognize wins and the others fail, unless a delegate lets them run together or makes one wait
// for another to fail. A recognizer that wins takes the touch away from the view below
// (controls hear touch-cancel), except that a tap on a control always goes to the control.
// Touches arrive as mouse events (touch screens' touches are turned into them by Qt).
class GestureRecognizer : public QObject {
  Q_OBJECT
 public:
  explicit GestureRecognizer(QObject* parent = nullptr);
  ~GestureRecognizer() override;

  // Watches `view`; a recognizer watches one view at a time.
  void attachTo(QWidget* view);
  void detach();
  QWidget* view() const { return view_.data(); }
  static QList<GestureRecognizer*> recognizersOf(const QWidget* view);

  void addTarget(std::function<void(GestureRecognizer*)> action);
  GestureRecognizerState state() const { return state_; }
  bool isEnabled() const { return enabled_; }
  // Switching off cancels a gesture under way.
  void setEnabled(bool enabled);
  GestureRecognizerDelegate* delegate() const { return delegate_.get(); }
  void setDelegate(GestureRecognizerDelegate* delegate) { delegate_.set(delegate); }
  bool cancelsTouchesInView() const { return cancelsTouches_; }
  void setCancelsTouchesInView(bool cancels) { cancelsTouches_ = cancels; }
  // This recognizer may begin only after `other` failed.
  void requireGestureRecognizerToFail(GestureRecognizer* other);

  QPointF locationInView(const QWidget* view) const;

 protected:
  // Touch positions are in the coordinates of the recognizer's top-level window.
  virtual void touchesBegan(const QPointF& position, qint64 timeMs) = 0;
  virtual void touchesMoved(const QPointF& position, qint64 timeMs) = 0;
  virtual void touchesEnded(const QPointF& position, qint64 timeMs) = 0;
  virtual void touchesCancelled();
  // Back to possible after a gesture ended, failed or was cancelled.
  virtual void reset() {}
  // Still waiting for more touches (the second tap of a double tap) when a touch ends.
  virtual bool awaitsMoreTouches() const { return false; }
  // Whether this kind of gesture may begin now; asked before the delegate.
  virtual bool canBegin() { return true; }

  // Subclasses move the state; the arbiter decides whether Began or Recognized may happen.
  void setState(GestureRecognizerState state);
  void setLocation(const QPointF& position) { location_ = position; }
  QPointF location() const { return location_; }

 private:
  friend class GestureArbiter;
  void fire();
  bool isActive() const;

  QPointer<QWidget> view_;
  std::vector<std::function<void(GestureRecognizer*)>> targets_;
  GestureRecognizerState state_ = GestureRecognizerStatePossible;
  bool enabled_ = true;
  bool cancelsTouches_ = true;
  WeakDelegate<GestureRecognizerDelegate> delegate_;
  QList<QPointer<GestureRecognizer>> mustFail_;
  QPointF location_;
  // A state the recognizer reached while it waits for another recognizer to fail.
  GestureRecognizerState waitingState_ = GestureRecognizerStatePossible;
};

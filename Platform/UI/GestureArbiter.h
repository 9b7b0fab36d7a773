#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QWidget>

class GestureRecognizer;
enum GestureRecognizerState : int;

// Feeds every touch to the recognizers along the touched view's superview chain and settles which
// of them wins. One per application; installed when the first recognizer is attached.
class GestureArbiter : public QObject {
  Q_OBJECT
 public:
  static GestureArbiter& instance();

  // A recognizer asks to move to `state`; answers the state it actually gets.
  GestureRecognizerState request(GestureRecognizer* recognizer, GestureRecognizerState state);
  void forget(GestureRecognizer* recognizer);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  GestureArbiter();
  void begin(QWidget* hit, const QPointF& position);
  void finishSequence();
  bool mayBegin(GestureRecognizer* recognizer);
  bool waitsFor(GestureRecognizer* recognizer, GestureRecognizer* other) const;
  bool simultaneous(GestureRecognizer* a, GestureRecognizer* b) const;
  void win(GestureRecognizer* winner);
  void failed(GestureRecognizer* recognizer);
  void cancelTouchInView();

  QList<QPointer<GestureRecognizer>> participants_;
  QPointer<QWidget> hit_;
  bool tracking_ = false;
  bool swallowing_ = false;
  // The last mouse event handled, so the same event propagating to a superview is not seen twice.
  int lastType_ = 0;
  quint64 lastTimestamp_ = 0;
  QPointF lastGlobal_;
  QPointer<QWidget> lastReceiver_;
};

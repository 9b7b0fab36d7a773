#pragma once

#include "Platform/UI/DelayedCall.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

enum ControlEvent : unsigned {
  ControlEventTouchDown = 1u << 0,
  ControlEventTouchDownRepeat = 1u << 1,
  ControlEventTouchDragInside = 1u << 2,
  ControlEventTouchDragOutside = 1u << 3,
  ControlEventTouchDragEnter = 1u << 4,  // the held finger comes back within reach
  ControlEventTouchDragExit = 1u << 5,   // the held finger leaves the control's reach
  ControlEventTouchUpInside = 1u << 6,
  ControlEventTouchUpOutside = 1u << 7,
  ControlEventTouchCancel = 1u << 8,
  ControlEventValueChanged = 1u << 12,
  ControlEventEditingDidBegin = 1u << 16,
  ControlEventEditingChanged = 1u << 17,
  ControlEventEditingDidEnd = 1u << 18,
  ControlEventEditingDidEndOnExit = 1u << 19,
};

enum ControlState : unsigned {
  ControlStateNormal = 0,
  ControlStateHighlighted = 1u << 0,
  ControlStateDisabled = 1u << 1,
  ControlStateSelected = 1u << 2,
};

// Where a control places its content across its width.
enum ControlContentHorizontalAlignment : int {
  ControlContentHorizontalAlignmentCenter = 0,
  ControlContentHorizontalAlignmentLeft = 1,
  ControlContentHorizontalAlignmentRight = 2,
};

// A view that turns touches into control events for its targets: touch-down on every press,
// touch-down-repeat as well when the press follows the last one quickly (a double tap), and
// touch-up-inside when the finger lifts within reach of the control. A held finger that crosses the
// edge of that reach sends drag-exit or drag-enter once per crossing. A touch the control loses
// before the finger lifts (taken by a gesture, or on the desktop the mouse grab lost because the
// control was hidden or its window deactivated) sends touch-cancel instead of a touch-up; a control
// disabled while held just stops tracking, as it hears no more of the touch.
class Control : public QWidget {
  Q_OBJECT
 public:
  // A press counts as a repeat when it comes this soon after the previous release.
  static constexpr qint64 kRepeatIntervalMs = 350;
  // How far outside its bounds a lifted finger still counts as inside.
  static constexpr int kTouchSlop = 70;

  explicit Control(QWidget* parent = nullptr);

  // `owner`, when given, ends the action when it is destroyed.
  void addTarget(unsigned events, std::function<void(Control*)> action, QObject* owner = nullptr);
  void removeAllTargets();
  void sendActionsForControlEvents(unsigned events);

  bool isHighlighted() const { return highlighted_; }
  void setHighlighted(bool highlighted);
  bool isSelected() const { return selected_; }
  void setSelected(bool selected);
  unsigned state() const;
  bool isTracking() const { return tracking_; }
  int tapCount() const { return tapCount_; }

  // The touch was taken over (by a gesture): no touch-up follows.
  void cancelTracking();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool event(QEvent* event) override;
  virtual void stateChanged() { update(); }

 private:
  bool withinReach(const QPointF& position) const;

  struct Target {
    unsigned events;
    std::function<void(Control*)> action;
    QPointer<QObject> owner;
    bool owned;
  };
  std::vector<Target> targets_;
  bool highlighted_ = false;
  bool selected_ = false;
  bool tracking_ = false;
  bool trackingInside_ = false;
  int tapCount_ = 0;
  qint64 lastReleaseMs_ = -1;
  QPointF lastReleasePosition_;
};

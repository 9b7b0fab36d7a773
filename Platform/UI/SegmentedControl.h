#pragma once

#include "Platform/UI/Control.h"

#include <QColor>
#include <QStringList>

constexpr int SegmentedControlNoSegment = -1;

// A row of titled segments of which one is selected: a tap on another segment selects it and sends
// value-changed; a tap on the selected one sends nothing. Setting the selection in code sends nothing.
class SegmentedControl : public Control {
  Q_OBJECT
 public:
  static constexpr int kHeight = 29;

  explicit SegmentedControl(const QStringList& items = {}, QWidget* parent = nullptr);

  int numberOfSegments() const { return int(titles_.size()); }
  QString titleForSegmentAtIndex(int segment) const;
  void setTitle(const QString& title, int segment);
  void insertSegmentWithTitle(const QString& title, int segment);
  void removeAllSegments();

  // SegmentedControlNoSegment when none is selected; an index outside the segments selects none.
  int selectedSegmentIndex() const { return selected_; }
  void setSelectedSegmentIndex(int index);

  QColor tintColor() const { return tintColor_; }
  void setTintColor(const QColor& color);

  // The segment under `x`, or SegmentedControlNoSegment.
  int segmentAt(qreal x) const;
  QRectF segmentRect(int segment) const;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QStringList titles_;
  int selected_ = SegmentedControlNoSegment;
  QColor tintColor_{0, 122, 255};
};

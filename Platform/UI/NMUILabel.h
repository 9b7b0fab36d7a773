#pragma once

#include "Platform/UI/Label.h"

// A label that puts its text at the top, the middle or the bottom of its bounds. News, picture-set
// and message cells use it to keep a title at the top of a fixed-height cell.
class NMUILabel : public Label {
  Q_OBJECT
 public:
  enum VerticalAlignment : int {
    VerticalAlignmentTop = 0,
    VerticalAlignmentMiddle = 1,
    VerticalAlignmentBottom = 2,
  };

  explicit NMUILabel(QWidget* parent = nullptr);
  explicit NMUILabel(const QString& text, QWidget* parent = nullptr);

  // 0 top, 1 middle (the default), 2 bottom; any other value centres the text too.
  int verticalAlignment() const { return verticalAlignment_; }
  void setVerticalAlignment(int alignment);

  // The label's own rectangle for the text, moved up or down inside `bounds` by the alignment.
  QRectF textRectForBounds(const QRectF& bounds, int numberOfLines) const override;
  // Draws the text in the rectangle textRectForBounds() gives for `rect`.
  void drawTextInRect(QPainter& painter, const QRectF& rect) override;

 private:
  int verticalAlignment_ = VerticalAlignmentMiddle;
};

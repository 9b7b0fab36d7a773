/*
 * Takes the base label's text rectangle and changes only its top edge, by the alignment. Drawing
 * goes through the same method, so the measured and the painted place agree.
 */
#include "Platform/UI/NMUILabel.h"

NMUILabel::NMUILabel(QWidget* parent) : Label(parent) {}

NMUILabel::NMUILabel(const QString& text, QWidget* parent) : Label(text, parent) {}

void NMUILabel::setVerticalAlignment(int alignment) {
  verticalAlignment_ = alignment;
  update();
}

QRectF NMUILabel::textRectForBounds(const QRectF& bounds, int numberOfLines) const {
  QRectF rect = Label::textRectForBounds(bounds, numberOfLines);
  switch (verticalAlignment_) {
    case VerticalAlignmentTop:
      rect.moveTop(bounds.top());
      break;
    case VerticalAlignmentBottom:
      // Text 20 high in bounds from 0 to 100 starts at 80 here; centred, it starts at 40.
      rect.moveTop(bounds.top() + bounds.height() - rect.height());
      break;
    default:
      rect.moveTop(bounds.top() + (bounds.height() - rect.height()) * 0.5);
      break;
  }
  return rect;
}

void NMUILabel::drawTextInRect(QPainter& painter, const QRectF& rect) {
  Label::drawTextInRect(painter, textRectForBounds(rect, numberOfLines()));
}

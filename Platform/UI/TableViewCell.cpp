/*
 * Keeps one row's state and paints its background and separator, while every size question goes to
 * the content view, so a measured height comes from whatever is laid out there.
 */
#include "Platform/UI/TableViewCell.h"

#include <QLayout>
#include <QPainter>

TableViewCell::TableViewCell(const QString& reuseIdentifier, QWidget* parent)
    : QWidget(parent), reuseIdentifier_(reuseIdentifier), contentView_(new QWidget(this)) {}

void TableViewCell::setSelected(bool selected, bool) {
  selected_ = selected;
  update();
}

void TableViewCell::setHighlighted(bool highlighted, bool) {
  highlighted_ = highlighted;
  update();
}

void TableViewCell::setShowsSeparator(bool shows) {
  showsSeparator_ = shows;
  update();
}

QSize TableViewCell::sizeHint() const { return contentView_->sizeHint(); }

bool TableViewCell::hasHeightForWidth() const { return contentView_->hasHeightForWidth(); }

int TableViewCell::heightForWidth(int width) const { return contentView_->heightForWidth(width); }

// The content view is in no layout of the cell, so it follows the cell's size only through this
// call.
void TableViewCell::resizeEvent(QResizeEvent*) { contentView_->setGeometry(rect()); }

void TableViewCell::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if ((selected_ || highlighted_) && selectionStyle_ != TableViewCellSelectionStyleNone)
    painter.fillRect(rect(), QColor(0xD9, 0xD9, 0xD9));
  // In a cell 44 high, the line covers y 43.5 to 44, starting 15 from the left.
  if (showsSeparator_) painter.fillRect(QRectF(15, height() - 0.5, width() - 15, 0.5), QColor(0xC8, 0xC7, 0xCC));
}

namespace {
// Works from the innermost layout outwards, so that no outer layout is left with a size computed
// from stale inner ones.
void forgetLayoutSizes(QLayout* layout) {
  for (int i = 0; i < layout->count(); ++i) {
    QLayoutItem* item = layout->itemAt(i);
    if (QLayout* inner = item->layout()) {
      forgetLayoutSizes(inner);
    } else if (QWidget* widget = item->widget(); widget && widget->layout()) {
      forgetLayoutSizes(widget->layout());
      // The enclosing layout's item can cache this widget's size too, and invalidating the inner
      // layout alone may not reach it.
      widget->updateGeometry();
    }
  }
  layout->invalidate();
}
}  // namespace

void TableViewCell::forgetContentSizes() {
  if (QLayout* layout = contentView_->layout()) forgetLayoutSizes(layout);
}

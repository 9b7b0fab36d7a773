/*
 * Keeps a cell's content view stretched over the whole cell and repaints the cell whenever its
 * selection is set.
 */
#include "Platform/UI/CollectionViewCell.h"

CollectionViewCell::CollectionViewCell(const QString& reuseIdentifier, QWidget* parent)
    : QWidget(parent), reuseIdentifier_(reuseIdentifier), contentView_(new QWidget(this)) {}

void CollectionViewCell::setSelected(bool selected) {
  selected_ = selected;
  update();
}

void CollectionViewCell::resizeEvent(QResizeEvent*) { contentView_->setGeometry(rect()); }

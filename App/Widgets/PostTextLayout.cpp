/*
 * Creates the label, the pictures view and the spacer once, then hands them to a cell's column.
 * For each post showPostText stores the space above the text and applyPostTextSpace later writes
 * it into the spacer, which keeps its previous height between the two calls.
 */
#include "App/Widgets/PostTextLayout.h"

#include "CoreLib/Utils/isEmpty.h"
#include "Platform/UI/Font.h"
#include "Platform/UI/Label.h"

#include <QHBoxLayout>
#include <QSpacerItem>
#include <QVBoxLayout>

QSpacerItem* PostTextLayout::fixedSpace(qreal height) {
  return new QSpacerItem(0, qRound(height), QSizePolicy::Minimum, QSizePolicy::Fixed);
}

QHBoxLayout* PostTextLayout::insetRow(QWidget* widget) {
  auto* row = new QHBoxLayout;
  row->setContentsMargins(kSideMargin, 0, kSideMargin, 0);
  row->addWidget(widget);
  return row;
}

PostTextLayout::PostTextLayout(qreal contentSpace) : contentSpace_(contentSpace) {
  contentLable_ = new Label;
  contentLable_->setFont(Font::system(15));
  contentLable_->setTextColor(QColor(0x34, 0x34, 0x34));
  contentLable_->setNumberOfLines(0);
  contentLable_->setLineSpacing(3);
  picturesView_ = new PostPicturesView;
  contentSpacer_ = fixedSpace(contentSpace_);
}

void PostTextLayout::addPostTextTo(QVBoxLayout* column) {
  column->addItem(contentSpacer_);
  column->addLayout(insetRow(contentLable_));
  column->addLayout(insetRow(picturesView_));
}

void PostTextLayout::showPostText(const QString& text, const QList<std::shared_ptr<Album>>& pictures) {
  const bool noText = isEmpty::isEmpty(text);
  contentLable_->setText(text);
  contentLable_->setHidden(noText);
  // Without a text this gap is 0 and a single picture brings its own 13 points, so the post starts
  // 13 points down either way.
  contentSpace_ = noText ? 0 : kContentSpace;
  picturesView_->setPictures(pictures, !noText);
}

void PostTextLayout::applyPostTextSpace() {
  // Only the spacer changes here; the column moves once its layout is invalidated.
  contentSpacer_->changeSize(0, qRound(contentSpace_), QSizePolicy::Minimum, QSizePolicy::Fixed);
}

/*
 * Lays out a discussion heading as a grey band, a row with title and button, and a thin line
 * below. The button calls whatever block the host has set, and setHasData switches the line.
 */
#include "App/Welfare/WelfareCommentHeadTableViewCell.h"

#include "Platform/UI/Button.h"
#include "Platform/UI/Font.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/View.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

WelfareCommentHeadTableViewCell::WelfareCommentHeadTableViewCell(QWidget* parent)
    : TableViewCell(QString::fromLatin1(kIdentifier), parent) {
  setSelectionStyle(TableViewCellSelectionStyleNone);
  auto* separator = new QWidget;
  separator->setFixedHeight(10);
  View::setBackgroundColor(separator, QColor(0xF2, 0xF2, 0xF2));
  auto* heading = new Label(QStringLiteral("福利讨论"));
  heading->setFont(Font::system(15, QFont::Medium));
  heading->setTextColor(QColor(0x34, 0x34, 0x34));
  discussButton_ = new Button;
  discussButton_->setTitle(QStringLiteral("参与讨论 >"));
  discussButton_->setTitleFont(Font::system(13));
  discussButton_->setTitleColor(QColor(0x42, 0xB8, 0xFF));
  auto* row = new QHBoxLayout;
  row->setContentsMargins(15, 0, 15, 0);
  row->addWidget(heading);
  row->addStretch(1);
  row->addWidget(discussButton_);
  lineView_ = new QWidget;
  lineView_->setFixedHeight(1);
  View::setBackgroundColor(lineView_, QColor(0xEE, 0xEE, 0xEE));
  auto* column = new QVBoxLayout(contentView());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(separator);
  // The row takes the height left over from 46: 35 beside the 10 of the band and the 1 of the
  // line, or 36 while the line is hidden, since a layout gives hidden widgets no room.
  column->addLayout(row, 1);
  column->addWidget(lineView_);
  contentView()->setFixedHeight(kHeight);
  discussButton_->addTarget(ControlEventTouchUpInside, [this](Control*) {
    // Read at the tap, so the host may set or replace the block at any time; without one the tap
    // does nothing.
    if (discussActionBlock_) discussActionBlock_();
  }, this);
  // Must follow the creation of lineView_; it makes the line start hidden, in step with hasData_.
  setHasData(false);
}

void WelfareCommentHeadTableViewCell::setHasData(bool hasData) {
  hasData_ = hasData;
  lineView_->setHidden(!hasData);
}

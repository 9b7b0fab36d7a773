/*
 * Builds a header row of fixed height, with a title at the left, a button at the right and a thin
 * line at the bottom. The line starts hidden and follows setShowBottomLine, and a tap on the
 * button runs the block set at that moment.
 */
#include "App/Message/MessageBoardHeadTableViewCell.h"

#include "Platform/UI/Button.h"
#include "Platform/UI/Font.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/View.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

MessageBoardHeadTableViewCell::MessageBoardHeadTableViewCell(QWidget* parent)
    : TableViewCell(QString::fromLatin1(kIdentifier), parent) {
  setSelectionStyle(TableViewCellSelectionStyleNone);
  View::setBackgroundColor(contentView(), Qt::white);
  auto* title = new Label(QStringLiteral("留言板"));
  title->setFont(Font::system(15, QFont::Medium));
  title->setTextColor(QColor(0x34, 0x34, 0x34));
  messageButton_ = new Button;
  messageButton_->setTitle(QStringLiteral("写留言"));
  messageButton_->setTitleFont(Font::system(14));
  messageButton_->setTitleColor(QColor(0x42, 0xB8, 0xFF));
  lineView_ = new QWidget;
  lineView_->setFixedHeight(1);
  View::setBackgroundColor(lineView_, QColor(0xE5, 0xE5, 0xE5));
  // Hidden to match showBottomLine_, which starts false.
  lineView_->setHidden(true);

  auto* line = new QHBoxLayout;
  line->setContentsMargins(15, 0, 15, 0);
  line->addWidget(title);
  line->addStretch(1);
  line->addWidget(messageButton_);
  auto* column = new QVBoxLayout(contentView());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // The title line takes the height the bottom line leaves: all 44 points while that is hidden, 43
  // while it shows.
  column->addLayout(line, 1);
  column->addWidget(lineView_);
  contentView()->setFixedHeight(kHeight);

  // The block is looked up at tap time, so it may be set or replaced after construction; without
  // one a tap does nothing.
  QPointer<MessageBoardHeadTableViewCell> self(this);
  messageButton_->addTarget(
      ControlEventTouchUpInside, [self](Control*) {
        if (self && self->tapMessageActionBlock_) self->tapMessageActionBlock_();
      },
      this);
}

void MessageBoardHeadTableViewCell::setShowBottomLine(bool show) {
  showBottomLine_ = show;
  lineView_->setHidden(!show);
}

/*
 * Builds a row of a centred picture over a line of text, then lays one button across it that
 * forwards taps to the host's block.
 */
#include "App/Detail/CommentsNoneTableViewCell.h"

#include "Platform/UI/Button.h"
#include "Platform/UI/Font.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/View.h"

#include <QVBoxLayout>

CommentsNoneTableViewCell::CommentsNoneTableViewCell(QWidget* parent)
    : TableViewCell(QString::fromLatin1(kIdentifier), parent) {
  auto* picture = new ImageView;
  picture->setImage(Image::imageNamed(QStringLiteral("comments_none.png")));
  picture->setContentMode(ViewContentModeScaleAspectFit);
  picture->setFixedSize(60, 48);
  auto* text = new Label(QStringLiteral("还没有评论，快来抢沙发吧~"));
  text->setFont(Font::system(14));
  text->setTextColor(QColor(0x99, 0x99, 0x99));
  text->setAlignment(Qt::AlignHCenter);
  auto* column = new QVBoxLayout(contentView());
  column->setContentsMargins(15, 28, 15, 28);
  column->setSpacing(12);
  column->addWidget(picture, 0, Qt::AlignHCenter);
  column->addWidget(text);

  // Over the picture and the text, so the whole row takes the tap.
  bgButton_ = new Button(contentView());
  bgButton_->setObjectName(QStringLiteral("bgButton"));
  // The layout does not hold the button, so it has to be raised above the picture and the label
  // here and sized in resizeEvent.
  bgButton_->raise();
  bgButton_->addTarget(
      ControlEventTouchUpInside, [this](Control*) {
        // The block is looked up at the tap, so the host may set or replace it after construction;
        // without one a tap does nothing.
        if (tapActionBlock_) tapActionBlock_();
      },
      this);
}

void CommentsNoneTableViewCell::resizeEvent(QResizeEvent* event) {
  TableViewCell::resizeEvent(event);
  bgButton_->setGeometry(contentView()->rect());
}

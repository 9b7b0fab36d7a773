/*
 * Builds the row that offers to create a topic: a bordered plus sign beside two lines of text,
 * over a hairline. The first line is fixed; the second is set for each search, since the table
 * reuses the cell.
 */
#include "App/Community/TopicCreatedTableViewCell.h"

#include "Platform/UI/Font.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Layer.h"
#include "Platform/UI/View.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

TopicCreatedTableViewCell::TopicCreatedTableViewCell(QWidget* parent)
    : TableViewCell(QString::fromLatin1(kIdentifier), parent) {
  const QColor blue(0x52, 0xBF, 0xFF);
  auto* plus = new Label(QStringLiteral("+"));
  plus->setFont(Font::system(30, QFont::Light));
  plus->setTextColor(blue);
  plus->setAlignment(Qt::AlignHCenter);
  plus->setFixedSize(45, 45);
  View::layer(plus)->setBorderWidth(1);
  View::layer(plus)->setBorderColor(blue);
  View::layer(plus)->setCornerRadius(4);
  auto* create = new Label(kCreateText);
  create->setFont(Font::system(16));
  create->setTextColor(blue);
  topicNameLable_ = new Label;
  topicNameLable_->setFont(Font::system(13));
  topicNameLable_->setTextColor(QColor(0x66, 0x66, 0x66));
  auto* texts = new QVBoxLayout;
  texts->setSpacing(6);
  // The stretches above and below the two labels keep them centred in the row's height.
  texts->addStretch();
  texts->addWidget(create);
  texts->addWidget(topicNameLable_);
  texts->addStretch();
  auto* row = new QHBoxLayout;
  row->setContentsMargins(12, 0, 12, 0);
  row->setSpacing(12);
  row->addWidget(plus);
  row->addLayout(texts, 1);
  auto* hairline = new QWidget;
  hairline->setFixedHeight(1);
  View::setBackgroundColor(hairline, QColor(0xE5, 0xE5, 0xE5));
  auto* column = new QVBoxLayout(contentView());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // The stretch of 1 hands this part all the height but the hairline's: 68 of the row's 69 points.
  column->addLayout(row, 1);
  column->addWidget(hairline);
}

void TopicCreatedTableViewCell::setTopicTitle(QString topicTitle) {
  topicTitle_ = std::move(topicTitle);
  // Reads the member, as the parameter has been moved from.
  topicNameLable_->setText(topicTitle_);
}

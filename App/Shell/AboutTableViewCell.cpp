/*
 * Builds the whole row once in the constructor, on the cell's content view, and leaves the title
 * empty for the table's data source to set.
 */
#include "App/Shell/AboutTableViewCell.h"

#include "Platform/UI/Font.h"
#include "Platform/UI/Label.h"

#include <QHBoxLayout>

AboutTableViewCell::AboutTableViewCell(QWidget* parent) : TableViewCell(QString::fromLatin1(kIdentifier), parent) {
  titleLable_ = new Label;
  titleLable_->setFont(Font::system(15));
  titleLable_->setTextColor(QColor(0x33, 0x33, 0x33));
  auto* chevron = new Label(QStringLiteral("›"));
  chevron->setFont(Font::system(22));
  chevron->setTextColor(QColor(0xC7, 0xC7, 0xCC));
  auto* row = new QHBoxLayout(contentView());
  row->setContentsMargins(15, 0, 15, 0);
  // Stretch 1 gives the title all the spare width, which keeps the chevron at the right edge.
  row->addWidget(titleLable_, 1);
  row->addWidget(chevron);
}

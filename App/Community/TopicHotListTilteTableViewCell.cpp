/*
 * Lays out a fixed heading row, a small coloured mark followed by the title, once in the
 * constructor.
 */
#include "App/Community/TopicHotListTilteTableViewCell.h"

#include "Platform/UI/Font.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/View.h"

#include <QHBoxLayout>

TopicHotListTilteTableViewCell::TopicHotListTilteTableViewCell(QWidget* parent)
    : TableViewCell(QString::fromLatin1(kIdentifier), parent) {
  View::setBackgroundColor(contentView(), QColor(0xF7, 0xF7, 0xF7));
  auto* mark = new QWidget;
  mark->setFixedSize(3, 14);
  View::setBackgroundColor(mark, QColor(0x52, 0xBF, 0xFF));
  auto* title = new Label(kTitleText);
  title->setFont(Font::system(14, QFont::Medium));
  title->setTextColor(QColor(0x33, 0x33, 0x33));
  auto* row = new QHBoxLayout(contentView());
  row->setContentsMargins(12, 0, 12, 0);
  row->setSpacing(8);
  row->addWidget(mark);
  // The title starts 23 from the left edge (12 margin, 3 mark, 8 spacing), and its stretch takes
  // the remaining width.
  row->addWidget(title, 1);
}

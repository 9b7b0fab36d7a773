/*
 * Builds a one-line table row with a fixed title on the left and a fixed version text on the
 * right.
 */
#include "App/Shell/VersionTableViewCell.h"

#include "Platform/UI/Font.h"
#include "Platform/UI/Label.h"

#include <QHBoxLayout>

VersionTableViewCell::VersionTableViewCell(QWidget* parent)
    : TableViewCell(QString::fromLatin1(kIdentifier), parent) {
  auto* title = new Label(QString::fromUtf8(kTitle));
  title->setFont(Font::system(15));
  title->setTextColor(QColor(0x33, 0x33, 0x33));
  auto* version = new Label(QString::fromUtf8(kVersionText));
  version->setFont(Font::system(14));
  version->setTextColor(QColor(0x99, 0x99, 0x99));
  version->setAlignment(Qt::AlignRight);
  auto* row = new QHBoxLayout(contentView());
  row->setContentsMargins(15, 0, 15, 0);
  // The stretch of 1 gives the title all spare width, which pushes the version to the right
  // margin.
  row->addWidget(title, 1);
  row->addWidget(version);
}

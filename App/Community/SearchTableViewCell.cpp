/*
 * Lays out a row that only looks like a search field: a white box on grey holding an icon and a
 * label, with no input and no handler of its own.
 */
#include "App/Community/SearchTableViewCell.h"

#include "Platform/UI/Font.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Layer.h"
#include "Platform/UI/View.h"

#include <QHBoxLayout>

SearchTableViewCell::SearchTableViewCell(QWidget* parent) : TableViewCell(QString::fromLatin1(kIdentifier), parent) {
  View::setBackgroundColor(contentView(), QColor(0xF2, 0xF2, 0xF2));
  auto* box = new QWidget;
  View::setBackgroundColor(box, Qt::white);
  // Half the box's height: the 38 point row less margins of 5 above and below leaves 28, so the
  // ends are semicircles.
  View::layer(box)->setCornerRadius(14);
  auto* magnifier = new ImageView;
  magnifier->setImage(Image::imageNamed(QStringLiteral("search_icon.png")));
  magnifier->setFixedSize(14, 14);
  auto* prompt = new Label(kPromptText);
  prompt->setFont(Font::system(13));
  prompt->setTextColor(QColor(0xAA, 0xAA, 0xAA));
  auto* inBox = new QHBoxLayout(box);
  inBox->setContentsMargins(0, 0, 0, 0);
  inBox->setSpacing(6);
  // This stretch and the one after the prompt share the spare width, which keeps icon and text
  // centred.
  inBox->addStretch();
  inBox->addWidget(magnifier);
  inBox->addWidget(prompt);
  inBox->addStretch();
  auto* row = new QHBoxLayout(contentView());
  row->setContentsMargins(10, 5, 10, 5);
  row->addWidget(box);
}

/*
 * Builds the labels of a shared heading and hands them over as plain pointers, which the calling
 * cell must put into its own layout.
 */
#include "App/Detail/DetailTitleLines.h"

#include "Platform/UI/Font.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NMUILabel.h"

#include <QHBoxLayout>

DetailTitleLines DetailTitleLines::make() {
  DetailTitleLines lines;
  lines.titleLabel = new NMUILabel;
  lines.titleLabel->setFont(Font::system(20, QFont::Bold));
  lines.titleLabel->setTextColor(QColor(0x34, 0x34, 0x34));
  // Zero means no limit on lines, which lets a long title wrap.
  lines.titleLabel->setNumberOfLines(0);
  lines.titleLabel->setVerticalAlignment(0);
  const QColor grey(0x99, 0x99, 0x99);
  lines.souceLabel = new Label;
  lines.souceLabel->setFont(Font::system(12));
  lines.souceLabel->setTextColor(grey);
  lines.dataLabel = new Label;
  lines.dataLabel->setFont(Font::system(12));
  lines.dataLabel->setTextColor(grey);
  lines.sourceAndDate = new QHBoxLayout;
  lines.sourceAndDate->setSpacing(10);
  lines.sourceAndDate->addWidget(lines.souceLabel);
  lines.sourceAndDate->addWidget(lines.dataLabel);
  // The stretch takes the spare width, so both labels stay packed at the left.
  lines.sourceAndDate->addStretch(1);
  return lines;
}

/*
 * Builds a menu row, passing the base its identifier and gap.
 */
#include "App/Account/LineTypeTableViewCell.h"

LineTypeTableViewCell::LineTypeTableViewCell(QWidget* parent)
    : MineMenuTableViewCell(QString::fromLatin1(kIdentifier), kGroupGap, parent) {}

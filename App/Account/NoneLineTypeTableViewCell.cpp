/*
 * Hands the menu row base class this cell's reuse identifier.
 */
#include "App/Account/NoneLineTypeTableViewCell.h"

NoneLineTypeTableViewCell::NoneLineTypeTableViewCell(QWidget* parent)
    : MineMenuTableViewCell(QString::fromLatin1(kIdentifier), 0, parent) {}

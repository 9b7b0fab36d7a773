/*
 * Passes the identifier and parent to TableViewCell; selection commands start empty.
 */
#include "Platform/UI/CETableViewCell.h"

CETableViewCell::CETableViewCell(const QString& reuseIdentifier, QWidget* parent)
    : TableViewCell(reuseIdentifier, parent) {}

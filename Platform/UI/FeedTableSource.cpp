/*
 * Puts a feed's blocks behind a table's data source and delegate calls. Calls that name a row
 * check it with holds() before they ask a block about it. Empty blocks are skipped, except
 * reuseIdentifier, which has to be set as soon as there are rows.
 */
#include "Platform/UI/FeedTableSource.h"

#include "Platform/UI/TableView.h"
#include "Platform/UI/TableViewCell.h"

FeedTableSource::FeedTableSource(TableView* tableView, Rows rows) : QObject(tableView), rows_(std::move(rows)) {
  tableView->setDataSource(this);
  tableView->setDelegate(this);
}

// count() is asked anew each time, so a row the table still remembers after the feed shrank is
// refused: with 3 rows, row 2 passes and row 3 does not.
bool FeedTableSource::holds(int row) const { return rows_.count && row >= 0 && row < rows_.count(); }

int FeedTableSource::tableViewNumberOfRowsInSection(TableView*, int) { return rows_.count ? rows_.count() : 0; }

TableViewCell* FeedTableSource::tableViewCellForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) {
  if (!holds(indexPath.row)) return nullptr;
  TableViewCell* cell = tableView->dequeueReusableCellWithIdentifier(rows_.reuseIdentifier(indexPath.row), indexPath);
  if (cell && rows_.fill) rows_.fill(cell, indexPath.row, true);
  return cell;
}

TableViewCell* FeedTableSource::tableViewSizingCellForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) {
  if (!holds(indexPath.row)) return nullptr;
  TableViewCell* cell = tableView->sizingCellWithIdentifier(rows_.reuseIdentifier(indexPath.row));
  if (cell && rows_.fill) rows_.fill(cell, indexPath.row, false);
  return cell;
}

qreal FeedTableSource::tableViewHeightForRowAtIndexPath(TableView*, const IndexPath& indexPath) {
  return holds(indexPath.row) && rows_.height ? rows_.height(indexPath.row) : 0;
}

void FeedTableSource::tableViewDidSelectRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) {
  // Comes before the check, so a row the feed no longer holds is deselected too.
  tableView->deselectRowAtIndexPath(indexPath, true);
  if (holds(indexPath.row) && rows_.selected) rows_.selected(indexPath.row);
}

#pragma once

#include "Platform/UI/TableViewDataSource.h"

#include <QObject>
#include <QString>

#include <functional>

class TableView;

// Answers a feed table's questions from its rows: one section, each row's cell picked by a reuse
// identifier and filled by the feed. A feed may hold thousands of rows that are made only when first
// asked for, and the table asks every row's height at once: so heights come from a block that must
// not make the row, and a row is asked for (identifier, fill) only for the cells the table shows or
// measures. A tap deselects the row and hands it on.
// It becomes the table's data source and delegate, and belongs to the table.
class FeedTableSource : public QObject, public TableViewDataSource, public TableViewDelegate {
 public:
  struct Rows {
    std::function<int()> count;
    // The cell's identifier of a row; may make the row.
    std::function<QString(int row)> reuseIdentifier;
    // The row's height (TableViewAutomaticDimension to measure it), without making the row.
    std::function<qreal(int row)> height;
    // Gives `cell` its row: `shown` for the cell the table shows, false for the sizing cell it measures
    // with (texts and sizes only: no pictures, no blocks).
    std::function<void(TableViewCell* cell, int row, bool shown)> fill;
    // Optional.
    std::function<void(int row)> selected;
  };

  FeedTableSource(TableView* tableView, Rows rows);

  int tableViewNumberOfRowsInSection(TableView* tableView, int section) override;
  TableViewCell* tableViewCellForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;
  TableViewCell* tableViewSizingCellForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;
  qreal tableViewHeightForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;
  void tableViewDidSelectRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;

 private:
  bool holds(int row) const;

  Rows rows_;
};

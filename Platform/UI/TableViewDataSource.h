#pragma once

#include "Platform/UI/IndexPath.h"
#include "Platform/UI/ScrollViewDelegate.h"

#include <QString>

class QWidget;
class TableView;
class TableViewCell;

enum TableViewCellEditingStyle : int {
  TableViewCellEditingStyleNone = 0,
  TableViewCellEditingStyleDelete = 1,
  TableViewCellEditingStyleInsert = 2,
};

// A row height that the table measures from the cell itself.
constexpr qreal TableViewAutomaticDimension = -1;

class TableViewDataSource {
 public:
  virtual ~TableViewDataSource() = default;
  virtual int numberOfSectionsInTableView(TableView* tableView) { return 1; }
  virtual int tableViewNumberOfRowsInSection(TableView* tableView, int section) = 0;
  virtual TableViewCell* tableViewCellForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) = 0;
  // The cell a measured row (TableViewAutomaticDimension) is measured with: usually
  // `tableView->sizingCellWithIdentifier(...)` given the row's texts and sizes, without loading
  // pictures or starting requests. Nothing makes the table measure the row's own cell from
  // tableViewCellForRowAtIndexPath instead.
  virtual TableViewCell* tableViewSizingCellForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) {
    return nullptr;
  }
  // Rows that may be swiped to show the delete button.
  virtual bool tableViewCanEditRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) { return false; }
  virtual void tableViewCommitEditingStyle(TableView* tableView, TableViewCellEditingStyle style,
                                           const IndexPath& indexPath) {}
};

class TableViewDelegate : public ScrollViewDelegate {
 public:
  // Negative (TableViewAutomaticDimension) measures the cell; the default is the table's rowHeight.
  virtual qreal tableViewHeightForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath);
  virtual qreal tableViewHeightForHeaderInSection(TableView* tableView, int section) { return 0; }
  virtual QWidget* tableViewViewForHeaderInSection(TableView* tableView, int section) { return nullptr; }
  virtual qreal tableViewHeightForFooterInSection(TableView* tableView, int section) { return 0; }
  virtual QWidget* tableViewViewForFooterInSection(TableView* tableView, int section) { return nullptr; }
  virtual void tableViewWillDisplayCell(TableView* tableView, TableViewCell* cell, const IndexPath& indexPath) {}
  virtual void tableViewDidSelectRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) {}
  virtual QString tableViewTitleForDeleteConfirmationButton(TableView* tableView, const IndexPath& indexPath) {
    return QStringLiteral("删除");
  }
};

#pragma once

#include "Platform/Runtime/Disposable.h"
#include "Platform/Runtime/Signal.h"
#include "Platform/UI/CEObservableMutableArray.h"
#include "Platform/UI/CETableViewBindingHelperDelegate.h"
#include "Platform/UI/CETableViewCell.h"
#include "Platform/UI/TableViewDataSource.h"
#include "Platform/UI/WeakDelegate.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>

#include <bitset>
#include <functional>
#include <memory>
#include <variant>

class TableView;

// Binds a signal of arrays to a table: one section, one row per item, each row's cell made from
// the template cell factory and given its item (bindViewModel) and the selection commands. A row
// tap runs the first command with the row's item. When the signal sends an observable array the
// table follows its changes row by row (and a swipe delete removes the item from it); a plain
// list is shown as it is. The helper is the table's data source and delegate and answers every
// question itself, except those its own delegate says it implements.
// It belongs to the table (a child QObject) and lives as long as the table.
class CETableViewBindingHelper : public QObject,
                                 public TableViewDataSource,
                                 public TableViewDelegate,
                                 public CEObservableMutableArrayDelegate {
  Q_OBJECT
 public:
  using Array = std::variant<QVariantList, std::shared_ptr<CEObservableMutableArray>>;
  using CellFactory = std::function<CETableViewCell*()>;
  using Method = CETableViewBindingHelperDelegate::Method;

  CETableViewBindingHelper(TableView* tableView, const Signal<Array, NoError>& sourceSignal,
                           const CESelectionCommandArray& selectionCommands, const CellFactory& templateCell);
  ~CETableViewBindingHelper() override;

  static CETableViewBindingHelper* bindingHelperForTableView(TableView* tableView,
                                                             const Signal<Array, NoError>& sourceSignal,
                                                             const CESelectionCommandArray& selectionCommands,
                                                             const CellFactory& templateCell);

  TableView* tableView() const { return tableView_; }
  const Array& data() const { return data_; }
  CETableViewCell* templateCell() const { return templateCell_.get(); }
  const CESelectionCommandArray& selectionArray() const { return selectionArray_; }

  CETableViewBindingHelperDelegate* delegate() const { return delegate_.get(); }
  // Held weakly. Reads the delegate's implemented methods and the template cell's
  // isOneselfHandleSelectionCommand() now; setting the same delegate again reads nothing.
  void setDelegate(CETableViewBindingHelperDelegate* delegate);

  // ---- data source ----
  int numberOfSectionsInTableView(TableView*) override { return 1; }
  int tableViewNumberOfRowsInSection(TableView*, int section) override;
  TableViewCell* tableViewCellForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;
  // Rows may be swiped to delete unless the delegate answers an editing style other than delete.
  bool tableViewCanEditRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;
  void tableViewCommitEditingStyle(TableView* tableView, TableViewCellEditingStyle style,
                                   const IndexPath& indexPath) override;

  // ---- observable array reports ----
  void arrayDidAddItemAtIndex(CEObservableMutableArray* array, int index) override;
  void arrayDidRemoveItemAtIndex(CEObservableMutableArray* array, int index) override;
  void arrayDidReplaceObjectAtIndex(CEObservableMutableArray* array, int index, const QVariant& object) override;

  // ---- questions the table asks ----
  qreal tableViewHeightForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;
  qreal tableViewHeightForHeaderInSection(TableView* tableView, int section) override;
  QWidget* tableViewViewForHeaderInSection(TableView* tableView, int section) override;
  qreal tableViewHeightForFooterInSection(TableView* tableView, int section) override;
  QWidget* tableViewViewForFooterInSection(TableView* tableView, int section) override;
  void tableViewWillDisplayCell(TableView* tableView, TableViewCell* cell, const IndexPath& indexPath) override;
  void tableViewDidSelectRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;
  QString tableViewTitleForDeleteConfirmationButton(TableView* tableView, const IndexPath& indexPath) override;
  void scrollViewDidScroll(ScrollView* scrollView) override;
  void scrollViewWillBeginDragging(ScrollView* scrollView) override;
  void scrollViewDidEndDragging(ScrollView* scrollView, bool willDecelerate) override;
  void scrollViewWillBeginDecelerating(ScrollView* scrollView) override;
  void scrollViewDidEndDecelerating(ScrollView* scrollView) override;
  void scrollViewDidEndScrollingAnimation(ScrollView* scrollView) override;

  // ---- questions the kit's table never asks, answered for a screen that asks them ----
  qreal tableViewEstimatedHeightForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath);
  int tableViewIndentationLevelForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath);
  QList<QAction*> tableViewEditActionsForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath);
  void tableViewAccessoryButtonTappedForRowWithIndexPath(TableView* tableView, const IndexPath& indexPath);
  std::optional<IndexPath> tableViewWillSelectRowAtIndexPath(TableView* tableView, const IndexPath& indexPath);
  std::optional<IndexPath> tableViewWillDeselectRowAtIndexPath(TableView* tableView, const IndexPath& indexPath);
  void tableViewDidDeselectRowAtIndexPath(TableView* tableView, const IndexPath& indexPath);
  qreal tableViewEstimatedHeightForHeaderInSection(TableView* tableView, int section);
  qreal tableViewEstimatedHeightForFooterInSection(TableView* tableView, int section);
  void tableViewWillDisplayHeaderView(TableView* tableView, QWidget* view, int section);
  void tableViewWillDisplayFooterView(TableView* tableView, QWidget* view, int section);
  void tableViewWillBeginEditingRowAtIndexPath(TableView* tableView, const IndexPath& indexPath);
  void tableViewDidEndEditingRowAtIndexPath(TableView* tableView, const IndexPath& indexPath);
  // Without a delegate's answer: delete for the row showing its delete button, else none.
  TableViewCellEditingStyle tableViewEditingStyleForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath);
  bool tableViewShouldIndentWhileEditingRowAtIndexPath(TableView* tableView, const IndexPath& indexPath);
  IndexPath tableViewTargetIndexPathForMoveFromRowAtIndexPath(TableView* tableView, const IndexPath& source,
                                                              const IndexPath& proposed);
  void tableViewDidEndDisplayingCell(TableView* tableView, TableViewCell* cell, const IndexPath& indexPath);
  void tableViewDidEndDisplayingHeaderView(TableView* tableView, QWidget* view, int section);
  void tableViewDidEndDisplayingFooterView(TableView* tableView, QWidget* view, int section);
  bool tableViewShouldShowMenuForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath);
  bool tableViewCanPerformAction(TableView* tableView, const QString& action, const IndexPath& indexPath,
                                 QObject* sender);
  void tableViewPerformAction(TableView* tableView, const QString& action, const IndexPath& indexPath,
                              QObject* sender);
  bool tableViewShouldHighlightRowAtIndexPath(TableView* tableView, const IndexPath& indexPath);
  void tableViewDidHighlightRowAtIndexPath(TableView* tableView, const IndexPath& indexPath);
  void tableViewDidUnhighlightRowAtIndexPath(TableView* tableView, const IndexPath& indexPath);
  void scrollViewWillEndDragging(ScrollView* scrollView, QPointF velocity, QPointF* targetContentOffset);
  bool scrollViewShouldScrollToTop(ScrollView* scrollView);
  void scrollViewDidScrollToTop(ScrollView* scrollView);
  QWidget* viewForZoomingInScrollView(ScrollView* scrollView);
  void scrollViewWillBeginZooming(ScrollView* scrollView, QWidget* view);
  void scrollViewDidEndZooming(ScrollView* scrollView, QWidget* view, qreal scale);
  void scrollViewDidZoom(ScrollView* scrollView);

 private:
  // One flag per delegate method, in the order of Method, then the template cell's answer.
  static constexpr int kTemplateCellHandlesSelection = CETableViewBindingHelperDelegate::MethodCount;
  using RespondsTo = std::bitset<CETableViewBindingHelperDelegate::MethodCount + 1>;

  // The delegate's answer when it implements `method`, else `fallback`.
  template <typename Answer, typename Ask>
  Answer ask(Method method, Answer fallback, Ask ask) const {
    CETableViewBindingHelperDelegate* d = delegate();
    return d && delegateRespondsTo_[method] ? ask(d) : fallback;
  }
  // Tells the delegate when it implements `method`.
  template <typename Tell>
  void tell(Method method, Tell tell) const {
    if (CETableViewBindingHelperDelegate* d = delegate(); d && delegateRespondsTo_[method]) tell(d);
  }

  void receive(const Array& array);
  CEObservableMutableArray* observableData() const;
  int itemCount() const;
  QVariant itemAt(int row) const;
  bool isBoundTo(CEObservableMutableArray* array) const { return array && array == observableData(); }

  QPointer<TableView> tableView_;
  Array data_;
  std::unique_ptr<CETableViewCell> templateCell_;
  QString reuseIdentifier_;
  CESelectionCommandArray selectionArray_;
  WeakDelegate<CETableViewBindingHelperDelegate> delegate_;
  RespondsTo delegateRespondsTo_;
  Disposable subscription_;
};

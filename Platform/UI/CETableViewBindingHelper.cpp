/*
 * Fills a table from arrays that arrive on a signal, and stands between the table and an optional
 * delegate of its own. receive() stores the latest array and reloads the table; the data source
 * methods then read it through itemCount() and itemAt(). When the array is observable, the helper
 * is also its delegate and turns a single change into a single row update. The table's other
 * questions and notices go through ask(), with a fallback answer, or tell(), which needs none.
 */
#include "Platform/UI/CETableViewBindingHelper.h"

#include "Platform/Runtime/Log.h"
#include "Platform/UI/TableView.h"

#include <QCoreApplication>

using Delegate = CETableViewBindingHelperDelegate;

// The table becomes the QObject parent, so the helper is deleted along with it. Without a table
// the constructor stops early: no subscription is made and no array ever arrives.
CETableViewBindingHelper::CETableViewBindingHelper(TableView* tableView, const Signal<Array, NoError>& sourceSignal,
                                                   const CESelectionCommandArray& selectionCommands,
                                                   const CellFactory& templateCell)
    : QObject(tableView), tableView_(tableView), selectionArray_(selectionCommands) {
  if (!tableView) {
    Log::line(QStringLiteral("CETableViewBindingHelper needs a table view; nothing is bound"));
    return;
  }
  // An empty factory, or one that returns null, leaves templateCell_ null;
  // tableViewNumberOfRowsInSection then answers 0.
  if (templateCell) templateCell_.reset(templateCell());
  if (templateCell_) {
    // This cell is a pattern and not a row, so it stays hidden. The helper keeps it to read the
    // reuse identifier, the row height and how it handles selection.
    templateCell_->hide();
    reuseIdentifier_ = templateCell_->reuseIdentifier();
    if (reuseIdentifier_.isEmpty())
      Log::line(QStringLiteral("The template cell of a bound table has no reuse identifier; its rows are not reused"));
    // The lambda holds its own copy of the factory, because the table makes cells long after the
    // constructor's reference has ended.
    tableView->registerClass(reuseIdentifier_, [templateCell]() -> TableViewCell* { return templateCell(); });
    // The height the cell was given, else the height its layout asks for (an unsized widget's
    // height is a placeholder).
    const bool sized = templateCell_->testAttribute(Qt::WA_Resized);
    // WA_Resized is set once a widget has been given a size: a cell resized to a height of 60
    // yields rows of 60, while one never resized yields its size hint. This row height is also the
    // fallback of the two row height questions below.
    tableView->setRowHeight(sized ? templateCell_->height() : templateCell_->sizeHint().height());
  } else {
    Log::line(QStringLiteral("CETableViewBindingHelper was given no template cell; the table shows no rows"));
  }

  tableView->setDataSource(this);
  tableView->setDelegate(this);
  setDelegate(nullptr);
  // Last, so that an array sent at once finds the table ready to show it.
  subscription_ = sourceSignal.subscribe([this](const Array& array) { receive(array); });
}

CETableViewBindingHelper::~CETableViewBindingHelper() {
  // The subscription holds a callback on `this`, so it ends first; no array can then reach
  // receive() during the teardown.
  subscription_.dispose();
  // The array is shared and may outlive the helper, so it must not keep reporting here. If another
  // helper has since become its delegate, that registration is left alone.
  if (CEObservableMutableArray* array = observableData(); array && array->delegate() == this) array->setDelegate(nullptr);
}

CETableViewBindingHelper* CETableViewBindingHelper::bindingHelperForTableView(
    TableView* tableView, const Signal<Array, NoError>& sourceSignal, const CESelectionCommandArray& selectionCommands,
    const CellFactory& templateCell) {
  // The caller need not delete the result, since the table owns it as a child. With a null table
  // it has no parent, and it is the caller's to delete.
  return new CETableViewBindingHelper(tableView, sourceSignal, selectionCommands, templateCell);
}

void CETableViewBindingHelper::setDelegate(CETableViewBindingHelperDelegate* delegate) {
  if (delegate == this->delegate()) return;
  delegate_.set(delegate);
  // Bits of the previous delegate must not survive, or methods the new one does not offer would
  // seem available.
  delegateRespondsTo_.reset();
  if (delegate) {
    // What the delegate offers is read once, here, from its own list. Overriding a method without
    // listing it in implementedMethods() sets no bit, and a later change to the list goes
    // unnoticed while the same delegate stays set.
    for (Method method : delegate->implementedMethods()) {
      // Values outside the method range are dropped, so a wrong entry cannot set a bit that
      // belongs to something else, such as the selection flag below.
      if (method >= 0 && method < Delegate::MethodCount) delegateRespondsTo_.set(method);
    }
  }
  // This flag shares the set with the method bits, so the reset above cleared it and it has to be
  // worked out again.
  delegateRespondsTo_[kTemplateCellHandlesSelection] = templateCell_ && templateCell_->isOneselfHandleSelectionCommand();
}

// ---- the bound array ----

void CETableViewBindingHelper::receive(const Array& array) {
  // The old array is fetched before data_ is overwritten: data_ may hold the last shared pointer
  // to it, and the raw pointer would dangle after the assignment below.
  CEObservableMutableArray* previous = observableData();
  const auto* observable = std::get_if<std::shared_ptr<CEObservableMutableArray>>(&array);
  // Null when a plain list arrives, and also when the shared pointer itself is empty.
  CEObservableMutableArray* next = observable ? observable->get() : nullptr;
  // The same array sent again stays bound; another helper's array is left to it.
  if (previous && previous != next && previous->delegate() == this) previous->setDelegate(nullptr);
  // An observable array has room for one delegate, so binding it here takes it away from a helper
  // that was bound to it before; that helper still shows the array but gets no more reports.
  if (next) next->setDelegate(this);
  data_ = array;
  // The new array may differ from the old one in any row, so the whole table is reloaded; row
  // updates serve changes inside one bound array.
  if (tableView_) tableView_->reloadData();
}

CEObservableMutableArray* CETableViewBindingHelper::observableData() const {
  // get_if yields null when data_ holds the plain list, which is how callers tell the two kinds
  // apart.
  const auto* observable = std::get_if<std::shared_ptr<CEObservableMutableArray>>(&data_);
  return observable ? observable->get() : nullptr;
}

int CETableViewBindingHelper::itemCount() const {
  if (const auto* list = std::get_if<QVariantList>(&data_)) return int(list->size());
  CEObservableMutableArray* array = observableData();
  // An empty shared pointer counts as no items.
  return array ? array->count() : 0;
}

QVariant CETableViewBindingHelper::itemAt(int row) const {
  // A plain list is checked here, so row 3 of a list of 3 gives an invalid QVariant without a
  // word. An observable array does its own check and logs the refusal.
  if (const auto* list = std::get_if<QVariantList>(&data_)) return row >= 0 && row < list->size() ? list->at(row) : QVariant();
  CEObservableMutableArray* array = observableData();
  return array ? array->objectAtIndex(row) : QVariant();
}

// ---- data source ----

int CETableViewBindingHelper::tableViewNumberOfRowsInSection(TableView*, int) {
  // The section is ignored. Without a template no cell class was registered, so no rows are
  // offered even if the array has items.
  return templateCell_ ? itemCount() : 0;
}

TableViewCell* CETableViewBindingHelper::tableViewCellForRowAtIndexPath(TableView* tableView,
                                                                       const IndexPath& indexPath) {
  // A dequeued cell may have shown another row before, so the item and the commands are handed
  // over on each request, not just when a cell is made.
  TableViewCell* cell = tableView->dequeueReusableCellWithIdentifier(reuseIdentifier_, indexPath);
  // The view model interface is separate from the cell class, hence the dynamic cast. A cell that
  // does not implement it is returned without an item, and a null cell passes both casts
  // harmlessly.
  if (auto* reactive = dynamic_cast<CEReactiveView*>(cell)) reactive->bindViewModel(itemAt(indexPath.row));
  // The cell gets the whole command list, whereas a row selection in this class runs the first
  // command alone.
  if (auto* bound = dynamic_cast<CETableViewCell*>(cell)) bound->setSelectionArray(selectionArray_);
  return cell;
}

bool CETableViewBindingHelper::tableViewCanEditRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) {
  // The fallback is Delete, so rows can be edited unless the delegate gives another style. Calling
  // tableViewEditingStyleForRowAtIndexPath instead would answer None for a row whose delete button
  // is not showing yet, and the button could then never be offered.
  return ask(Delegate::EditingStyleForRowAtIndexPath, TableViewCellEditingStyleDelete, [&](Delegate* d) {
           return d->tableViewEditingStyleForRowAtIndexPath(tableView, indexPath);
         }) == TableViewCellEditingStyleDelete;
}

void CETableViewBindingHelper::tableViewCommitEditingStyle(TableView*, TableViewCellEditingStyle style,
                                                           const IndexPath& indexPath) {
  // Deletion is the one edit carried out here; other styles leave the array and the table as they
  // are.
  if (style != TableViewCellEditingStyleDelete) return;
  // Only an observable array can report the removal back. Deleting row 2 removes item 2, which
  // calls arrayDidRemoveItemAtIndex with 2, which deletes row 2 of section 0. Deleting the row
  // here as well would take out two rows for one item. A plain list is left unchanged.
  CEObservableMutableArray* array = observableData();
  if (!array) {
    Log::line(QStringLiteral("The array bound to the table view must be a CEObservableMutableArray"));
    return;
  }
  // The array's report deletes the row.
  array->removeObjectAtIndex(indexPath.row);
}

// ---- observable array reports: one row each, in section 0 ----

void CETableViewBindingHelper::arrayDidAddItemAtIndex(CEObservableMutableArray* array, int index) {
  // The report comes after the change, so itemCount() already includes the new item when the table
  // inserts the row. Appending to 3 items reports index 3, the new last row. Reports from an array
  // that is no longer bound are dropped.
  if (isBoundTo(array) && tableView_) tableView_->insertRowsAtIndexPaths({IndexPath::indexPathForRow(index, 0)});
}

void CETableViewBindingHelper::arrayDidRemoveItemAtIndex(CEObservableMutableArray* array, int index) {
  // The item has already left the array, so `index` names the row the table still shows, not an
  // item that can be read.
  if (isBoundTo(array) && tableView_) tableView_->deleteRowsAtIndexPaths({IndexPath::indexPathForRow(index, 0)});
}

void CETableViewBindingHelper::arrayDidReplaceObjectAtIndex(CEObservableMutableArray* array, int index,
                                                            const QVariant&) {
  // The new object is not needed here: the reloaded row fetches it through itemAt().
  if (isBoundTo(array) && tableView_) tableView_->reloadRowsAtIndexPaths({IndexPath::indexPathForRow(index, 0)});
}

// ---- selection ----

void CETableViewBindingHelper::tableViewDidSelectRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) {
  // The first command receives the row's item, unless the flag says that the template cell runs
  // commands itself. An empty list or a null first command runs nothing.
  if (!delegateRespondsTo_[kTemplateCellHandlesSelection] && !selectionArray_.isEmpty() && selectionArray_.first())
    selectionArray_.first()->execute(itemAt(indexPath.row));
  // The delegate hears of the selection whether or not a command ran, and after it, so it may find
  // the array already changed by the command.
  tell(Delegate::DidSelectRowAtIndexPath, [&](Delegate* d) { d->tableViewDidSelectRowAtIndexPath(tableView, indexPath); });
}

// ---- forwarded questions and notices ----

qreal CETableViewBindingHelper::tableViewHeightForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) {
  // Without an answer from the delegate, rows take the table's common height, which the
  // constructor set from the template cell.
  return ask(Delegate::HeightForRowAtIndexPath, tableView->rowHeight(),
             [&](Delegate* d) { return d->tableViewHeightForRowAtIndexPath(tableView, indexPath); });
}

qreal CETableViewBindingHelper::tableViewEstimatedHeightForRowAtIndexPath(TableView* tableView,
                                                                         const IndexPath& indexPath) {
  // The estimate has its own method bit: a delegate that answers real heights but not estimates
  // leaves the estimate at the common row height.
  return ask(Delegate::EstimatedHeightForRowAtIndexPath, tableView->rowHeight(),
             [&](Delegate* d) { return d->tableViewEstimatedHeightForRowAtIndexPath(tableView, indexPath); });
}

int CETableViewBindingHelper::tableViewIndentationLevelForRowAtIndexPath(TableView* tableView,
                                                                        const IndexPath& indexPath) {
  return ask(Delegate::IndentationLevelForRowAtIndexPath, 0,
             [&](Delegate* d) { return d->tableViewIndentationLevelForRowAtIndexPath(tableView, indexPath); });
}

void CETableViewBindingHelper::tableViewWillDisplayCell(TableView* tableView, TableViewCell* cell,
                                                        const IndexPath& indexPath) {
  tell(Delegate::WillDisplayCell, [&](Delegate* d) { d->tableViewWillDisplayCell(tableView, cell, indexPath); });
}

QList<QAction*> CETableViewBindingHelper::tableViewEditActionsForRowAtIndexPath(TableView* tableView,
                                                                              const IndexPath& indexPath) {
  // The empty list means that the helper adds no actions of its own.
  return ask(Delegate::EditActionsForRowAtIndexPath, QList<QAction*>(),
             [&](Delegate* d) { return d->tableViewEditActionsForRowAtIndexPath(tableView, indexPath); });
}

void CETableViewBindingHelper::tableViewAccessoryButtonTappedForRowWithIndexPath(TableView* tableView,
                                                                                const IndexPath& indexPath) {
  tell(Delegate::AccessoryButtonTappedForRowWithIndexPath,
       [&](Delegate* d) { d->tableViewAccessoryButtonTappedForRowWithIndexPath(tableView, indexPath); });
}

std::optional<IndexPath> CETableViewBindingHelper::tableViewWillSelectRowAtIndexPath(TableView* tableView,
                                                                                    const IndexPath& indexPath) {
  // The fallback is the row that was asked about, so the selection goes ahead unchanged. An empty
  // optional or a different row from the delegate is passed on as it is.
  return ask(Delegate::WillSelectRowAtIndexPath, std::optional<IndexPath>(indexPath),
             [&](Delegate* d) { return d->tableViewWillSelectRowAtIndexPath(tableView, indexPath); });
}

std::optional<IndexPath> CETableViewBindingHelper::tableViewWillDeselectRowAtIndexPath(TableView* tableView,
                                                                                      const IndexPath& indexPath) {
  // As with selection, the fallback lets the asked row through.
  return ask(Delegate::WillDeselectRowAtIndexPath, std::optional<IndexPath>(indexPath),
             [&](Delegate* d) { return d->tableViewWillDeselectRowAtIndexPath(tableView, indexPath); });
}

void CETableViewBindingHelper::tableViewDidDeselectRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) {
  tell(Delegate::DidDeselectRowAtIndexPath,
       [&](Delegate* d) { d->tableViewDidDeselectRowAtIndexPath(tableView, indexPath); });
}

QWidget* CETableViewBindingHelper::tableViewViewForHeaderInSection(TableView* tableView, int section) {
  // The cast gives the null the same type as the delegate's answer.
  return ask(Delegate::ViewForHeaderInSection, static_cast<QWidget*>(nullptr),
             [&](Delegate* d) { return d->tableViewViewForHeaderInSection(tableView, section); });
}

QWidget* CETableViewBindingHelper::tableViewViewForFooterInSection(TableView* tableView, int section) {
  return ask(Delegate::ViewForFooterInSection, static_cast<QWidget*>(nullptr),
             [&](Delegate* d) { return d->tableViewViewForFooterInSection(tableView, section); });
}

qreal CETableViewBindingHelper::tableViewHeightForHeaderInSection(TableView* tableView, int section) {
  // Zero goes with the null header view above. A delegate that supplies a header view should
  // therefore list the height method too, as the height is not taken from the view.
  return ask(Delegate::HeightForHeaderInSection, qreal(0),
             [&](Delegate* d) { return d->tableViewHeightForHeaderInSection(tableView, section); });
}

qreal CETableViewBindingHelper::tableViewEstimatedHeightForHeaderInSection(TableView* tableView, int section) {
  // The estimate matches the height fallback of 0, so a table without headers reserves no room for
  // them.
  return ask(Delegate::EstimatedHeightForHeaderInSection, qreal(0),
             [&](Delegate* d) { return d->tableViewEstimatedHeightForHeaderInSection(tableView, section); });
}

qreal CETableViewBindingHelper::tableViewHeightForFooterInSection(TableView* tableView, int section) {
  // Footers follow the same rule as headers: the view and its height are separate questions, and
  // each has its own fallback.
  return ask(Delegate::HeightForFooterInSection, qreal(0),
             [&](Delegate* d) { return d->tableViewHeightForFooterInSection(tableView, section); });
}

qreal CETableViewBindingHelper::tableViewEstimatedHeightForFooterInSection(TableView* tableView, int section) {
  return ask(Delegate::EstimatedHeightForFooterInSection, qreal(0),
             [&](Delegate* d) { return d->tableViewEstimatedHeightForFooterInSection(tableView, section); });
}

void CETableViewBindingHelper::tableViewWillDisplayHeaderView(TableView* tableView, QWidget* view, int section) {
  tell(Delegate::WillDisplayHeaderView, [&](Delegate* d) { d->tableViewWillDisplayHeaderView(tableView, view, section); });
}

void CETableViewBindingHelper::tableViewWillDisplayFooterView(TableView* tableView, QWidget* view, int section) {
  tell(Delegate::WillDisplayFooterView, [&](Delegate* d) { d->tableViewWillDisplayFooterView(tableView, view, section); });
}

void CETableViewBindingHelper::tableViewWillBeginEditingRowAtIndexPath(TableView* tableView,
                                                                      const IndexPath& indexPath) {
  tell(Delegate::WillBeginEditingRowAtIndexPath,
       [&](Delegate* d) { d->tableViewWillBeginEditingRowAtIndexPath(tableView, indexPath); });
}

void CETableViewBindingHelper::tableViewDidEndEditingRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) {
  tell(Delegate::DidEndEditingRowAtIndexPath,
       [&](Delegate* d) { d->tableViewDidEndEditingRowAtIndexPath(tableView, indexPath); });
}

TableViewCellEditingStyle CETableViewBindingHelper::tableViewEditingStyleForRowAtIndexPath(TableView* tableView,
                                                                                          const IndexPath& indexPath) {
  // The kit's cells have no editing state of their own: a row is editing while it shows its delete button.
  const bool editing = tableView->rowShowingDeleteButton() == indexPath;
  // The delete button decides the fallback alone; a style given by the delegate wins, even for a
  // row that shows the button.
  return ask(Delegate::EditingStyleForRowAtIndexPath,
             editing ? TableViewCellEditingStyleDelete : TableViewCellEditingStyleNone,
             [&](Delegate* d) { return d->tableViewEditingStyleForRowAtIndexPath(tableView, indexPath); });
}

QString CETableViewBindingHelper::tableViewTitleForDeleteConfirmationButton(TableView* tableView,
                                                                           const IndexPath& indexPath) {
  // The application's translation of "Delete"; the key itself where it has none.
  return ask(Delegate::TitleForDeleteConfirmationButton,
             QCoreApplication::translate("CETableViewBindingHelper", "Delete"),
             [&](Delegate* d) { return d->tableViewTitleForDeleteConfirmationButton(tableView, indexPath); });
}

bool CETableViewBindingHelper::tableViewShouldIndentWhileEditingRowAtIndexPath(TableView* tableView,
                                                                              const IndexPath& indexPath) {
  // True keeps indentation on unless the delegate turns it off.
  return ask(Delegate::ShouldIndentWhileEditingRowAtIndexPath, true,
             [&](Delegate* d) { return d->tableViewShouldIndentWhileEditingRowAtIndexPath(tableView, indexPath); });
}

IndexPath CETableViewBindingHelper::tableViewTargetIndexPathForMoveFromRowAtIndexPath(TableView* tableView,
                                                                                     const IndexPath& source,
                                                                                     const IndexPath& proposed) {
  // Without an answer the move is accepted as proposed: a row dragged from 1 to 4 is given 4 as
  // its target.
  return ask(Delegate::TargetIndexPathForMove, proposed, [&](Delegate* d) {
    return d->tableViewTargetIndexPathForMoveFromRowAtIndexPath(tableView, source, proposed);
  });
}

void CETableViewBindingHelper::tableViewDidEndDisplayingCell(TableView* tableView, TableViewCell* cell,
                                                             const IndexPath& indexPath) {
  tell(Delegate::DidEndDisplayingCell, [&](Delegate* d) { d->tableViewDidEndDisplayingCell(tableView, cell, indexPath); });
}

void CETableViewBindingHelper::tableViewDidEndDisplayingHeaderView(TableView* tableView, QWidget* view, int section) {
  tell(Delegate::DidEndDisplayingHeaderView,
       [&](Delegate* d) { d->tableViewDidEndDisplayingHeaderView(tableView, view, section); });
}

void CETableViewBindingHelper::tableViewDidEndDisplayingFooterView(TableView* tableView, QWidget* view, int section) {
  tell(Delegate::DidEndDisplayingFooterView,
       [&](Delegate* d) { d->tableViewDidEndDisplayingFooterView(tableView, view, section); });
}

bool CETableViewBindingHelper::tableViewShouldShowMenuForRowAtIndexPath(TableView* tableView,
                                                                       const IndexPath& indexPath) {
  // Menus are off unless asked for. This question and tableViewCanPerformAction both fall back to
  // false, so a delegate that wants a menu has to list both, and the perform method to act on the
  // choice.
  return ask(Delegate::ShouldShowMenuForRowAtIndexPath, false,
             [&](Delegate* d) { return d->tableViewShouldShowMenuForRowAtIndexPath(tableView, indexPath); });
}

bool CETableViewBindingHelper::tableViewCanPerformAction(TableView* tableView, const QString& action,
                                                         const IndexPath& indexPath, QObject* sender) {
  return ask(Delegate::CanPerformAction, false,
             [&](Delegate* d) { return d->tableViewCanPerformAction(tableView, action, indexPath, sender); });
}

void CETableViewBindingHelper::tableViewPerformAction(TableView* tableView, const QString& action,
                                                      const IndexPath& indexPath, QObject* sender) {
  // Nothing is done with the action here; without a delegate that lists this method it has no
  // effect.
  tell(Delegate::PerformAction, [&](Delegate* d) { d->tableViewPerformAction(tableView, action, indexPath, sender); });
}

bool CETableViewBindingHelper::tableViewShouldHighlightRowAtIndexPath(TableView* tableView,
                                                                     const IndexPath& indexPath) {
  // True, so rows highlight under a press unless the delegate objects.
  return ask(Delegate::ShouldHighlightRowAtIndexPath, true,
             [&](Delegate* d) { return d->tableViewShouldHighlightRowAtIndexPath(tableView, indexPath); });
}

void CETableViewBindingHelper::tableViewDidHighlightRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) {
  tell(Delegate::DidHighlightRowAtIndexPath,
       [&](Delegate* d) { d->tableViewDidHighlightRowAtIndexPath(tableView, indexPath); });
}

void CETableViewBindingHelper::tableViewDidUnhighlightRowAtIndexPath(TableView* tableView,
                                                                    const IndexPath& indexPath) {
  tell(Delegate::DidUnhighlightRowAtIndexPath,
       [&](Delegate* d) { d->tableViewDidUnhighlightRowAtIndexPath(tableView, indexPath); });
}

void CETableViewBindingHelper::scrollViewDidScroll(ScrollView* scrollView) {
  // The helper is the table's delegate, so scroll notices arrive here first and have to be passed
  // on for the outer delegate to see them.
  tell(Delegate::ScrollViewDidScroll, [&](Delegate* d) { d->scrollViewDidScroll(scrollView); });
}

void CETableViewBindingHelper::scrollViewWillBeginDragging(ScrollView* scrollView) {
  tell(Delegate::ScrollViewWillBeginDragging, [&](Delegate* d) { d->scrollViewWillBeginDragging(scrollView); });
}

void CETableViewBindingHelper::scrollViewWillEndDragging(ScrollView* scrollView, QPointF velocity,
                                                         QPointF* targetContentOffset) {
  // The pointer itself is forwarded, so the delegate can write a new resting offset for the caller
  // to read. The helper writes nothing, and without a delegate the target stays as it was.
  tell(Delegate::ScrollViewWillEndDragging,
       [&](Delegate* d) { d->scrollViewWillEndDragging(scrollView, velocity, targetContentOffset); });
}

void CETableViewBindingHelper::scrollViewDidEndDragging(ScrollView* scrollView, bool willDecelerate) {
  tell(Delegate::ScrollViewDidEndDragging, [&](Delegate* d) { d->scrollViewDidEndDragging(scrollView, willDecelerate); });
}

bool CETableViewBindingHelper::scrollViewShouldScrollToTop(ScrollView* scrollView) {
  // The fallback allows the scroll to the top; the delegate can refuse it.
  return ask(Delegate::ScrollViewShouldScrollToTop, true, [&](Delegate* d) { return d->scrollViewShouldScrollToTop(scrollView); });
}

void CETableViewBindingHelper::scrollViewDidScrollToTop(ScrollView* scrollView) {
  tell(Delegate::ScrollViewDidScrollToTop, [&](Delegate* d) { d->scrollViewDidScrollToTop(scrollView); });
}

void CETableViewBindingHelper::scrollViewWillBeginDecelerating(ScrollView* scrollView) {
  tell(Delegate::ScrollViewWillBeginDecelerating, [&](Delegate* d) { d->scrollViewWillBeginDecelerating(scrollView); });
}

void CETableViewBindingHelper::scrollViewDidEndDecelerating(ScrollView* scrollView) {
  tell(Delegate::ScrollViewDidEndDecelerating, [&](Delegate* d) { d->scrollViewDidEndDecelerating(scrollView); });
}

QWidget* CETableViewBindingHelper::viewForZoomingInScrollView(ScrollView* scrollView) {
  // A null view offers nothing to zoom, so zooming needs a delegate that names a view.
  return ask(Delegate::ViewForZoomingInScrollView, static_cast<QWidget*>(nullptr),
             [&](Delegate* d) { return d->viewForZoomingInScrollView(scrollView); });
}

void CETableViewBindingHelper::scrollViewWillBeginZooming(ScrollView* scrollView, QWidget* view) {
  tell(Delegate::ScrollViewWillBeginZooming, [&](Delegate* d) { d->scrollViewWillBeginZooming(scrollView, view); });
}

void CETableViewBindingHelper::scrollViewDidEndZooming(ScrollView* scrollView, QWidget* view, qreal scale) {
  tell(Delegate::ScrollViewDidEndZooming, [&](Delegate* d) { d->scrollViewDidEndZooming(scrollView, view, scale); });
}

void CETableViewBindingHelper::scrollViewDidZoom(ScrollView* scrollView) {
  tell(Delegate::ScrollViewDidZoom, [&](Delegate* d) { d->scrollViewDidZoom(scrollView); });
}

void CETableViewBindingHelper::scrollViewDidEndScrollingAnimation(ScrollView* scrollView) {
  tell(Delegate::ScrollViewDidEndScrollingAnimation,
       [&](Delegate* d) { d->scrollViewDidEndScrollingAnimation(scrollView); });
}

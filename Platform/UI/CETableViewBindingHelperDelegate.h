/*
 * Lets a screen answer some of a bound table's questions itself, through virtual methods whose
 * default bodies do nothing or return a plain value, so a subclass overrides only what it needs.
 * When the delegate is set, the binding helper reads implementedMethods() into flags; it then
 * checks a method's flag before forwarding a call and uses its own fallback when the flag is
 * clear. An override whose Method is not listed is therefore not reached, and later changes to the
 * list go unnoticed while the same delegate stays set. The helper holds the delegate weakly, so
 * something else must keep it alive.
 */
#pragma once

#include "Platform/UI/IndexPath.h"
#include "Platform/UI/TableViewDataSource.h"

#include <QList>
#include <QPointF>
#include <QString>

#include <optional>

// These types appear here only as pointers, so declarations are enough. IndexPath and
// TableViewCellEditingStyle are returned by value and need their headers.
class QAction;
class QObject;
class QWidget;
class ScrollView;
class TableView;
class TableViewCell;

// The table and scroll questions a bound table's screen may answer itself. C++ cannot ask an
// object whether it implements a method, so a delegate names the methods it implements in
// implementedMethods(); the binding helper calls only those and answers the others itself.
class CETableViewBindingHelperDelegate {
 public:
  // One entry per method below, in this order; the binding helper keeps one flag for each.
  enum Method : int {
    // Values start at 0 and rise by one, so each serves directly as a bit index in the helper's
    // flags: this one is bit 0 and ScrollViewDidEndScrollingAnimation is bit 45.
    HeightForRowAtIndexPath,
    // The kit's table does not ask for estimated heights; the answer matters only to a screen that
    // calls the helper's matching method.
    EstimatedHeightForRowAtIndexPath,
    IndentationLevelForRowAtIndexPath,
    WillDisplayCell,
    EditActionsForRowAtIndexPath,
    AccessoryButtonTappedForRowWithIndexPath,
    // Also not asked by the kit's table itself, so listing it affects only callers that put the
    // question to the helper.
    WillSelectRowAtIndexPath,
    DidSelectRowAtIndexPath,
    WillDeselectRowAtIndexPath,
    DidDeselectRowAtIndexPath,
    ViewForHeaderInSection,
    ViewForFooterInSection,
    HeightForHeaderInSection,
    EstimatedHeightForHeaderInSection,
    HeightForFooterInSection,
    EstimatedHeightForFooterInSection,
    WillDisplayHeaderView,
    WillDisplayFooterView,
    WillBeginEditingRowAtIndexPath,
    DidEndEditingRowAtIndexPath,
    EditingStyleForRowAtIndexPath,
    TitleForDeleteConfirmationButton,
    ShouldIndentWhileEditingRowAtIndexPath,
    TargetIndexPathForMove,
    DidEndDisplayingCell,
    DidEndDisplayingHeaderView,
    DidEndDisplayingFooterView,
    ShouldShowMenuForRowAtIndexPath,
    CanPerformAction,
    PerformAction,
    ShouldHighlightRowAtIndexPath,
    DidHighlightRowAtIndexPath,
    DidUnhighlightRowAtIndexPath,
    ScrollViewDidScroll,
    ScrollViewWillBeginDragging,
    ScrollViewWillEndDragging,
    ScrollViewDidEndDragging,
    ScrollViewShouldScrollToTop,
    ScrollViewDidScrollToTop,
    ScrollViewWillBeginDecelerating,
    ScrollViewDidEndDecelerating,
    ViewForZoomingInScrollView,
    ScrollViewWillBeginZooming,
    ScrollViewDidEndZooming,
    ScrollViewDidZoom,
    ScrollViewDidEndScrollingAnimation,
    // Must stay last: its value, 46, is the number of methods above. The helper sizes its bitset
    // as MethodCount + 1 and keeps the template cell's selection answer in the bit at this index,
    // so it must not be listed in implementedMethods().
    MethodCount
  };

  virtual ~CETableViewBindingHelperDelegate() = default;

  // The methods this delegate implements; the bodies below are never called for the others.
  virtual QList<Method> implementedMethods() const = 0;

  // A listed method that is not overridden still counts as answered: the helper would take this 0
  // as the row height instead of using its fallback. The same holds for the other defaults that
  // return a value.
  virtual qreal tableViewHeightForRowAtIndexPath(TableView*, const IndexPath&) { return 0; }
  virtual qreal tableViewEstimatedHeightForRowAtIndexPath(TableView*, const IndexPath&) { return 0; }
  virtual int tableViewIndentationLevelForRowAtIndexPath(TableView*, const IndexPath&) { return 0; }
  virtual void tableViewWillDisplayCell(TableView*, TableViewCell*, const IndexPath&) {}
  virtual QList<QAction*> tableViewEditActionsForRowAtIndexPath(TableView*, const IndexPath&) { return {}; }
  virtual void tableViewAccessoryButtonTappedForRowWithIndexPath(TableView*, const IndexPath&) {}
  // Nothing: the row is not selected (deselected).
  virtual std::optional<IndexPath> tableViewWillSelectRowAtIndexPath(TableView*, const IndexPath& path) { return path; }
  virtual void tableViewDidSelectRowAtIndexPath(TableView*, const IndexPath&) {}
  // Returning the path unchanged lets the deselection go ahead for the row that was asked about.
  virtual std::optional<IndexPath> tableViewWillDeselectRowAtIndexPath(TableView*, const IndexPath& path) {
    return path;
  }
  virtual void tableViewDidDeselectRowAtIndexPath(TableView*, const IndexPath&) {}
  virtual QWidget* tableViewViewForHeaderInSection(TableView*, int) { return nullptr; }
  virtual QWidget* tableViewViewForFooterInSection(TableView*, int) { return nullptr; }
  virtual qreal tableViewHeightForHeaderInSection(TableView*, int) { return 0; }
  virtual qreal tableViewEstimatedHeightForHeaderInSection(TableView*, int) { return 0; }
  virtual qreal tableViewHeightForFooterInSection(TableView*, int) { return 0; }
  virtual qreal tableViewEstimatedHeightForFooterInSection(TableView*, int) { return 0; }
  virtual void tableViewWillDisplayHeaderView(TableView*, QWidget*, int) {}
  virtual void tableViewWillDisplayFooterView(TableView*, QWidget*, int) {}
  virtual void tableViewWillBeginEditingRowAtIndexPath(TableView*, const IndexPath&) {}
  virtual void tableViewDidEndEditingRowAtIndexPath(TableView*, const IndexPath&) {}
  // Listing this without an override answers None, and the helper then refuses swipe to delete.
  // Leaving it unlisted keeps the rows deletable.
  virtual TableViewCellEditingStyle tableViewEditingStyleForRowAtIndexPath(TableView*, const IndexPath&) {
    return TableViewCellEditingStyleNone;
  }
  virtual QString tableViewTitleForDeleteConfirmationButton(TableView*, const IndexPath&) { return {}; }
  virtual bool tableViewShouldIndentWhileEditingRowAtIndexPath(TableView*, const IndexPath&) { return false; }
  // Accepts the drop position as it is: a move from row 2 with row 5 proposed gives row 5.
  // Returning source instead would name the row's starting place.
  virtual IndexPath tableViewTargetIndexPathForMoveFromRowAtIndexPath(TableView*, const IndexPath& source,
                                                                      const IndexPath& proposed) {
    return proposed;
  }
  virtual void tableViewDidEndDisplayingCell(TableView*, TableViewCell*, const IndexPath&) {}
  virtual void tableViewDidEndDisplayingHeaderView(TableView*, QWidget*, int) {}
  virtual void tableViewDidEndDisplayingFooterView(TableView*, QWidget*, int) {}
  virtual bool tableViewShouldShowMenuForRowAtIndexPath(TableView*, const IndexPath&) { return false; }
  // `action` names the menu action ("copy:", "paste:").
  virtual bool tableViewCanPerformAction(TableView*, const QString& action, const IndexPath&, QObject* sender) {
    return false;
  }
  virtual void tableViewPerformAction(TableView*, const QString& action, const IndexPath&, QObject* sender) {}
  // Listed without an override, this answers that no row should highlight.
  virtual bool tableViewShouldHighlightRowAtIndexPath(TableView*, const IndexPath&) { return false; }
  virtual void tableViewDidHighlightRowAtIndexPath(TableView*, const IndexPath&) {}
  virtual void tableViewDidUnhighlightRowAtIndexPath(TableView*, const IndexPath&) {}
  virtual void scrollViewDidScroll(ScrollView*) {}
  virtual void scrollViewWillBeginDragging(ScrollView*) {}
  // The delegate may move where the scrolling will stop.
  virtual void scrollViewWillEndDragging(ScrollView*, QPointF velocity, QPointF* targetContentOffset) {}
  virtual void scrollViewDidEndDragging(ScrollView*, bool willDecelerate) {}
  virtual bool scrollViewShouldScrollToTop(ScrollView*) { return false; }
  virtual void scrollViewDidScrollToTop(ScrollView*) {}
  virtual void scrollViewWillBeginDecelerating(ScrollView*) {}
  virtual void scrollViewDidEndDecelerating(ScrollView*) {}
  virtual QWidget* viewForZoomingInScrollView(ScrollView*) { return nullptr; }
  virtual void scrollViewWillBeginZooming(ScrollView*, QWidget* view) {}
  virtual void scrollViewDidEndZooming(ScrollView*, QWidget* view, qreal scale) {}
  virtual void scrollViewDidZoom(ScrollView*) {}
  virtual void scrollViewDidEndScrollingAnimation(ScrollView*) {}
};

#include "Platform/UI/TableView.h"

#include "Platform/Runtime/Log.h"
#include "Platform/Runtime/MainQueue.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/PanGestureRecognizer.h"
#include "Platform/UI/TapGestureRecognizer.h"
#include "Platform/UI/View.h"

#include <QResizeEvent>

#include <algorithm>

#include <QLayout>

namespace {
constexpr int kDeleteButtonWidth = 74;
constexpr qreal kSwipeToReveal = 30;
// The identifier of the blank cells the table makes for rows the data source gave no cell.
const QString kBlankCellIdentifier = QStringLiteral("TableView.blank");

// A cell measured right after its texts changed may still hold the sizes its layouts cached for
// the old texts, so they are dropped first.
qreal fittingHeight(TableViewCell* cell, int width) {
  cell->forgetContentSizes();
  const qreal height = cell->hasHeightForWidth() ? cell->heightForWidth(width) : cell->sizeHint().height();
  return qMax<qreal>(0, height);
}
}  // namespace

qreal TableViewDelegate::tableViewHeightForRowAtIndexPath(TableView* tableView, const IndexPath&) {
  return tableView->rowHeight();
}

// A leftward swipe on a row that may be edited.
class SwipeToDeleteRecognizer : public PanGestureRecognizer {
 public:
  explicit SwipeToDeleteRecognizer(TableView* table) : PanGestureRecognizer(table), table_(table) {}

 protected:
  bool canBegin() override {
    const QPointF moved = movement();
    if (qAbs(moved.x()) <= qAbs(moved.y())) return false;
    if (table_->editingRow_) return true;  // a swipe either way closes an open delete button
    if (moved.x() >= 0) return false;
    const IndexPath row = table_->indexPathForRowAtPoint(table_->contentView()->mapFrom(table_, locationInView(table_).toPoint()));
    auto* source = table_->dataSource();
    return row.isValid() && source && source->tableViewCanEditRowAtIndexPath(table_, row);
  }

 private:
  TableView* table_;
};

TableView::TableView(QWidget* parent, TableViewStyle style) : ScrollView(parent), style_(style) {
  setAlwaysBounceVertical(true);
  View::setBackgroundColor(this, Qt::white);
  tap_ = new TapGestureRecognizer(this);
  tap_->setCancelsTouchesInView(false);
  tap_->addTarget([this](GestureRecognizer*) { tapped(); });
  tap_->attachTo(this);
  swipe_ = new SwipeToDeleteRecognizer(this);
  swipe_->addTarget([this](GestureRecognizer*) { swiped(); });
  swipe_->attachTo(this);
  deleteButton_ = new Button(contentView());
  View::setBackgroundColor(deleteButton_, QColor(0xFF, 0x3B, 0x30));
  deleteButton_->hide();
  deleteButton_->addTarget(ControlEventTouchUpInside, [this](Control*) {
    if (!editingRow_) return;
    const IndexPath row = *editingRow_;
    hideDeleteButton();
    if (auto* source = dataSource()) source->tableViewCommitEditingStyle(this, TableViewCellEditingStyleDelete, row);
  }, this);
}

TableView::~TableView() { clearSectionViews(); }

void TableView::setDelegate(TableViewDelegate* delegate) {
  tableDelegate_.set(delegate);
  ScrollView::setDelegate(delegate);
}

void TableView::setTableHeaderView(QWidget* view) { replaceAccessoryView(tableHeader_, view); }

void TableView::setTableFooterView(QWidget* view) { replaceAccessoryView(tableFooter_, view); }

void TableView::replaceAccessoryView(QPointer<QWidget>& slot, QWidget* view) {
  if (slot && slot != view) slot->deleteLater();
  slot = view;
  if (view) {
    view->setParent(contentView());
    view->show();
  }
  rebuildLayout();
}

// ---- cells ----

void TableView::registerClass(const QString& identifier, std::function<TableViewCell*()> factory) {
  pool_.registerClass(identifier, std::move(factory));
}

// A cell handed out for a row is as wide as the row already: the texts its data source gives it are
// laid out once, at the width they show at, not first at the width a new cell starts with.
TableViewCell* TableView::atRowWidth(TableViewCell* cell) const {
  if (cell && cell->width() != width()) cell->resize(width(), cell->height());
  return cell;
}

TableViewCell* TableView::dequeueReusableCellWithIdentifier(const QString& identifier) {
  if (TableViewCell* cell = pool_.dequeue(identifier)) return atRowWidth(cell);
  return pool_.isRegistered(identifier) ? atRowWidth(pool_.make(identifier)) : nullptr;
}

TableViewCell* TableView::dequeueReusableCellWithIdentifier(const QString& identifier, const IndexPath&) {
  return atRowWidth(pool_.dequeueOrMake(identifier));
}

TableViewCell* TableView::sizingCellWithIdentifier(const QString& identifier) {
  QPointer<TableViewCell>& cell = sizingCells_[identifier];
  if (!cell) {
    cell = pool_.make(identifier);
    if (!cell) return nullptr;
    cell->setParent(contentView());
    cell->hide();
  }
  return atRowWidth(cell);
}

void TableView::prepareReusableCells(const QString& identifier, int count) {
  if (!pool_.isRegistered(identifier)) return;
  QPointer<TableView> self(this);
  MainQueue::async([self, identifier, count] {
    if (!self) return;
    if (!self->sizingCells_.value(identifier)) {
      if (TableViewCell* sizing = self->sizingCellWithIdentifier(identifier)) sizing->ensurePolished();
    } else {
      int held = self->pool_.pooledCount(identifier);
      for (const auto& [path, cell] : self->visible_) held += cell->reuseIdentifier() == identifier ? 1 : 0;
      if (held >= count) return;
      TableViewCell* cell = self->atRowWidth(self->pool_.make(identifier));
      if (!cell) return;
      cell->setParent(self->contentView());
      cell->ensurePolished();
      self->pool_.enqueue(cell);
    }
    self->prepareReusableCells(identifier, count);
  });
}

void TableView::enqueue(TableViewCell* cell) {
  cell->move(0, cell->y());
  cell->setParent(contentView());
  pool_.enqueue(cell);
}

TableViewCell* TableView::makeCell(const IndexPath& indexPath) {
  TableViewCell* cell = nullptr;
  if (auto* source = dataSource()) cell = source->tableViewCellForRowAtIndexPath(this, indexPath);
  if (!cell) {
    Log::line(QStringLiteral("The data source gave no cell for row %1 of section %2").arg(indexPath.row).arg(indexPath.section));
    cell = pool_.dequeue(kBlankCellIdentifier);
    if (!cell) cell = new TableViewCell(kBlankCellIdentifier);
  }
  return cell;
}

TableViewCell* TableView::cellForRowAtIndexPath(const IndexPath& indexPath) const {
  const auto found = visible_.find(indexPath);
  return found == visible_.end() ? nullptr : found->second;
}

QList<TableViewCell*> TableView::visibleCells() const {
  QList<TableViewCell*> cells;
  for (const auto& [path, cell] : visible_) cells.append(cell);
  return cells;
}

QList<IndexPath> TableView::indexPathsForVisibleRows() const {
  QList<IndexPath> paths;
  for (const auto& [path, cell] : visible_) paths.append(path);
  return paths;
}

// ---- geometry ----

int TableView::numberOfRowsInSection(int section) const {
  return section >= 0 && section < int(sections_.size()) ? int(sections_[section].rowHeights.size()) : 0;
}

bool TableView::isValid(const IndexPath& indexPath) const {
  return indexPath.section >= 0 && indexPath.section < int(sections_.size()) && indexPath.row >= 0 &&
         indexPath.row < numberOfRowsInSection(indexPath.section);
}

QRectF TableView::rectForRowAtIndexPath(const IndexPath& indexPath) const {
  if (!isValid(indexPath)) return {};
  const Section& section = sections_[indexPath.section];
  return QRectF(0, section.rowTops[indexPath.row], width(), section.rowHeights[indexPath.row]);
}

IndexPath TableView::indexPathForRowAtPoint(const QPointF& point) const {
  for (int s = 0; s < int(sections_.size()); ++s) {
    const Section& section = sections_[s];
    if (section.rowTops.empty()) continue;
    const auto after = std::upper_bound(section.rowTops.begin(), section.rowTops.end(), point.y());
    if (after == section.rowTops.begin()) continue;
    const int row = int(after - section.rowTops.begin()) - 1;
    if (point.y() < section.rowTops[row] + section.rowHeights[row]) return {s, row};
  }
  return {-1, -1};
}

qreal TableView::heightForRow(const IndexPath& indexPath, bool* estimated) {
  qreal height = rowHeight_;
  if (auto* d = delegate()) height = d->tableViewHeightForRowAtIndexPath(this, indexPath);
  if (height >= 0) return height;
  if (const auto cached = measured_.constFind(indexPath); cached != measured_.constEnd()) return *cached;
  if (estimated && estimatedRowHeight_ > 0) {
    *estimated = true;
    return estimatedRowHeight_;
  }
  const qreal measured = measureRow(indexPath);
  measured_.insert(indexPath, measured);
  return measured;
}

// With the data source's sizing cell when it has one; else with the row's own cell, which costs
// what showing the row costs (pictures, requests) and is put back unless it is on screen.
qreal TableView::measureRow(const IndexPath& indexPath) {
  TableViewDataSource* source = dataSource();
  TableViewCell* sizing = nullptr;
  if (source) {
    const ImageView::SizingPass noPictureLoads;
    sizing = source->tableViewSizingCellForRowAtIndexPath(this, indexPath);
  }
  if (sizing) {
    if (!sizing->parentWidget()) {
      sizing->setParent(contentView());
      sizing->hide();
    }
    return fittingHeight(sizing, width());
  }
  TableViewCell* cell = makeCell(indexPath);
  if (cell->parentWidget() != contentView()) cell->setParent(contentView());
  const qreal height = fittingHeight(cell, width());
  if (!isShowing(cell)) enqueue(cell);
  return height;
}

bool TableView::isShowing(const TableViewCell* cell) const {
  for (const auto& [path, shown] : visible_)
    if (shown == cell) return true;
  return false;
}

void TableView::clearSectionViews() {
  for (Section& section : sections_) {
    delete section.headerView.data();
    delete section.footerView.data();
  }
}

// The sections' header and footer views come from the delegate once, at the first layout after a
// reload; later layouts (a new width, a batch of row changes) keep them.
void TableView::rebuildLayout(bool lastHeightsAsEstimates) {
  if (dataSource()) hasLoaded_ = true;
  ++rowsGeneration_;
  std::vector<Section> old = std::move(sections_);
  sections_.clear();
  const auto kept = [&old](int s, QPointer<QWidget> Section::*view) -> QWidget* {
    if (s >= int(old.size())) return nullptr;
    QWidget* found = (old[s].*view).data();
    (old[s].*view).clear();
    return found;
  };
  if (tableHeader_) tableHeader_->setGeometry(0, 0, width(), tableHeader_->height());
  TableViewDataSource* source = dataSource();
  TableViewDelegate* d = delegate();
  const int sectionCount = source ? qMax(0, source->numberOfSectionsInTableView(this)) : 0;
  sections_.resize(sectionCount);
  for (int s = 0; s < sectionCount; ++s) {
    Section& section = sections_[s];
    section.headerHeight = d ? d->tableViewHeightForHeaderInSection(this, s) : 0;
    QWidget* header = kept(s, &Section::headerView);
    if (d && section.headerHeight > 0 && !header) header = d->tableViewViewForHeaderInSection(this, s);
    if (section.headerHeight > 0) section.headerView = header;
    else delete header;
    const int rows = qMax(0, source->tableViewNumberOfRowsInSection(this, s));
    section.rowTops.resize(size_t(rows));
    section.rowHeights.reserve(size_t(rows));
    section.rowEstimated.reserve(size_t(rows));
    const std::vector<qreal>* last = lastHeightsAsEstimates && s < int(old.size()) ? &old[size_t(s)].rowHeights : nullptr;
    for (int r = 0; r < rows; ++r) {
      bool estimated = false;
      qreal height = heightForRow({s, r}, &estimated);
      if (estimated && last && size_t(r) < last->size()) height = (*last)[size_t(r)];
      section.rowHeights.push_back(height);
      section.rowEstimated.push_back(estimated);
    }
    section.footerHeight = d ? d->tableViewHeightForFooterInSection(this, s) : 0;
    QWidget* footer = kept(s, &Section::footerView);
    if (d && section.footerHeight > 0 && !footer) footer = d->tableViewViewForFooterInSection(this, s);
    if (section.footerHeight > 0) section.footerView = footer;
    else delete footer;
    for (QWidget* view : {section.headerView.data(), section.footerView.data()}) {
      if (!view) continue;
      view->setParent(contentView());
      view->show();
    }
  }
  // Sections that are gone take their views with them.
  for (Section& section : old) {
    delete section.headerView.data();
    delete section.footerView.data();
  }
  restack();
  layoutVisibleRows();
}

// Places the sections, their rows and the table's footer one below the other from the heights they
// have, and sizes the content to hold them.
void TableView::restack() {
  qreal y = tableHeader_ ? tableHeader_->height() : 0;
  for (Section& section : sections_) {
    section.headerTop = y;
    y += section.headerHeight;
    for (size_t r = 0; r < section.rowHeights.size(); ++r) {
      section.rowTops[r] = y;
      y += section.rowHeights[r];
    }
    section.footerTop = y;
    y += section.footerHeight;
    for (auto [view, top, height] : {std::tuple{section.headerView.data(), section.headerTop, section.headerHeight},
                                     std::tuple{section.footerView.data(), section.footerTop, section.footerHeight}})
      if (view) view->setGeometry(0, qRound(top), width(), qRound(height));
  }
  if (tableFooter_) {
    tableFooter_->setGeometry(0, qRound(y), width(), tableFooter_->height());
    y += tableFooter_->height();
  }
  setContentSize(QSizeF(width(), y));
}

// Measures an estimated row and returns how much its height changed.
qreal TableView::measureEstimatedRow(int section, int row) {
  Section& rows = sections_[size_t(section)];
  if (!rows.rowEstimated[size_t(row)]) return 0;
  rows.rowEstimated[size_t(row)] = false;
  const qreal height = heightForRow({section, row});
  const qreal change = height - rows.rowHeights[size_t(row)];
  rows.rowHeights[size_t(row)] = height;
  return change;
}

// The rows below the measured ones move, and the offset moves with the rows above the visible area
// so that what is on screen does not jump.
void TableView::settleMeasuredRows(qreal above) {
  restack();
  shiftContentOffset(QPointF(0, above));
}

// Estimated rows within a screen of the visible area are measured, top to bottom. Rows keep their
// places until the end, so a row's place during the walk is its old one plus `moved`, what the rows
// measured before it grew; the reach follows the offset, which moves with the rows above the screen.
// The rows are restacked when any height changed: after a reload each row starts from the height of
// whatever row stood at its index before, and a row that shrank and one that grew as much leave
// `moved` at zero while every row between and below them stands in the wrong place.
void TableView::measureRowsNearScreen() {
  if (estimatedRowHeight_ <= 0) return;
  const qreal visibleTop = contentOffset().y() + contentInset().top();
  qreal moved = 0, above = 0;
  bool changed = false;
  for (int s = 0; s < int(sections_.size()); ++s) {
    const Section& section = sections_[size_t(s)];
    const auto after = std::upper_bound(section.rowTops.begin(), section.rowTops.end(), contentOffset().y() - height() - moved);
    for (int r = after == section.rowTops.begin() ? 0 : int(after - section.rowTops.begin()) - 1; r < int(section.rowTops.size()); ++r) {
      const qreal top = section.rowTops[size_t(r)] + moved;
      if (top >= contentOffset().y() + above + 2 * height()) break;
      if (top + section.rowHeights[size_t(r)] <= contentOffset().y() + above - height()) continue;
      const qreal change = measureEstimatedRow(s, r);
      if (top < visibleTop + above) above += change;
      moved += change;
      changed = changed || change != 0;
    }
  }
  if (changed) settleMeasuredRows(above);
}

// Every row above the given one and the row itself, so that the row's place is its true one;
// restacked on any change, as above.
void TableView::measureRowsUpTo(const IndexPath& indexPath) {
  if (estimatedRowHeight_ <= 0) return;
  const qreal visibleTop = contentOffset().y() + contentInset().top();
  qreal moved = 0, above = 0;
  bool changed = false;
  for (int s = 0; s <= indexPath.section; ++s) {
    const int last = s < indexPath.section ? numberOfRowsInSection(s) - 1 : indexPath.row;
    for (int r = 0; r <= last; ++r) {
      const qreal change = measureEstimatedRow(s, r);
      if (sections_[size_t(s)].rowTops[size_t(r)] + moved < visibleTop + above) above += change;
      moved += change;
      changed = changed || change != 0;
    }
  }
  if (changed) settleMeasuredRows(above);
}

void TableView::reloadData() {
  hideDeleteButton();
  pending_.clear();
  for (const auto& [path, cell] : visible_) enqueue(cell);
  visible_.clear();
  measured_.clear();
  clearSectionViews();
  rebuildLayout(true);
  if (selected_ && !isValid(*selected_)) selected_.reset();
}

void TableView::offsetChanged() { layoutVisibleRows(); }

void TableView::resizeEvent(QResizeEvent* event) {
  const bool widthChanged = event->oldSize().width() != width();
  ScrollView::resizeEvent(event);
  if (widthChanged && !sections_.empty()) {
    measured_.clear();
    rebuildLayout(true);
  }
}

// Filling a cell may run code that changes the rows at once (a list answered without a wait, a
// reload from a delegate): the rows a pass began with are then gone. That pass stops where it is
// and another places the new rows; a few passes at most, should a delegate reload every time.
void TableView::layoutVisibleRows() {
  if (layingOut_) {
    relayoutWanted_ = true;
    return;
  }
  for (int pass = 0; pass < kMaxLayoutPasses; ++pass) {
    relayoutWanted_ = false;
    layingOut_ = true;
    placeVisibleRows();
    layingOut_ = false;
    if (!relayoutWanted_) return;
  }
}

void TableView::placeVisibleRows() {
  const quint64 rows = rowsGeneration_;
  measureRowsNearScreen();
  if (rows != rowsGeneration_) return;
  const qreal top = contentOffset().y();
  const qreal bottom = top + height();
  std::map<IndexPath, TableViewCell*> keep;
  QList<IndexPath> wanted;
  for (int s = 0; s < int(sections_.size()); ++s) {
    const Section& section = sections_[s];
    // From the last row that starts at or above the top edge.
    const auto after = std::upper_bound(section.rowTops.begin(), section.rowTops.end(), top);
    const int first = after == section.rowTops.begin() ? 0 : int(after - section.rowTops.begin()) - 1;
    for (int r = first; r < int(section.rowTops.size()); ++r) {
      const qreal y = section.rowTops[r];
      if (y >= bottom) break;
      if (y + section.rowHeights[r] > top && section.rowHeights[r] > 0) wanted.append({s, r});
    }
  }
  for (const auto& [path, cell] : visible_) {
    if (wanted.contains(path))
      keep.emplace(path, cell);
    else
      enqueue(cell);
  }
  visible_ = std::move(keep);
  for (const IndexPath& path : std::as_const(wanted)) {
    const QRect frame = rectForRowAtIndexPath(path).toRect();
    TableViewCell* cell = cellForRowAtIndexPath(path);
    if (!cell) {
      cell = makeCell(path);
      if (rows != rowsGeneration_) {
        if (cell) enqueue(cell);
        return;
      }
      visible_.emplace(path, cell);
      if (cell->parentWidget() != contentView()) cell->setParent(contentView());
      cell->setSelected(selected_ == path);
      if (auto* d = delegate()) d->tableViewWillDisplayCell(this, cell, path);
      if (rows != rowsGeneration_) return;
    }
    const int shift = editingRow_ == path ? -kDeleteButtonWidth : 0;
    cell->setGeometry(frame.translated(shift, 0));
    cell->show();
  }
  placeSectionViews();
}

qreal TableView::stickingHeaderHeight(int section) const {
  if (style_ != TableViewStylePlain || section < 0 || section >= int(sections_.size())) return 0;
  return sections_[section].headerView ? sections_[section].headerHeight : 0;
}

qreal TableView::stickingFooterHeight(int section) const {
  if (style_ != TableViewStylePlain || section < 0 || section >= int(sections_.size())) return 0;
  return sections_[section].footerView ? sections_[section].footerHeight : 0;
}

// In the plain style a header stays at the top edge while its section passes under it, and the
// end of its section pushes it up and away; a footer stays at the bottom edge in the same way,
// until the start of its section (below its header) pulls it down and away.
void TableView::placeSectionViews() {
  const qreal top = contentOffset().y() + contentInset().top();
  const qreal bottom = contentOffset().y() + height() - contentInset().bottom();
  for (const Section& section : sections_) {
    if (QWidget* header = section.headerView.data()) {
      qreal y = section.headerTop;
      if (style_ == TableViewStylePlain) {
        const qreal lowest = qMax(section.headerTop, section.footerTop + section.footerHeight - section.headerHeight);
        y = qBound(section.headerTop, top, lowest);
      }
      header->move(0, qRound(y));
      header->raise();
    }
    if (QWidget* footer = section.footerView.data()) {
      qreal y = section.footerTop;
      if (style_ == TableViewStylePlain) {
        const qreal highest = qMin(section.footerTop, section.headerTop + section.headerHeight);
        y = qBound(highest, bottom - section.footerHeight, section.footerTop);
      }
      footer->move(0, qRound(y));
      footer->raise();
    }
  }
  if (editingRow_) deleteButton_->raise();
}

// ---- changes ----

void TableView::beginUpdates() { ++updateDepth_; }

void TableView::endUpdates() {
  if (updateDepth_ == 0 || --updateDepth_ > 0) return;
  // A batch that changes no row asks the row heights again (a row that grows with its text), keeping
  // every cell and every measured height.
  if (pending_.empty()) {
    if (hasLoaded_) rebuildLayout();
    return;
  }
  applyUpdates();
}

void TableView::recordUpdates(const QList<IndexPath>& indexPaths, std::set<int> SectionUpdate::*kind) {
  beginUpdates();
  for (const IndexPath& path : indexPaths) (pending_[path.section].*kind).insert(path.row);
  endUpdates();
}

void TableView::insertRowsAtIndexPaths(const QList<IndexPath>& indexPaths) {
  recordUpdates(indexPaths, &SectionUpdate::inserted);
}

void TableView::deleteRowsAtIndexPaths(const QList<IndexPath>& indexPaths) {
  recordUpdates(indexPaths, &SectionUpdate::deleted);
}

void TableView::reloadRowsAtIndexPaths(const QList<IndexPath>& indexPaths) {
  recordUpdates(indexPaths, &SectionUpdate::reloaded);
}

bool TableView::updatesAddUp(const std::map<int, SectionUpdate>& updates) {
  TableViewDataSource* source = dataSource();
  const int sectionCount = source ? source->numberOfSectionsInTableView(this) : 0;
  if (sectionCount != int(sections_.size())) {
    Log::line(QStringLiteral("Invalid update: %1 sections, %2 expected; reloading the table").arg(sectionCount).arg(sections_.size()));
    return false;
  }
  for (const auto& [s, update] : updates) {
    if (s < 0 || s >= sectionCount) {
      Log::line(QStringLiteral("Invalid update: there is no section %1; reloading the table").arg(s));
      return false;
    }
  }
  for (int s = 0; s < sectionCount; ++s) {
    const auto found = updates.find(s);
    const int before = numberOfRowsInSection(s);
    int expected = before;
    if (found != updates.end()) {
      const SectionUpdate& update = found->second;
      expected += int(update.inserted.size()) - int(update.deleted.size());
      const auto outside = [](const std::set<int>& rows, int count) {
        return !rows.empty() && (*rows.begin() < 0 || *rows.rbegin() >= count);
      };
      if (outside(update.deleted, before) || outside(update.reloaded, before) || outside(update.inserted, qMax(0, expected))) {
        Log::line(QStringLiteral("Invalid update: a row outside section %1; reloading the table").arg(s));
        return false;
      }
    }
    const int actual = source->tableViewNumberOfRowsInSection(this, s);
    if (expected == actual) continue;
    Log::line(QStringLiteral("Invalid update: section %1 has %2 rows, %3 expected after the update; reloading the table")
                  .arg(s).arg(actual).arg(expected));
    return false;
  }
  return true;
}

// Moves what the table keeps per row (cells on screen, measured heights, the selection) to the
// rows' places after the batch; deleted and reloaded rows lose theirs and are asked for again.
void TableView::applyUpdates() {
  if (pending_.empty()) return;
  const std::map<int, SectionUpdate> updates = std::move(pending_);
  pending_.clear();
  hideDeleteButton();
  if (!hasLoaded_) {  // nothing shown yet: there is nothing to move, and nothing to complain about
    reloadData();
    return;
  }
  if (!updatesAddUp(updates)) {
    reloadData();
    return;
  }
  // Per changed section, each old row's new row, or -1 for a deleted one.
  std::map<int, std::vector<int>> moves;
  for (const auto& [s, update] : updates) {
    const int before = numberOfRowsInSection(s);
    const int after = before - int(update.deleted.size()) + int(update.inserted.size());
    std::vector<int> newRowOf(size_t(before), -1);
    int old = 0;
    for (int row = 0; row < after; ++row) {
      if (update.inserted.count(row)) continue;
      while (old < before && update.deleted.count(old)) ++old;
      if (old < before) newRowOf[size_t(old++)] = row;
    }
    moves.emplace(s, std::move(newRowOf));
  }
  // The row's place after the batch, or nothing for a deleted row; `fresh` marks reloaded rows.
  const auto moved = [&](const IndexPath& path, bool* fresh) -> std::optional<IndexPath> {
    *fresh = false;
    const auto found = moves.find(path.section);
    if (found == moves.end()) return path;
    if (path.row < 0 || path.row >= int(found->second.size())) return std::nullopt;
    const int row = found->second[size_t(path.row)];
    if (row < 0) return std::nullopt;
    *fresh = updates.at(path.section).reloaded.count(path.row) > 0;
    return IndexPath{path.section, row};
  };

  bool fresh = false;
  QHash<IndexPath, qreal> measured;
  for (auto it = measured_.constBegin(); it != measured_.constEnd(); ++it)
    if (const auto to = moved(it.key(), &fresh); to && !fresh) measured.insert(*to, it.value());
  measured_ = std::move(measured);

  std::map<IndexPath, TableViewCell*> visible;
  for (const auto& [path, cell] : visible_) {
    if (const auto to = moved(path, &fresh); to && !fresh)
      visible.emplace(*to, cell);
    else
      enqueue(cell);
  }
  visible_ = std::move(visible);

  if (selected_) {
    const auto to = moved(*selected_, &fresh);
    if (to) selected_ = *to;
    else selected_.reset();
  }
  rebuildLayout();
}

// ---- selection and scrolling ----

void TableView::selectRowAtIndexPath(const IndexPath& indexPath, bool animated, TableViewScrollPosition position) {
  if (!isValid(indexPath)) return;
  if (selected_ && *selected_ != indexPath)
    if (TableViewCell* old = cellForRowAtIndexPath(*selected_)) old->setSelected(false, animated);
  selected_ = indexPath;
  if (TableViewCell* cell = cellForRowAtIndexPath(indexPath)) cell->setSelected(true, animated);
  if (position != TableViewScrollPositionNone) scrollToRowAtIndexPath(indexPath, position, animated);
}

void TableView::deselectRowAtIndexPath(const IndexPath& indexPath, bool animated) {
  if (selected_ != indexPath) return;
  selected_.reset();
  if (TableViewCell* cell = cellForRowAtIndexPath(indexPath)) cell->setSelected(false, animated);
}

void TableView::scrollToRowAtIndexPath(const IndexPath& indexPath, TableViewScrollPosition position, bool animated) {
  if (!isValid(indexPath)) {
    Log::line(QStringLiteral("Cannot scroll to row %1 of section %2: no such row").arg(indexPath.row).arg(indexPath.section));
    return;
  }
  measureRowsUpTo(indexPath);
  const QRectF row = rectForRowAtIndexPath(indexPath);
  qreal y = contentOffset().y();
  switch (position) {
    case TableViewScrollPositionTop: y = row.top() - stickingHeaderHeight(indexPath.section); break;
    case TableViewScrollPositionMiddle: y = row.center().y() - height() / 2.0; break;
    case TableViewScrollPositionBottom: y = row.bottom() - height() + stickingFooterHeight(indexPath.section); break;
    case TableViewScrollPositionNone:
      if (row.top() < y) y = row.top();
      else if (row.bottom() > y + height()) y = row.bottom() - height();
      break;
  }
  y = qBound(minimumOffset().y(), y, maximumOffset().y());
  setContentOffset(QPointF(contentOffset().x(), y), animated);
}

void TableView::tapped() {
  if (tap_->state() != GestureRecognizerStateRecognized) return;
  if (editingRow_) {
    hideDeleteButton();
    return;
  }
  const IndexPath row = indexPathForRowAtPoint(contentView()->mapFrom(this, tap_->locationInView(this).toPoint()));
  if (!isValid(row)) return;
  selectRowAtIndexPath(row, false, TableViewScrollPositionNone);
  if (auto* d = delegate()) d->tableViewDidSelectRowAtIndexPath(this, row);
}

// ---- swipe to delete ----

void TableView::swiped() {
  if (swipe_->state() != GestureRecognizerStateEnded) return;
  const QPointF moved = swipe_->translationInView(this);
  if (editingRow_) {
    hideDeleteButton();
    return;
  }
  if (moved.x() > -kSwipeToReveal) return;
  const IndexPath row = indexPathForRowAtPoint(contentView()->mapFrom(this, swipe_->locationInView(this).toPoint()) -
                                               QPoint(qRound(moved.x()), qRound(moved.y())));
  if (isValid(row)) showDeleteButton(row);
}

void TableView::showDeleteButton(const IndexPath& indexPath) {
  editingRow_ = indexPath;
  const QRect frame = rectForRowAtIndexPath(indexPath).toRect();
  QString title = QStringLiteral("删除");
  if (auto* d = delegate()) title = d->tableViewTitleForDeleteConfirmationButton(this, indexPath);
  deleteButton_->setTitle(title);
  deleteButton_->setGeometry(frame.right() + 1 - kDeleteButtonWidth, frame.top(), kDeleteButtonWidth, frame.height());
  deleteButton_->show();
  deleteButton_->raise();
  if (TableViewCell* cell = cellForRowAtIndexPath(indexPath)) cell->move(-kDeleteButtonWidth, frame.top());
}

void TableView::hideDeleteButton() {
  if (!editingRow_) return;
  const IndexPath row = *editingRow_;
  editingRow_.reset();
  deleteButton_->hide();
  if (TableViewCell* cell = cellForRowAtIndexPath(row)) cell->move(0, cell->y());
}

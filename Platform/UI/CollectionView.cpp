/*
 * Lays a grid's items out as frames and gives cells to only those frames that meet the visible
 * part. reloadData() asks the data source and delegate for counts and sizes, has flowFrames() turn
 * them into frames_, sets the content size and runs layoutVisibleItems(). Frames do not depend on
 * the scroll offset, so scrolling repeats just that last step. Cells move between visible_, keyed
 * by index path, and the reuse pool. The lookups by path and by point read frames_ and visible_,
 * so they answer for the last reload rather than the data source's present state.
 */
#include "Platform/UI/CollectionView.h"

#include "Platform/Runtime/Log.h"
#include "Platform/UI/TapGestureRecognizer.h"

#include <QResizeEvent>

// A delegate that overrides none of these three gets the same values flowFrames() uses when there
// is no delegate.
QMarginsF CollectionViewDelegate::collectionViewInsetForSectionAtIndex(CollectionView* collectionView, int) {
  return collectionView->layout().sectionInset;
}

qreal CollectionViewDelegate::collectionViewMinimumLineSpacingForSectionAtIndex(CollectionView* collectionView, int) {
  return collectionView->layout().minimumLineSpacing;
}

qreal CollectionViewDelegate::collectionViewMinimumInteritemSpacingForSectionAtIndex(CollectionView* collectionView,
                                                                                      int) {
  return collectionView->layout().minimumInteritemSpacing;
}

CollectionView::CollectionView(QWidget* parent) : ScrollView(parent) {
  tap_ = new TapGestureRecognizer(this);
  tap_->setCancelsTouchesInView(false);
  tap_->addTarget([this](GestureRecognizer*) {
    // The tap arrives in the view's coordinates while frames_ holds content coordinates, so it is
    // mapped into contentView() first; otherwise a scrolled grid would select the wrong item.
    const IndexPath item = indexPathForItemAtPoint(contentView()->mapFrom(this, tap_->locationInView(this).toPoint()));
    if (!item.isValid()) return;
    if (auto* d = collectionDelegate_.get()) d->collectionViewDidSelectItemAtIndexPath(this, item);
  });
  tap_->attachTo(this);
}

void CollectionView::setDelegate(CollectionViewDelegate* delegate) {
  // The grid keeps its own reference for the item questions, and the base class needs the same
  // object for scrolling, so both are set together.
  collectionDelegate_.set(delegate);
  ScrollView::setDelegate(delegate);
}

void CollectionView::registerClass(const QString& identifier, std::function<CollectionViewCell*()> factory) {
  pool_.registerClass(identifier, std::move(factory));
}

CollectionViewCell* CollectionView::dequeueReusableCellWithReuseIdentifier(const QString& identifier, const IndexPath&) {
  return pool_.dequeueOrMake(identifier);
}

int CollectionView::numberOfItemsInSection(int section) const {
  return section >= 0 && section < int(frames_.size()) ? int(frames_[section].size()) : 0;
}

QRectF CollectionView::frameForItemAtIndexPath(const IndexPath& indexPath) const {
  // A bad section needs no check of its own: it counts 0 items, so every row in it is out of
  // range.
  if (indexPath.row < 0 || indexPath.row >= numberOfItemsInSection(indexPath.section)) return {};
  return frames_[indexPath.section][indexPath.row];
}

CollectionViewCell* CollectionView::cellForItemAtIndexPath(const IndexPath& indexPath) const {
  const auto found = visible_.find(indexPath);
  return found == visible_.end() ? nullptr : found->second;
}

QList<CollectionViewCell*> CollectionView::visibleCells() const {
  QList<CollectionViewCell*> cells;
  for (const auto& [path, cell] : visible_) cells.append(cell);
  return cells;
}

IndexPath CollectionView::indexPathForItemAtPoint(const QPointF& point) const {
  // Frames include their edges, so a point on an edge shared by two items belongs to the earlier
  // one.
  for (int s = 0; s < int(frames_.size()); ++s)
    for (int i = 0; i < int(frames_[s].size()); ++i)
      if (frames_[s][i].contains(point)) return {s, i};
  return {-1, -1};
}

// Lays items out along lines (rows of a vertical grid, columns of a horizontal one) of the given
// length in "along" and "across" coordinates, then turns them into frames for the scroll direction.
// Answers how far the content reaches across the lines.
qreal CollectionView::flowFrames(qreal lineLength, std::vector<std::vector<QRectF>>* framesOut) {
  CollectionViewDataSource* source = dataSource_.get();
  CollectionViewDelegate* d = collectionDelegate_.get();
  const bool horizontal = isHorizontal();
  const auto along = [horizontal](const QSizeF& size) { return horizontal ? size.height() : size.width(); };
  const auto across = [horizontal](const QSizeF& size) { return horizontal ? size.width() : size.height(); };
  const int sections = source ? qMax(0, source->numberOfSectionsInCollectionView(this)) : 0;
  qreal lineTop = 0;  // where the next section starts, across the lines
  for (int s = 0; s < sections; ++s) {
    const QMarginsF inset = d ? d->collectionViewInsetForSectionAtIndex(this, s) : layout_.sectionInset;
    const qreal lineSpacing = d ? d->collectionViewMinimumLineSpacingForSectionAtIndex(this, s) : layout_.minimumLineSpacing;
    const qreal itemSpacing =
        d ? d->collectionViewMinimumInteritemSpacingForSectionAtIndex(this, s) : layout_.minimumInteritemSpacing;
    const qreal lineStart = horizontal ? inset.top() : inset.left();
    const qreal lineEnd = lineLength - (horizontal ? inset.bottom() : inset.right());
    lineTop += horizontal ? inset.left() : inset.top();
    std::vector<QRectF> frames;
    qreal position = lineStart;
    qreal lineThickness = 0;
    // The source cannot be null here, as without one there are 0 sections and the loop never runs.
    const int items = qMax(0, source->collectionViewNumberOfItemsInSection(this, s));
    for (int i = 0; i < items; ++i) {
      QSizeF size = layout_.itemSize;
      if (d) {
        const QSizeF wanted = d->collectionViewSizeForItemAtIndexPath(this, {s, i});
        if (wanted.width() >= 0) size = wanted;
      }
      if (position > lineStart && position + along(size) > lineEnd + 0.5) {  // the line is full
        position = lineStart;
        lineTop += lineThickness + lineSpacing;
        lineThickness = 0;
      }
      frames.push_back(horizontal ? QRectF(QPointF(lineTop, position), size) : QRectF(QPointF(position, lineTop), size));
      position += along(size) + itemSpacing;
      // The thickest item sets where the next line begins; thinner ones stay at the line's top or
      // left edge.
      lineThickness = qMax(lineThickness, across(size));
    }
    // No line spacing follows a section's last line, and an empty section still takes up its two
    // insets.
    lineTop += lineThickness + (horizontal ? inset.right() : inset.bottom());
    if (framesOut) framesOut->push_back(std::move(frames));
  }
  return lineTop;
}

void CollectionView::reloadData() {
  // Old cells go back to the pool before the layout pass, so that pass can hand them out again.
  for (const auto& [path, cell] : visible_) pool_.enqueue(cell);
  visible_.clear();
  // flowFrames() appends one entry per section, so leftovers would shift every section index.
  frames_.clear();
  const qreal extent = flowFrames(isHorizontal() ? height() : width(), &frames_);
  setContentSize(isHorizontal() ? QSizeF(extent, height()) : QSizeF(width(), extent));
  layoutVisibleItems();
}

// The delegate works item sizes out from the grid's width, so the grid takes the width first; one
// that is not on screen takes it without a layout pass or a repaint.
qreal CollectionView::contentHeightForWidth(qreal width) {
  if (isHorizontal()) return height();
  if (this->width() != qRound(width)) resize(qRound(width), height());
  return flowFrames(width, nullptr);
}

bool CollectionView::hasHeightForWidth() const { return !isScrollEnabled() && !isHorizontal(); }

int CollectionView::heightForWidth(int width) const {
  if (!hasHeightForWidth()) return ScrollView::heightForWidth(width);
  // Measuring may resize the grid, hence the cast. The height is rounded up so that a fraction
  // does not cut off the last line: 100.2 becomes 101.
  return qCeil(const_cast<CollectionView*>(this)->contentHeightForWidth(width));
}

void CollectionView::offsetChanged() { layoutVisibleItems(); }

// Lines are as long as the view is wide (vertical) or high (horizontal).
void CollectionView::resizeEvent(QResizeEvent* event) {
  const bool lineLengthChanged =
      isHorizontal() ? event->oldSize().height() != height() : event->oldSize().width() != width();
  ScrollView::resizeEvent(event);
  // frames_ stays empty until a reload finds a section, so a resize before that asks the data
  // source nothing.
  if (lineLengthChanged && !frames_.empty()) reloadData();
}

void CollectionView::layoutVisibleItems() {
  // The visible part, in the same content coordinates as frames_.
  const QRectF shown(contentOffset(), size());
  std::map<IndexPath, CollectionViewCell*> keep;
  // Cells out of sight are pooled before new ones are requested, so one scroll step can reuse
  // them. A path that no longer has a frame gives an empty rectangle, which intersects nothing,
  // and its cell is pooled too.
  for (const auto& [path, cell] : visible_) {
    if (frameForItemAtIndexPath(path).intersects(shown))
      keep.emplace(path, cell);
    else
      pool_.enqueue(cell);
  }
  visible_ = std::move(keep);
  CollectionViewDataSource* source = dataSource_.get();
  if (!source) return;
  for (int s = 0; s < int(frames_.size()); ++s) {
    for (int i = 0; i < int(frames_[s].size()); ++i) {
      const QRectF frame = frames_[s][i];
      // An item that already has a cell is not asked for again, so changed data shows only after
      // reloadData().
      if (!frame.intersects(shown) || visible_.count({s, i})) continue;
      CollectionViewCell* cell = source->collectionViewCellForItemAtIndexPath(this, {s, i});
      if (!cell) {
        Log::line(QStringLiteral("The data source gave no cell for item %1 of section %2").arg(i).arg(s));
        // The item stays out of visible_, so the next pass asks for it again.
        continue;
      }
      cell->setParent(contentView());
      cell->setGeometry(frame.toRect());
      // Qt hides a widget when its parent changes, so the cell has to be shown explicitly.
      cell->show();
      visible_.emplace(IndexPath{s, i}, cell);
    }
  }
}

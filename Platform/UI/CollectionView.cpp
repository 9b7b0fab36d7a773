#include "Platform/UI/CollectionView.h"

#include "Platform/Runtime/Log.h"
#include "Platform/UI/TapGestureRecognizer.h"

#include <QResizeEvent>

CollectionView::CollectionView(QWidget* parent) : ScrollView(parent) {
  tap_ = new TapGestureRecognizer(this);
  tap_->setCancelsTouchesInView(false);
  tap_->addTarget([this](GestureRecognizer*) {
    const IndexPath item = indexPathForItemAtPoint(contentView()->mapFrom(this, tap_->locationInView(this).toPoint()));
    if (!item.isValid()) return;
    if (auto* d = collectionDelegate_.get()) d->collectionViewDidSelectItemAtIndexPath(this, item);
  });
  tap_->attachTo(this);
}

void CollectionView::setDelegate(CollectionViewDelegate* delegate) {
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
  for (int s = 0; s < int(frames_.size()); ++s)
    for (int i = 0; i < int(frames_[s].size()); ++i)
      if (frames_[s][i].contains(point)) return {s, i};
  return {-1, -1};
}

void CollectionView::reloadData() {
  for (const auto& [path, cell] : visible_) pool_.enqueue(cell);
  visible_.clear();
  frames_.clear();
  CollectionViewDataSource* source = dataSource_.get();
  const int sections = source ? qMax(0, source->numberOfSectionsInCollectionView(this)) : 0;
  qreal y = 0;
  for (int s = 0; s < sections; ++s) {
    std::vector<QRectF> frames;
    const QMarginsF inset = layout_.sectionInset;
    y += inset.top();
    const qreal right = width() - inset.right();
    qreal x = inset.left();
    qreal rowHeight = 0;
    const int items = qMax(0, source->collectionViewNumberOfItemsInSection(this, s));
    for (int i = 0; i < items; ++i) {
      QSizeF size = layout_.itemSize;
      if (auto* d = collectionDelegate_.get()) {
        const QSizeF wanted = d->collectionViewSizeForItemAtIndexPath(this, {s, i});
        if (wanted.width() >= 0) size = wanted;
      }
      if (x > inset.left() && x + size.width() > right + 0.5) {  // the row is full
        x = inset.left();
        y += rowHeight + layout_.minimumLineSpacing;
        rowHeight = 0;
      }
      frames.push_back(QRectF(QPointF(x, y), size));
      x += size.width() + layout_.minimumInteritemSpacing;
      rowHeight = qMax(rowHeight, size.height());
    }
    y += rowHeight + inset.bottom();
    frames_.push_back(std::move(frames));
  }
  setContentSize(QSizeF(width(), y));
  layoutVisibleItems();
}

void CollectionView::offsetChanged() { layoutVisibleItems(); }

void CollectionView::resizeEvent(QResizeEvent* event) {
  const bool widthChanged = event->oldSize().width() != width();
  ScrollView::resizeEvent(event);
  if (widthChanged && !frames_.empty()) reloadData();
}

void CollectionView::layoutVisibleItems() {
  const QRectF shown(contentOffset(), size());
  std::map<IndexPath, CollectionViewCell*> keep;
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
      if (!frame.intersects(shown) || visible_.count({s, i})) continue;
      CollectionViewCell* cell = source->collectionViewCellForItemAtIndexPath(this, {s, i});
      if (!cell) {
        Log::line(QStringLiteral("The data source gave no cell for item %1 of section %2").arg(i).arg(s));
        continue;
      }
      cell->setParent(contentView());
      cell->setGeometry(frame.toRect());
      cell->show();
      visible_.emplace(IndexPath{s, i}, cell);
    }
  }
}

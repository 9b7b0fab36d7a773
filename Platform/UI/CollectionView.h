#pragma once

#include "Platform/UI/CollectionViewCell.h"
#include "Platform/UI/IndexPath.h"
#include "Platform/UI/ReusePool.h"
#include "Platform/UI/ScrollView.h"

#include <QMarginsF>

#include <functional>
#include <map>
#include <vector>

class CollectionView;
class TapGestureRecognizer;

class CollectionViewDataSource {
 public:
  virtual ~CollectionViewDataSource() = default;
  virtual int numberOfSectionsInCollectionView(CollectionView* collectionView) { return 1; }
  virtual int collectionViewNumberOfItemsInSection(CollectionView* collectionView, int section) = 0;
  virtual CollectionViewCell* collectionViewCellForItemAtIndexPath(CollectionView* collectionView,
                                                                   const IndexPath& indexPath) = 0;
};

// Besides selection, the flow layout's questions per item and section; each answers the grid's
// layout() values unless overridden.
class CollectionViewDelegate : public ScrollViewDelegate {
 public:
  // A negative width keeps the layout's item size.
  virtual QSizeF collectionViewSizeForItemAtIndexPath(CollectionView* collectionView, const IndexPath& indexPath) {
    return QSizeF(-1, -1);
  }
  virtual QMarginsF collectionViewInsetForSectionAtIndex(CollectionView* collectionView, int section);
  // Between lines: rows of a vertical grid, columns of a horizontal one.
  virtual qreal collectionViewMinimumLineSpacingForSectionAtIndex(CollectionView* collectionView, int section);
  // Between the items of one line.
  virtual qreal collectionViewMinimumInteritemSpacingForSectionAtIndex(CollectionView* collectionView, int section);
  virtual void collectionViewDidSelectItemAtIndexPath(CollectionView* collectionView, const IndexPath& indexPath) {}
};

enum CollectionViewScrollDirection : int {
  CollectionViewScrollDirectionVertical = 0,
  CollectionViewScrollDirectionHorizontal = 1,
};

// How a grid places its items. Vertical: rows filled left to right, sections one below the other.
// Horizontal: columns filled top to bottom, sections side by side.
struct CollectionViewFlowLayout {
  CollectionViewScrollDirection scrollDirection = CollectionViewScrollDirectionVertical;
  QSizeF itemSize{50, 50};
  qreal minimumLineSpacing = 10;
  qreal minimumInteritemSpacing = 10;
  QMarginsF sectionInset;
};

// A grid that scrolls one way (see CollectionViewFlowLayout), with cell reuse: only the items on
// screen have cells.
class CollectionView : public ScrollView {
  Q_OBJECT
 public:
  explicit CollectionView(QWidget* parent = nullptr);

  void setDataSource(CollectionViewDataSource* dataSource) { dataSource_.set(dataSource); }
  void setDelegate(CollectionViewDelegate* delegate);
  CollectionViewFlowLayout& layout() { return layout_; }

  void registerClass(const QString& identifier, std::function<CollectionViewCell*()> factory);
  CollectionViewCell* dequeueReusableCellWithReuseIdentifier(const QString& identifier, const IndexPath& indexPath);

  void reloadData();
  int numberOfItemsInSection(int section) const;
  QRectF frameForItemAtIndexPath(const IndexPath& indexPath) const;
  CollectionViewCell* cellForItemAtIndexPath(const IndexPath& indexPath) const;
  QList<CollectionViewCell*> visibleCells() const;
  // In content coordinates; invalid (-1, -1) between items.
  IndexPath indexPathForItemAtPoint(const QPointF& point) const;

  // The content's height when the grid is `width` wide, worked out without showing anything or
  // making cells; the grid takes that width first, as delegates read item sizes from it. A
  // horizontal grid answers its height.
  qreal contentHeightForWidth(qreal width);
  // A vertical grid that does not scroll is as tall as its content in a layout, so a row that
  // holds one measures right before the grid was ever shown.
  bool hasHeightForWidth() const override;
  int heightForWidth(int width) const override;

 protected:
  void offsetChanged() override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void layoutVisibleItems();
  // Lays the items out on lines `lineLength` long; answers how far the content reaches across them.
  qreal flowFrames(qreal lineLength, std::vector<std::vector<QRectF>>* frames);
  bool isHorizontal() const { return layout_.scrollDirection == CollectionViewScrollDirectionHorizontal; }

  WeakDelegate<CollectionViewDataSource> dataSource_;
  WeakDelegate<CollectionViewDelegate> collectionDelegate_;
  CollectionViewFlowLayout layout_;
  std::vector<std::vector<QRectF>> frames_;
  std::map<IndexPath, CollectionViewCell*> visible_;
  ReusePool<CollectionViewCell> pool_;
  TapGestureRecognizer* tap_;
};

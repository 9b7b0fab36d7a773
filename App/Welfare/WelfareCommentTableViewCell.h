#pragma once

#include "Platform/UI/CollectionView.h"
#include "Platform/UI/TableViewCell.h"

#include <QRectF>

#include <functional>
#include <memory>

class ImageView;
class Label;
class Posts;
class QSpacerItem;
class QVBoxLayout;

// One discussion post under a welfare activity: the author's avatar, nickname and fan-level badge,
// the source and time, the text, and its pictures (one large picture, or the first two in a strip
// with the count on a badge from three on). A picture tap runs tapContentImageActionBlock with the
// picture's view, the post, its index and its frame in window points less the 64 of the bars.
class WelfareCommentTableViewCell : public TableViewCell, private CollectionViewDataSource, private CollectionViewDelegate {
  Q_OBJECT
 public:
  using ContentImageBlock = std::function<void(ImageView* imageView, const std::shared_ptr<Posts>& posts, int index, const QRectF& rect)>;

  static constexpr auto kIdentifier = "WelfareCommentTableViewCell";
  static constexpr qreal kSinglePictureHeight = 231;
  static constexpr qreal kStripHeight = 170;
  static constexpr qreal kStripSpacing = 5;
  static constexpr qreal kNavigationBarOffset = 64;

  explicit WelfareCommentTableViewCell(QWidget* parent = nullptr);

  const std::shared_ptr<Posts>& posts() const { return posts_; }
  // A null post changes nothing.
  void setPosts(std::shared_ptr<Posts> posts);
  bool isLast() const { return isLast_; }
  void setIsLast(bool isLast);
  bool showHonoraryTitle() const { return showHonoraryTitle_; }
  void setShowHonoraryTitle(bool show);
  void setTapContentImageActionBlock(ContentImageBlock block) { tapContentImageActionBlock_ = std::move(block); }

  ImageView* avatarImageView() const { return avatarImageView_; }
  Label* nicknameLable() const { return nicknameLable_; }
  ImageView* honoraryTitleImageView() const { return honoraryTitleImageView_; }
  Label* sourceLable() const { return sourceLable_; }
  Label* dateLable() const { return dateLable_; }
  Label* contentLable() const { return contentLable_; }
  ImageView* contentImageView() const { return contentImageView_; }
  CollectionView* collectionView() const { return collectionView_; }
  Label* pictureNum() const { return pictureNum_; }
  QWidget* pictureNumBGView() const { return pictureNumBGView_; }
  QWidget* lineView() const { return lineView_; }
  qreal contentSpaceLayout() const { return contentSpace_; }
  qreal imageViewSpaceLayout() const { return imageViewSpace_; }
  qreal imageViewHeightLayout() const { return imageViewHeight_; }
  qreal collectionSpaceLayout() const { return collectionSpace_; }
  qreal collectionHeightLayout() const { return collectionHeight_; }
  qreal collectionToBottomSpaceLayout() const { return collectionToBottomSpace_; }

  int collectionViewNumberOfItemsInSection(CollectionView* collectionView, int section) override;
  CollectionViewCell* collectionViewCellForItemAtIndexPath(CollectionView* collectionView, const IndexPath& indexPath) override;
  QSizeF collectionViewSizeForItemAtIndexPath(CollectionView* collectionView, const IndexPath& indexPath) override;
  void collectionViewDidSelectItemAtIndexPath(CollectionView* collectionView, const IndexPath& indexPath) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void applyPosts();
  void applySpaces();
  void tapContentImage();

  std::shared_ptr<Posts> posts_;
  ContentImageBlock tapContentImageActionBlock_;
  bool isLast_ = false;
  bool showHonoraryTitle_ = true;
  qreal contentSpace_ = 0;
  qreal imageViewSpace_ = 0;
  qreal imageViewHeight_ = 0;
  qreal collectionSpace_ = 0;
  qreal collectionHeight_ = 0;
  qreal collectionToBottomSpace_ = 26;
  ImageView* avatarImageView_ = nullptr;
  Label* nicknameLable_ = nullptr;
  ImageView* honoraryTitleImageView_ = nullptr;
  Label* sourceLable_ = nullptr;
  Label* dateLable_ = nullptr;
  Label* contentLable_ = nullptr;
  ImageView* contentImageView_ = nullptr;
  QWidget* strip_ = nullptr;
  CollectionView* collectionView_ = nullptr;
  Label* pictureNum_ = nullptr;
  QWidget* pictureNumBGView_ = nullptr;
  QWidget* lineView_ = nullptr;
  QVBoxLayout* column_ = nullptr;
  QSpacerItem* contentSpacer_ = nullptr;
  QSpacerItem* imageViewSpacer_ = nullptr;
  QSpacerItem* collectionSpacer_ = nullptr;
  QSpacerItem* bottomSpacer_ = nullptr;
};

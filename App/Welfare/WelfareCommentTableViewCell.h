#pragma once

#include "App/Widgets/PostTextLayout.h"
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
class WelfareCommentTableViewCell : public TableViewCell, public PostTextLayout {
  Q_OBJECT
 public:
  using ContentImageBlock = std::function<void(ImageView* imageView, const std::shared_ptr<Posts>& posts, int index, const QRectF& rect)>;

  static constexpr auto kIdentifier = "WelfareCommentTableViewCell";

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
  QWidget* lineView() const { return lineView_; }
  qreal collectionToBottomSpaceLayout() const { return collectionToBottomSpace_; }

 private:
  void applyPosts();
  void applySpaces();

  std::shared_ptr<Posts> posts_;
  ContentImageBlock tapContentImageActionBlock_;
  bool isLast_ = false;
  bool showHonoraryTitle_ = true;
  qreal collectionToBottomSpace_ = 26;
  ImageView* avatarImageView_ = nullptr;
  Label* nicknameLable_ = nullptr;
  ImageView* honoraryTitleImageView_ = nullptr;
  Label* sourceLable_ = nullptr;
  Label* dateLable_ = nullptr;
  QWidget* lineView_ = nullptr;
  QVBoxLayout* column_ = nullptr;
  QSpacerItem* bottomSpacer_ = nullptr;
};

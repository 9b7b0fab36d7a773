#pragma once

#include "App/Detail/CommentBottomEnum.h"
#include "Platform/UI/TableViewCell.h"

#include <QList>

#include <memory>

class CommentListViewModel;
class DetailViewModel;
class ImageView;
class Label;
class LayoutConstant;

// The row above a post's comments: "评论" with the thread's total, and for a post that can be
// tipped the strip of its latest tippers: up to six avatars, newest first, and from seven tippers on
// a badge with the whole count ("+9") after the sixth.
class CommentsHeadTableViewCell : public TableViewCell {
  Q_OBJECT
 public:
  static constexpr auto kIdentifier = "CommentsHeadTableViewCell";
  static constexpr int kHeight = 44;
  static constexpr int kAvatarCount = 6;
  // Where the count badge starts in the strip, after n avatars.
  static constexpr qreal kCountLeftWithoutTippers = 15;
  static qreal countLeftForTippers(qsizetype tippers);

  explicit CommentsHeadTableViewCell(QWidget* parent = nullptr);

  // 0 hides the tipper strip, 1 and 2 show it; any other value changes nothing.
  qint64 commentBottomEnum() const { return commentBottomEnum_; }
  void setCommentBottomEnum(qint64 commentBottomEnum);
  // Its post's tippers fill the strip; every set redoes it (none: an empty strip).
  const std::shared_ptr<DetailViewModel>& detailViewModel() const { return detailViewModel_; }
  void setDetailViewModel(std::shared_ptr<DetailViewModel> detailViewModel);
  // Its total is the count shown; every set shows it again (none: left as it was).
  const std::shared_ptr<CommentListViewModel>& commentListViewModel() const { return commentListViewModel_; }
  void setCommentListViewModel(std::shared_ptr<CommentListViewModel> commentListViewModel);

  Label* commentsTotal() const { return commentsTotal_; }
  QWidget* awardView() const { return awardView_; }
  // The six avatars, left to right.
  const QList<ImageView*>& awardIconImageViews() const { return awardIconImageViews_; }
  Label* awardCountLabel() const { return awardCountLabel_; }
  QWidget* leftEdgeView() const { return leftEdgeView_; }
  QWidget* rightEdgeView() const { return rightEdgeView_; }
  LayoutConstant* toLeftAwardCounLayoutConstraint() const { return toLeftAwardCounLayoutConstraint_; }

 private:
  void updateTippers();

  qint64 commentBottomEnum_ = CommentBottomEnumNoReward;
  std::shared_ptr<DetailViewModel> detailViewModel_;
  std::shared_ptr<CommentListViewModel> commentListViewModel_;
  Label* commentsTotal_ = nullptr;
  QWidget* awardView_ = nullptr;
  QList<ImageView*> awardIconImageViews_;
  Label* awardCountLabel_ = nullptr;
  QWidget* leftEdgeView_ = nullptr;
  QWidget* rightEdgeView_ = nullptr;
  LayoutConstant* toLeftAwardCounLayoutConstraint_ = nullptr;
};

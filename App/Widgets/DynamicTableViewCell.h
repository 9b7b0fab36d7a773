#pragma once

#include "App/Widgets/PostTextLayout.h"
#include "Platform/UI/TableViewCell.h"

#include <QRectF>

#include <functional>
#include <memory>

class Button;
class DynamicActionBarsView;
class DynamicDetailedlyViewModel;
class DynamicPostHeaderView;
class ImageView;
class Label;
class QSpacerItem;
class QVBoxLayout;

// The text-and-picture post of every feed (the star's, the fans', one topic's): the head, the pinned
// band (topic feeds only), the text, one picture or a strip of the first two with a count badge from
// three on, the topic line (fans' feed only) and one of two action bars. The cell measures itself:
// the spaces and heights below are what make rows differ, and a feed takes its content's height for
// the width (plus 1 point). Every assignment of a row redoes the whole look; taps go to the blocks,
// an unset block makes its tap do nothing.
class DynamicTableViewCell : public TableViewCell, public PostTextLayout {
  Q_OBJECT
 public:
  static constexpr auto kIdentifier = "DynamicTableViewCell";

  using ViewModelBlock = std::function<void(const std::shared_ptr<DynamicDetailedlyViewModel>&)>;
  // The picture's frame in window points less the bar, a view showing it, the row and its index.
  using ContentImageBlock =
      std::function<void(const QRectF&, ImageView*, const std::shared_ptr<DynamicDetailedlyViewModel>&, int)>;

  explicit DynamicTableViewCell(QWidget* parent = nullptr);
  ~DynamicTableViewCell() override;

  const std::shared_ptr<DynamicDetailedlyViewModel>& viewModel() const { return viewModel_; }
  // Redoes the whole look, also for the row already shown; nothing changes nothing.
  void setViewModel(std::shared_ptr<DynamicDetailedlyViewModel> viewModel);
  int dynamicDetailedlyType() const { return dynamicDetailedlyType_; }
  // 0 the comment-and-share bar, 1 the reward bar; any other value is kept and shows no other bar.
  void setDynamicDetailedlyType(int type);

  void setTapContentImageActionBlock(ContentImageBlock block) { tapContentImageActionBlock_ = std::move(block); }
  void setTapCommentActionBlock(ViewModelBlock block) { tapCommentActionBlock_ = std::move(block); }
  void setTapShareActionBlock(ViewModelBlock block) { tapShareActionBlock_ = std::move(block); }
  void setTapReportActionBlock(ViewModelBlock block) { tapReportActionBlock_ = std::move(block); }
  void setTapTopicActionBlock(ViewModelBlock block) { tapTopicActionBlock_ = std::move(block); }
  // Runs only when the cell's tip refusals let the tap through.
  void setTapRewardActionBlock(ViewModelBlock block) { tapRewardActionBlock_ = std::move(block); }
  void setTapAvatarImageActionBlock(ViewModelBlock block) { tapAvatarImageActionBlock_ = std::move(block); }

  // The views, by the names the feeds know them by.
  QWidget* topView() const { return topView_; }
  DynamicPostHeaderView* headerView() const { return header_; }
  ImageView* avatarImageView() const;
  Label* nicknameLable() const;
  Label* dateLable() const;
  Label* sourceLable() const;
  Button* reportButton() const;
  ImageView* honoraryTitleImageView() const;
  ImageView* postSignImageView() const;
  Button* topicButton() const { return topicButton_; }
  DynamicActionBarsView* actionBars() const { return bars_; }
  QWidget* commentAndShareView() const;
  QWidget* rewardView() const;
  Button* commentButton() const;
  Button* shareButton() const;
  Button* rewardCommentButton() const;
  Button* rewardShareButton() const;
  Button* rewardButton() const;

  // The spaces and heights the row applied, in points (the text's and the pictures' with PostTextLayout).
  qreal toTopSpaceLayout() const { return toTopSpace_; }
  qreal topicButtonHeightLayout() const { return topicButtonHeight_; }
  qreal topicButtonToBottomSpaceLayout() const { return topicButtonToBottomSpace_; }
  qreal collectionToBottomSpaceLayout() const { return collectionToBottomSpace_; }
  qreal commentButtonWidthLayoutConstraint() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void applyViewModel();
  void applySpaces();
  void fire(const ViewModelBlock& block) const;

  std::shared_ptr<DynamicDetailedlyViewModel> viewModel_;
  int dynamicDetailedlyType_ = 0;
  ContentImageBlock tapContentImageActionBlock_;
  ViewModelBlock tapCommentActionBlock_;
  ViewModelBlock tapShareActionBlock_;
  ViewModelBlock tapReportActionBlock_;
  ViewModelBlock tapTopicActionBlock_;
  ViewModelBlock tapRewardActionBlock_;
  ViewModelBlock tapAvatarImageActionBlock_;

  QVBoxLayout* column_ = nullptr;
  QWidget* topView_ = nullptr;
  DynamicPostHeaderView* header_ = nullptr;
  Button* topicButton_ = nullptr;
  DynamicActionBarsView* bars_ = nullptr;

  QSpacerItem* toTopSpacer_ = nullptr;
  QSpacerItem* topicSpacer_ = nullptr;
  QSpacerItem* topicToBottomSpacer_ = nullptr;

  qreal toTopSpace_ = 10;
  qreal topicButtonHeight_ = 0;
  qreal topicButtonToBottomSpace_ = 0;
  qreal collectionToBottomSpace_ = 50;
};

#pragma once

#include "Platform/UI/TableViewCell.h"

#include <QList>

#include <functional>
#include <memory>

class Button;
class DynamicActionBarsView;
class DynamicDetailedlyViewModel;
class DynamicPostHeaderView;
class HistogramsView;
class ImageView;
class Label;
class PlayerController;
class QSpacerItem;
class QVBoxLayout;
class ScrollView;

// The voice post of every feed: the head and the action bars of the text cell, then the clip as a
// strip of level bars under a progress pointer, the play button and the elapsed and total time. The
// cell follows the voice player for its own post only (the player's owner is the post id): its play
// image follows every state, and the pointer runs right at 50 points a second until it reaches the
// middle of the strip, where it stays while the bars scroll under it. Starting and pausing is the
// host's; the cell reports the tap. Feeds give voice rows fixed heights (DynamicFeedRows), at least
// what the parts need: the content keeps to the top and the action bar closes the row.
class DynamicVoiceTableViewCell : public TableViewCell {
  Q_OBJECT
 public:
  static constexpr auto kIdentifier = "DynamicVoiceTableViewCell";
  // What the parts need without a topic line or pinned band.
  static constexpr int kContentHeight = 251;
  // The topic line of the fans' feed with the space below it.
  static constexpr int kTopicRowHeight = 23;
  // A pinned post of a topic feed keeps this much room above its content for the pinned band.
  static constexpr qreal kPinnedContentOffset = 35;
  // The pointer's offset at the strip's start.
  static constexpr qreal kPointerStart = 13;
  static constexpr int kStripHeight = 115;

  using ViewModelBlock = std::function<void(const std::shared_ptr<DynamicDetailedlyViewModel>&)>;

  // Follows `player`, the app's voice player when none is given.
  explicit DynamicVoiceTableViewCell(PlayerController* player = nullptr, QWidget* parent = nullptr);
  ~DynamicVoiceTableViewCell() override;

  const std::shared_ptr<DynamicDetailedlyViewModel>& viewModel() const { return viewModel_; }
  // Redoes the whole look for the post and the player now; nothing changes nothing.
  void setViewModel(std::shared_ptr<DynamicDetailedlyViewModel> viewModel);
  int dynamicVoiceDetailedlyType() const { return dynamicVoiceDetailedlyType_; }
  // 0 the comment-and-share bar, 1 the reward bar (the cell's own choice until a host sets one); any
  // other value is kept and shows no other bar.
  void setDynamicVoiceDetailedlyType(int type);

  void setTapPlayOrPauseActionBlock(ViewModelBlock block) { tapPlayOrPauseActionBlock_ = std::move(block); }
  void setTapCommentActionBlock(ViewModelBlock block) { tapCommentActionBlock_ = std::move(block); }
  void setTapShareActionBlock(ViewModelBlock block) { tapShareActionBlock_ = std::move(block); }
  void setTapReportActionBlock(ViewModelBlock block) { tapReportActionBlock_ = std::move(block); }
  void setTapTopicActionBlock(ViewModelBlock block) { tapTopicActionBlock_ = std::move(block); }
  // Runs only when the tip refusals let the tap through.
  void setTapRewardActionBlock(ViewModelBlock block) { tapRewardActionBlock_ = std::move(block); }
  void setTapAvatarImageActionBlock(ViewModelBlock block) { tapAvatarImageActionBlock_ = std::move(block); }

  // Half the strip's width: how far the pointer runs before the bars scroll, (screen width - 125) / 2.
  static qreal pointerTravel();
  // The total time of a clip of `seconds`: "mm:ss" with at least two digits of minutes.
  static QString totalTimeText(qint64 seconds);

  // The shown post's levels.
  QList<float> histograms() const { return histograms_; }
  qreal toLeftOfPlayerProgressPointerLayoutConstraint() const { return pointerOffset_; }
  qreal toTopOfContentViewPointerLayoutConstraint() const { return contentOffset_; }
  qreal widthOfScrollContentLayoutConstraint() const { return scrollContentWidth_; }

  DynamicPostHeaderView* headerView() const { return header_; }
  QWidget* pinnedBandView() const { return pinnedBand_; }
  Button* playerButton() const { return playerButton_; }
  ScrollView* scrollView() const { return scrollView_; }
  QWidget* scrollContentView() const;
  QWidget* pointerView() const { return pointer_; }
  Label* timeLabel() const { return timeLabel_; }
  Button* topicButton() const { return topicButton_; }
  Button* reportButton() const;
  ImageView* postSignImageView() const;
  DynamicActionBarsView* actionBars() const { return bars_; }
  QWidget* commentAndShareView() const;
  QWidget* rewardView() const;
  Button* nomarlCommentButton() const;
  Button* nomarlShareButton() const;
  Button* rewardCommentButton() const;
  Button* rewardShareButton() const;
  Button* rewardButton() const;

  // Steps of following the player, also run by the player's changes.
  void analyticalDataToHistograms();
  void resetHistogram();
  void updateHistogram();
  void resetTime();
  void updateTime();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void applyViewModel();
  // The play image for a state of this post's playback; an unknown state keeps it.
  void showPlayerStatus(int status);
  int statusOfOwnPost() const;
  void placePointer();
  void fire(const ViewModelBlock& block) const;

  PlayerController& player_;
  std::shared_ptr<DynamicDetailedlyViewModel> viewModel_;
  int dynamicVoiceDetailedlyType_ = 1;
  QList<float> histograms_;
  qreal pointerOffset_ = kPointerStart;
  qreal contentOffset_ = 0;
  qreal scrollContentWidth_ = 0;
  ViewModelBlock tapPlayOrPauseActionBlock_;
  ViewModelBlock tapCommentActionBlock_;
  ViewModelBlock tapShareActionBlock_;
  ViewModelBlock tapReportActionBlock_;
  ViewModelBlock tapTopicActionBlock_;
  ViewModelBlock tapRewardActionBlock_;
  ViewModelBlock tapAvatarImageActionBlock_;

  QVBoxLayout* column_ = nullptr;
  QSpacerItem* toTopSpacer_ = nullptr;
  QWidget* pinnedBand_ = nullptr;
  DynamicPostHeaderView* header_ = nullptr;
  Button* playerButton_ = nullptr;
  QWidget* strip_ = nullptr;
  ScrollView* scrollView_ = nullptr;
  HistogramsView* histogramsView_ = nullptr;
  QWidget* pointer_ = nullptr;
  Label* timeLabel_ = nullptr;
  QWidget* topicRow_ = nullptr;
  Button* topicButton_ = nullptr;
  DynamicActionBarsView* bars_ = nullptr;
};

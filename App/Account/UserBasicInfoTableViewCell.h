#pragma once

#include "Platform/UI/TableViewCell.h"

#include <functional>
#include <memory>

class GradientLayer;
class ImageView;
class Label;
class LayoutConstant;
class LoginNetRespondBean;

// The Me tab's header for an ordinary user (138 points): avatar, nickname, level and title
// badge, coins, contribution, experience against the level's limit with a gradient bar, and the
// line that tells how far the next title is. A tap on the avatar runs avatarTapActionBlock.
class UserBasicInfoTableViewCell : public TableViewCell {
  Q_OBJECT
 public:
  static constexpr auto kIdentifier = "UserBasicInfoTableViewCell";
  // The bar's track is the screen width less these margins: 15 + 66 (avatar) + 17 + 15.
  static constexpr int kProgressTrackMargins = 113;
  static constexpr int kProgressTrackHeight = 6;
  static constexpr auto kDefaultAvatarImage = "mine_default_avator.png";
  static constexpr auto kStarBadgeImage = "honorary_icon_of_star.png";
  static constexpr auto kFillStartColor = "#6BD0FC";
  static constexpr auto kFillEndColor = "#42B8FF";

  explicit UserBasicInfoTableViewCell(QWidget* parent = nullptr);

  // The record shown. Every record given refills the cell; null changes nothing.
  std::shared_ptr<LoginNetRespondBean> loginNetRespondBean() const { return loginNetRespondBean_; }
  void setLoginNetRespondBean(std::shared_ptr<LoginNetRespondBean> record);

  std::function<void()> avatarTapActionBlock() const { return avatarTapActionBlock_; }
  void setAvatarTapActionBlock(std::function<void()> block) { avatarTapActionBlock_ = std::move(block); }

  // The bar's fill for `fraction` of the track (0 empty, 1 full; anything else is held to that).
  void updateProgress(double fraction);
  // Runs the avatar block when one is set.
  void tapAction();

  // The share of the limit the experience has reached: 0 for a limit of 0 or less, and never
  // outside 0..1, so the fill stays on its track.
  static double progressFraction(qint64 exp, qint64 expUpperLimit);
  // The bar's track width on the current device.
  static qreal progressTrackWidth();

  ImageView* avatarImageView() const { return avatarImageView_; }
  Label* nickNameLabel() const { return nickNameLabel_; }
  Label* levelLable() const { return levelLable_; }
  Label* integralLable() const { return integralLable_; }
  Label* contributeLable() const { return contributeLable_; }
  Label* experienceLable() const { return experienceLable_; }
  Label* nextLevelLable() const { return nextLevelLable_; }
  ImageView* honoraryTitleImageView() const { return honoraryTitleImageView_; }
  // The name of the picture the badge shows.
  QString honoraryTitleImageName() const { return honoraryTitleImageName_; }
  QWidget* exProgressView() const { return exProgressView_; }
  // The distance the fill's right end stands in from the track's: (1 - fraction) x track width.
  LayoutConstant* m_viewToLeftEdgeLayout() const { return m_viewToLeftEdgeLayout_; }
  GradientLayer* gradientLayer() const { return gradientLayer_; }
  // The fill's width in points as worked out (the layer's frame rounds it to whole points).
  qreal gradientLayerWidth() const { return gradientLayerWidth_; }

 private:
  void fillFromRecord(const LoginNetRespondBean& record);

  std::shared_ptr<LoginNetRespondBean> loginNetRespondBean_;
  std::function<void()> avatarTapActionBlock_;
  ImageView* avatarImageView_ = nullptr;
  Label* nickNameLabel_ = nullptr;
  Label* levelLable_ = nullptr;
  Label* integralLable_ = nullptr;
  Label* contributeLable_ = nullptr;
  Label* experienceLable_ = nullptr;
  Label* nextLevelLable_ = nullptr;
  ImageView* honoraryTitleImageView_ = nullptr;
  QString honoraryTitleImageName_;
  QWidget* progressTrack_ = nullptr;
  QWidget* exProgressView_ = nullptr;
  LayoutConstant* m_viewToLeftEdgeLayout_ = nullptr;
  GradientLayer* gradientLayer_ = nullptr;
  qreal gradientLayerWidth_ = 0;
};

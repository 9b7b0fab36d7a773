#pragma once

#include "Platform/UI/TableViewCell.h"

#include <QColor>

#include <memory>

class GiveFlower;
class ImageView;
class Label;

// One giver of the weekly flower ranking: rank, the first place's mark, avatar, nickname, fan-level
// badge and the flowers given this week. Rank 1 is gold (number and a 2-point ring round the avatar)
// with the mark; every other rank is grey without mark or ring, also in a cell that showed rank 1.
class FlowersListTableViewCell : public TableViewCell {
  Q_OBJECT
 public:
  static constexpr const char* kIdentifier = "FlowersListTableViewCell";
  static constexpr int kHeight = 83;
  static constexpr int kAvatarSize = 50;
  static constexpr qreal kFirstBorderWidth = 2;
  static QColor firstRankColor();
  static QColor otherRankColor();

  explicit FlowersListTableViewCell(QWidget* parent = nullptr);

  qint64 rank() const { return rank_; }
  // 1-based; redraws the rank's look.
  void setRank(qint64 rank);
  const std::shared_ptr<GiveFlower>& giveFlower() const { return giveFlower_; }
  // Redraws the giver; nothing leaves the giver's parts as they were.
  void setGiveFlower(std::shared_ptr<GiveFlower> giveFlower);

  Label* rankingLabel() const { return rankingLabel_; }
  ImageView* rankFirstImageView() const { return rankFirstImageView_; }
  ImageView* avatarImageView() const { return avatarImageView_; }
  Label* nicknameLabel() const { return nicknameLabel_; }
  Label* flowersLable() const { return flowersLable_; }
  ImageView* honoraryTitleImageView() const { return honoraryTitleImageView_; }

  void prepareForReuse() override;

 private:
  qint64 rank_ = 0;
  std::shared_ptr<GiveFlower> giveFlower_;
  Label* rankingLabel_;
  ImageView* rankFirstImageView_;
  ImageView* avatarImageView_;
  Label* nicknameLabel_;
  Label* flowersLable_;
  ImageView* honoraryTitleImageView_;
};

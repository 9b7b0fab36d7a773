#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class DetailViewModel;
class ImageView;
class Label;

// The author line of the post and voice content cells: a round avatar, the nickname with its
// fan-level badge (the star's own badge and blue name for the star), and the source and date below.
class DetailPublisherHeaderView : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kAvatarSize = 40;
  static constexpr auto kStarBadgeImage = "honorary_icon_of_star.png";
  static constexpr auto kStarNicknameColor = "#44B8FF";
  static constexpr auto kNicknameColor = "#343434";

  explicit DetailPublisherHeaderView(QWidget* parent = nullptr);

  // Fills the line from `model`; nothing happens without one.
  void bindDetailViewModel(const std::shared_ptr<DetailViewModel>& model);
  // Runs on every tap of the avatar.
  void setTapAvatarBlock(std::function<void()> block) { tapAvatarBlock_ = std::move(block); }

  // Whether the post's publisher is the star's account.
  static bool isStarPost(const DetailViewModel& model);
  // The source shows for news and the star's posts only (posts types 0 and 2), empty for the rest.
  static QString souceTextOf(const DetailViewModel& model);

  ImageView* avatarImageView() const { return avatarImageView_; }
  Label* nicknameLabel() const { return nicknameLabel_; }
  ImageView* honoraryTitleImageView() const { return honoraryTitleImageView_; }
  // The name of the picture the badge shows.
  QString honoraryTitleImageName() const { return honoraryTitleImageName_; }
  Label* souceLabel() const { return souceLabel_; }
  Label* dateLabel() const { return dateLabel_; }

 private:
  ImageView* avatarImageView_ = nullptr;
  Label* nicknameLabel_ = nullptr;
  ImageView* honoraryTitleImageView_ = nullptr;
  QString honoraryTitleImageName_;
  Label* souceLabel_ = nullptr;
  Label* dateLabel_ = nullptr;
  std::function<void()> tapAvatarBlock_;
};

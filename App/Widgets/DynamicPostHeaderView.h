#pragma once

#include <QColor>
#include <QWidget>

class Button;
class DynamicDetailedlyViewModel;
class ImageView;
class Label;

// The head of a feed post, shared by the text and the voice cells: the publisher's avatar, nickname
// and fan-level badge, the post time and source, the mark of a post the star answered or featured,
// and the report button. The star's own posts show a blue nickname and the star badge.
class DynamicPostHeaderView : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kHeight = 40;
  // The pinned band a topic feed lays over the top of a pinned post's cell.
  static constexpr int kPinnedBandHeight = 34;
  static const QColor kStarNicknameColor;
  static const QColor kNicknameColor;

  explicit DynamicPostHeaderView(QWidget* parent = nullptr);

  // Mark, avatar, nickname, badge, source and time of the row's post, as it is now.
  void applyViewModel(const DynamicDetailedlyViewModel& viewModel);

  // The band's view, "置顶" on a pale strip; its owner places and shows it.
  static QWidget* makePinnedBand(QWidget* parent);

  ImageView* avatarImageView() const { return avatarImageView_; }
  Label* nicknameLable() const { return nicknameLable_; }
  Label* dateLable() const { return dateLable_; }
  Label* sourceLable() const { return sourceLable_; }
  Button* reportButton() const { return reportButton_; }
  ImageView* honoraryTitleImageView() const { return honoraryTitleImageView_; }
  ImageView* postSignImageView() const { return postSignImageView_; }

 private:
  ImageView* avatarImageView_ = nullptr;
  Label* nicknameLable_ = nullptr;
  Label* dateLable_ = nullptr;
  Label* sourceLable_ = nullptr;
  Button* reportButton_ = nullptr;
  ImageView* honoraryTitleImageView_ = nullptr;
  ImageView* postSignImageView_ = nullptr;
};

#pragma once

#include "App/Widgets/PostPicturesView.h"

#include <QList>
#include <QString>

#include <memory>

class Album;
class Label;
class QHBoxLayout;
class QSpacerItem;
class QVBoxLayout;

// The text and the pictures of a post as the list cells lay them out (the feeds' text post and the
// welfare detail's discussion): a space that only a text keeps above it, the text in 15 points over
// any number of lines, then the pictures (PostPicturesView), both inset by the side margins. A cell
// derives from it beside its view class, puts the parts into its column and shows a post's text and
// pictures with showPostText.
class PostTextLayout {
 public:
  // The cells' side margins, in points.
  static constexpr int kSideMargin = 15;
  // The space above a text, in points.
  static constexpr qreal kContentSpace = 13;

  // A fixed vertical space of `height` points for a cell's column.
  static QSpacerItem* fixedSpace(qreal height);
  // `widget` in a row inset by the side margins.
  static QHBoxLayout* insetRow(QWidget* widget);

  Label* contentLable() const { return contentLable_; }
  PostPicturesView* picturesView() const { return picturesView_; }
  ImageView* contentImageView() const { return picturesView_->contentImageView(); }
  CollectionView* collectionView() const { return picturesView_->collectionView(); }
  Label* pictureNum() const { return picturesView_->pictureNum(); }
  QWidget* pictureNumBGView() const { return picturesView_->pictureNumBGView(); }

  // The spaces and heights the post applied, in points.
  qreal contentSpaceLayout() const { return contentSpace_; }
  qreal imageViewSpaceLayout() const { return picturesView_->imageViewSpace(); }
  qreal imageViewHeightLayout() const { return picturesView_->imageViewHeight(); }
  qreal collectionSpaceLayout() const { return picturesView_->collectionSpace(); }
  qreal collectionHeightLayout() const { return picturesView_->collectionHeight(); }

 protected:
  // `contentSpace`: the space above the text until a post is shown.
  explicit PostTextLayout(qreal contentSpace);
  ~PostTextLayout() = default;

  // Adds the space, the text and the pictures to the end of `column`.
  void addPostTextTo(QVBoxLayout* column);
  // Shows `text` (hidden, with no space above, when empty) and `pictures` under it; the space takes
  // effect with applyPostTextSpace.
  void showPostText(const QString& text, const QList<std::shared_ptr<Album>>& pictures);
  void applyPostTextSpace();

 private:
  qreal contentSpace_;
  Label* contentLable_ = nullptr;
  PostPicturesView* picturesView_ = nullptr;
  QSpacerItem* contentSpacer_ = nullptr;
};

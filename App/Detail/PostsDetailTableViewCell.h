#pragma once

#include "Platform/Runtime/Observable.h"
#include "Platform/UI/TableViewCell.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QUrl>

#include <functional>
#include <memory>

class Album;
class Button;
class DetailPublisherHeaderView;
class DetailViewModel;
class ImageView;
class Label;
class LayoutConstant;

// Row 0 of the detail screen for a text-and-picture post: the author line, the text, the pictures
// in one column (each as wide as the column, as high as its own shape asks, 5 points apart) and,
// for a fans' post, the topic button below. The cell downloads the pictures, works out the column's
// height from their real sizes, publishes it as albumViewHeight and tells the screen through
// heightCalculateComplete that the row must be measured again.
//
// Binding runs at once on every assignment (the screen assigns before it measures) and makes no new
// picture views or downloads for addresses it has seen. A picture whose download fails takes no
// room: the others are still placed, so the column never waits for it or keeps a blank space.
class PostsDetailTableViewCell : public TableViewCell {
  Q_OBJECT
 public:
  static constexpr auto kIdentifier = "PostsDetailTableViewCell";
  static constexpr qreal kPictureSpacing = 5;
  static constexpr qreal kColumnSideMargin = 10;
  // Room below the column for the topic button of a fans' post.
  static constexpr qreal kTopicButtonRoom = 28;

  explicit PostsDetailTableViewCell(QWidget* parent = nullptr);

  const std::shared_ptr<DetailViewModel>& viewModel() const { return viewModel_; }
  // Binds at once; null changes nothing.
  void setViewModel(std::shared_ptr<DetailViewModel> viewModel);

  void setTapAvatarImageActionBlock(std::function<void(const std::shared_ptr<DetailViewModel>&)> block) {
    tapAvatarImageActionBlock_ = std::move(block);
  }
  void setTapTopicActionBlock(std::function<void(const QString& topicID, const QString& topicName)> block) {
    tapTopicActionBlock_ = std::move(block);
  }
  // `index` is the tapped picture's entry in `albums` (the first with its address).
  using TapImageBlock =
      std::function<void(int index, const QList<std::shared_ptr<Album>>& albums, const QRectF& windowRect)>;
  void setTapImageActionBlock(TapImageBlock block) { tapImageActionBlock_ = std::move(block); }

  // The column height the row adds; 0 at start.
  double albumViewHeight() const { return albumViewHeight_; }
  // Set to true each time a new column height is known (the screen measures the row again).
  const Observable<bool>& heightCalculateComplete() const { return heightCalculateComplete_; }
  // Multi-picture downloads started and not yet ended.
  int dowloadingImageCount() const { return dowloadingImageCount_.get(); }

  // The column's width: the screen's width less both side margins.
  qreal columnWidth() const;
  // The content view's height without the column: the row is this plus albumViewHeight plus 1.
  int contentFittingHeightForWidth(int width) const;
  int heightForWidth(int width) const override;

  DetailPublisherHeaderView* headerView() const { return headerView_; }
  Label* contentLabel() const { return contentLabel_; }
  Button* topicButton() const { return topicButton_; }
  QWidget* scrollContentView() const { return scrollContentView_; }
  // The picture views, in creation order.
  QList<ImageView*> cacheImageViews() const { return cacheImageViews_; }
  // The column's height and the room below it, as the layout applies them.
  LayoutConstant* scrollContentheightLayout() const { return scrollContentheightLayout_; }
  LayoutConstant* scrollContentToBottomLayout() const { return scrollContentToBottomLayout_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void bindViewModel();
  ImageView* makePictureView(const QString& urlText);
  void singlePictureArrived(const QImage& picture);
  void multiPictureEnded(const QUrl& url, const QImage& picture);
  // Places the pictures of a multi-picture post once no download is under way.
  void imageViewUpdatelayout();
  void singleTapAction(int index);
  qreal scaledHeight(const QImage& picture) const;
  void setColumnHeight(double height);

  std::shared_ptr<DetailViewModel> viewModel_;
  std::function<void(const std::shared_ptr<DetailViewModel>&)> tapAvatarImageActionBlock_;
  std::function<void(const QString&, const QString&)> tapTopicActionBlock_;
  TapImageBlock tapImageActionBlock_;

  DetailPublisherHeaderView* headerView_ = nullptr;
  Label* contentLabel_ = nullptr;
  Button* topicButton_ = nullptr;
  QWidget* scrollContentView_ = nullptr;
  QWidget* bottomRoom_ = nullptr;
  LayoutConstant* scrollContentheightLayout_ = nullptr;
  LayoutConstant* scrollContentToBottomLayout_ = nullptr;

  double albumViewHeight_ = 0;
  Observable<bool> heightCalculateComplete_{false};
  Observable<int> dowloadingImageCount_{0};
  QList<ImageView*> cacheImageViews_;
  QHash<QString, ImageView*> distinctimageViewDic_;
  // Multi-picture posts: the addresses in creation order (parallel to the views), and what each
  // download ended with: the picture, or a null one for a failed download.
  QList<QUrl> cacheImageKeys_;
  QHash<QUrl, QImage> cacheImages_;
  // The single picture's view, pinned to the whole column.
  ImageView* singleImageView_ = nullptr;
};

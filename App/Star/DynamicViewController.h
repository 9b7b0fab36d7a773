#pragma once

#include "App/Community/FloatingPublishButton.h"
#include "App/Community/PublishPostsAnimationViewController.h"
#include "App/Widgets/FeedViewController.h"

#include <QPointer>

#include <memory>

class DynamicViewModel;

// The star's posts ("DynamicActivity"), second page of the home container: the star's own posts,
// newest first, in the shared feed cells, with pull-to-refresh, load more and the loading overlay.
// Cached posts show at once and every load refreshes; a failure over no cached posts shows the retry
// view and a 2-second toast, over cached posts nothing but the indicators stopping. A voice post
// takes the voice cell, every other post (text and pictures, with or without the Weibo mirror) the
// text cell measured for its content. Rows open the detail, avatars of the star the star's home
// page, voice topics their feed; comment, share, play and the pictures act as their cells ask. The
// floating publish button shows for the star's own account only.
class DynamicViewController : public FeedViewController {
  Q_OBJECT
 public:
  static constexpr double kToastDuration = 2.0;

  explicit DynamicViewController(QObject* parent = nullptr);
  ~DynamicViewController() override;

  // A root screen: no back arrow, no swipe back.
  bool isRootViewController() const override { return true; }

  QWidget* publishPostsView() const { return publishButton_ ? publishButton_->view() : nullptr; }
  PublishPostsAnimationViewController* publishPostsAnimationViewController() const {
    return publishButton_ ? publishButton_->animationViewController() : nullptr;
  }
  DynamicViewModel* viewModel() const { return viewModel_; }
  // The rows shown, each made when first asked for; empty before the view loads.
  DynamicDetailedlyViewModelList starList() const;
  std::shared_ptr<DynamicDetailedlyViewModel> browseImagesViewModel() const;

  DetailViewController* pushDetailViewControllerWithStarPosts(const std::shared_ptr<StarPosts>& posts,
                                                              bool showCommentView);
  DetailViewController* pushDetailViewControllerWithPosts(const std::shared_ptr<Posts>& posts, bool showCommentView);

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

 protected:
  DynamicDetailedlyViewModelList feedRows() const override { return starList(); }
  DetailViewController* openDetail(const PostActions::Item& item, bool showCommentView) override;
  void placePublishButton() override;
  void feedAnswered() override;
  void feedFailed(const ErrorBean& error, bool showsRetry) override;

 private:
  void setUpPublishButton();
  void presentComposer(const QString& identifier);

  QPointer<FloatingPublishButton> publishButton_;
  DynamicViewModel* viewModel_ = nullptr;
  bool publishPostsOnOverlay_ = false;
};

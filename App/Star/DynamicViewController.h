#pragma once

#include "App/Community/FloatingPublishButton.h"
#include "App/Community/PublishPostsAnimationViewController.h"
#include "App/Widgets/PreloadViewController.h"
#include "CoreLib/ViewModels/DynamicDetailedlyViewModelList.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/TableViewDataSource.h"
#include "Platform/UI/ViewController.h"

#include <QList>
#include <QPointer>

#include <memory>

class CachedListBinder;
class DetailViewController;
class DynamicTableViewCell;
class DynamicViewModel;
class DynamicVoiceTableViewCell;
class PlayerController;
class PostActions;

// The star's posts ("DynamicActivity"), second page of the home container: the star's own posts,
// newest first, in the shared feed cells, with pull-to-refresh, load more and the loading overlay.
// Cached posts show at once and every load refreshes; a failure over no cached posts shows the retry
// view and a 2-second toast, over cached posts nothing but the indicators stopping. A voice post
// takes the voice cell, every other post (text and pictures, with or without the Weibo mirror) the
// text cell measured for its content. Rows open the detail, avatars of the star the star's home
// page, voice topics their feed; comment, share, play and the pictures act as their cells ask. The
// floating publish button shows for the star's own account only.
class DynamicViewController : public ViewController, private TableViewDataSource, private TableViewDelegate {
  Q_OBJECT
 public:
  static constexpr double kToastDuration = 2.0;

  // Plays voice posts on `player`, the app's voice player when none is given.
  explicit DynamicViewController(QObject* parent = nullptr);
  ~DynamicViewController() override;

  // A root screen: no back arrow, no swipe back.
  bool isRootViewController() const override { return true; }

  TableView* tableView() const { return tableView_.data(); }
  QWidget* publishPostsView() const { return publishButton_ ? publishButton_->view() : nullptr; }
  PublishPostsAnimationViewController* publishPostsAnimationViewController() const {
    return publishButton_ ? publishButton_->animationViewController() : nullptr;
  }
  PreloadViewController* preloadViewController() const { return preloadViewController_.data(); }
  DynamicViewModel* viewModel() const { return viewModel_; }
  CachedListBinder* binder() const { return binder_; }
  // The rows shown, each made when first asked for; empty before the view loads.
  DynamicDetailedlyViewModelList starList() const;
  // What a user does to a post (comment, share, pictures, voice, avatar, topic); null before the view loads.
  PostActions* postActions() const { return postActions_; }
  std::shared_ptr<DynamicDetailedlyViewModel> browseImagesViewModel() const;
  PlayerController* playerController() const { return playerController_; }
  // Voice rows play on this player instead of the app's (before the view loads).
  void setPlayerController(PlayerController* player) { playerController_ = player; }

  bool isScrollToTop() const { return isScrollToTop_; }
  void setIsScrollToTop(bool scrollsToTop) { isScrollToTop_ = scrollsToTop; }
  // The home tab tapped again on this page: a refresh through the header.
  virtual void doubleTapAction();

  DetailViewController* pushDetailViewControllerWithStarPosts(const std::shared_ptr<StarPosts>& posts,
                                                              bool showCommentView);
  DetailViewController* pushDetailViewControllerWithPosts(const std::shared_ptr<Posts>& posts, bool showCommentView);

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void viewDidLayoutSubviews() override;

 private:
  int tableViewNumberOfRowsInSection(TableView* tableView, int section) override;
  TableViewCell* tableViewCellForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;
  TableViewCell* tableViewSizingCellForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;
  qreal tableViewHeightForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;
  void tableViewDidSelectRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;

  TableViewCell* fill(TableViewCell* cell, int row, bool withBlocks);
  std::shared_ptr<DynamicDetailedlyViewModel> itemAt(int row) const;
  void setUpPostActions();
  void setUpPublishButton();
  void presentComposer(const QString& identifier);
  void placePublishPostsView();
  void answered();

  QPointer<TableView> tableView_;
  QPointer<FloatingPublishButton> publishButton_;
  QPointer<PreloadViewController> preloadViewController_;
  PlayerController* playerController_ = nullptr;
  DynamicViewModel* viewModel_ = nullptr;
  CachedListBinder* binder_ = nullptr;
  PostActions* postActions_ = nullptr;
  bool publishPostsOnOverlay_ = false;
  bool isScrollToTop_ = false;
};

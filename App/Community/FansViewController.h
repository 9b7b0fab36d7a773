#pragma once

#include "App/Community/FloatingPublishButton.h"
#include "App/Community/PublishPostsAnimationViewController.h"
#include "App/Widgets/PreloadViewController.h"
#include "CoreLib/ViewModels/DynamicDetailedlyViewModel.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/TableViewDataSource.h"
#include "Platform/UI/ViewController.h"

#include <QList>
#include <QPointer>

#include <memory>

class CachedListBinder;
class DetailViewController;
class FansViewModel;
class PlayerController;
class PostActions;

// The fans' posts ("FansActivity"), second page of the community tab: the posts of every topic the
// user follows, newest first, with pull-to-refresh, load more and the loading overlay. Cached posts
// show at once and every load refreshes; a failure over no cached posts shows the retry view (never
// a toast), over cached posts only the indicators stop. Each time the page shows it re-reads the
// cache, and asks for a page under the spinner when the list is empty (after a logout, say). Text
// posts (topic types 1 and 2) take the text cell with the tip bar, voice posts the voice cell, any
// other an empty row. The post actions (tip, report, share, pictures, voice, avatar, topic, comment)
// are PostActions'. The floating publish button writes a text or a voice post; over the empty view
// it moves onto the overlay (115 points), and back over the list as soon as the overlay leaves it.
class FansViewController : public ViewController, private TableViewDataSource, private TableViewDelegate {
  Q_OBJECT
 public:
  explicit FansViewController(QObject* parent = nullptr);
  ~FansViewController() override;

  // A root screen: no back arrow, no swipe back.
  bool isRootViewController() const override { return true; }

  // The pager turned to this page: the same as appearing.
  virtual void showView();
  // The tab tapped again on this page: a refresh through the header.
  virtual void doubleTapAction();
  bool isScrollToTop() const { return isScrollToTop_; }
  void setIsScrollToTop(bool scrollsToTop) { isScrollToTop_ = scrollsToTop; }

  TableView* tableView() const { return tableView_.data(); }
  QWidget* publishPostsView() const { return publishButton_ ? publishButton_->view() : nullptr; }
  PublishPostsAnimationViewController* publishPostsAnimationViewController() const {
    return publishButton_ ? publishButton_->animationViewController() : nullptr;
  }
  PreloadViewController* preloadViewController() const { return preloadViewController_.data(); }
  FansViewModel* viewModel() const { return viewModel_; }
  CachedListBinder* binder() const { return binder_; }
  PostActions* postActions() const { return postActions_; }
  // Voice rows play on this player instead of the app's (before the view loads).
  void setPlayerController(PlayerController* player) { playerController_ = player; }
  // The rows shown; empty before the view loads.
  QList<std::shared_ptr<DynamicDetailedlyViewModel>> fansList() const;

  DetailViewController* pushDetailViewControllerWithFansPosts(const std::shared_ptr<FansPosts>& posts,
                                                              bool showCommentView);

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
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
  void presentComposer(const QString& identifier);
  void placePublishPostsView();
  void showCachedRows();

  QPointer<TableView> tableView_;
  QPointer<FloatingPublishButton> publishButton_;
  QPointer<PreloadViewController> preloadViewController_;
  PlayerController* playerController_ = nullptr;
  FansViewModel* viewModel_ = nullptr;
  CachedListBinder* binder_ = nullptr;
  PostActions* postActions_ = nullptr;
  bool isScrollToTop_ = false;
};

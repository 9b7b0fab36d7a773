#pragma once

#include "App/Community/FloatingPublishButton.h"
#include "App/Community/PublishPostsAnimationViewController.h"
#include "App/Widgets/FeedViewController.h"

#include <QPointer>

#include <memory>

class FansViewModel;

// The fans' posts ("FansActivity"), second page of the community tab: the posts of every topic the
// user follows, newest first, with pull-to-refresh, load more and the loading overlay. Cached posts
// show at once and every load refreshes; a failure over no cached posts shows the retry view (never
// a toast), over cached posts only the indicators stop. Each time the page shows it re-reads the
// cache, and asks for a page under the spinner when the list is empty (after a logout, say). Text
// posts (topic types 1 and 2) take the text cell with the tip bar, voice posts the voice cell, any
// other an empty row. The post actions (tip, report, share, pictures, voice, avatar, topic, comment)
// are PostActions'. The floating publish button writes a text or a voice post; over the empty view
// it moves onto the overlay (115 points), and back over the list as soon as the overlay leaves it.
class FansViewController : public FeedViewController {
  Q_OBJECT
 public:
  explicit FansViewController(QObject* parent = nullptr);
  ~FansViewController() override;

  // A root screen: no back arrow, no swipe back.
  bool isRootViewController() const override { return true; }

  // The pager turned to this page: the same as appearing.
  virtual void showView();

  QWidget* publishPostsView() const { return publishButton_ ? publishButton_->view() : nullptr; }
  PublishPostsAnimationViewController* publishPostsAnimationViewController() const {
    return publishButton_ ? publishButton_->animationViewController() : nullptr;
  }
  FansViewModel* viewModel() const { return viewModel_; }
  // The rows shown, each made when first asked for; empty before the view loads.
  DynamicDetailedlyViewModelList fansList() const;

  DetailViewController* pushDetailViewControllerWithFansPosts(const std::shared_ptr<FansPosts>& posts,
                                                              bool showCommentView);

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

 protected:
  DynamicDetailedlyViewModelList feedRows() const override { return fansList(); }
  DetailViewController* openDetail(const PostActions::Item& item, bool showCommentView) override;
  void placePublishButton() override;
  void postTipped() override;

 private:
  void presentComposer(const QString& identifier);
  void showCachedRows();

  QPointer<FloatingPublishButton> publishButton_;
  FansViewModel* viewModel_ = nullptr;
};

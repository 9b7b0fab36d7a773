#pragma once

#include "App/Community/PostBarViewModel.h"
#include "Platform/UI/ScreenPager.h"
#include "Platform/UI/ViewController.h"

#include <QPointer>

#include <memory>

class FansViewController;
class ScrollView;
class TopicHotListViewController;

// The community tab, second tab: a horizontal pager of the hot-topic list (0) and the fans' posts
// (1), each one screen wide. Its page comes from the view model the tab root shares with its title
// view: every assignment of the model, the same one too, slides to the model's transitionType; a
// swipe writes the page it ends on back to the model, and every write of the model's page (swipe or
// title tap) tells the pages which of them is shown.
class PostBarViewController : public ViewController {
  Q_OBJECT
 public:
  static constexpr quint64 kPageCount = 2;

  explicit PostBarViewController(QObject* parent = nullptr);
  ~PostBarViewController() override;

  // A root screen: no back arrow, no swipe back.
  bool isRootViewController() const override { return true; }

  // The page a pager at horizontal offset `x` shows: the whole pages to its left; never below 0.
  static quint64 pageForContentOffset(qreal x, qreal pageWidth) { return ScreenPager::pageForContentOffset(x, pageWidth); }

  std::shared_ptr<PostBarViewModel> viewModel() const { return viewModel_; }
  // Set before the view loads, then again (the same model) to page, animated; a page other than 0
  // or 1 leaves the pager where it is.
  void setViewModel(std::shared_ptr<PostBarViewModel> viewModel);
  // Logs "doubleTapAction" and sends it on to the page the model shows.
  virtual void doubleTapAction();

  ScrollView* scrollView() const { return pager_ ? pager_->scrollView() : nullptr; }
  QWidget* scrollContentView() const { return pager_ ? pager_->contentView() : nullptr; }
  TopicHotListViewController* topicHotListViewControllerl() const { return topicHotListViewControllerl_; }
  FansViewController* fansViewController() const { return fansViewController_; }

  void viewDidLoad() override;

 protected:
  void layoutChildViews() override;

 private:
  void showModelsPage(bool animated);
  // Flags the shown page; the fans' page also shows its posts.
  void pageWasWritten(quint64 page);

  std::shared_ptr<PostBarViewModel> viewModel_;
  ScreenPager* pager_ = nullptr;
  // Children of the pager: they live as long as it does.
  TopicHotListViewController* topicHotListViewControllerl_ = nullptr;
  FansViewController* fansViewController_ = nullptr;
};

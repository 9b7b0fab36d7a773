/*
 * Pages the community tab between two storyboard screens and keeps that pager and the shared view
 * model in step. viewDidLoad builds the pager, adds both screens and then observes the model, so
 * the page travels both ways: a swipe's end writes it to the model, and a model assignment slides
 * the pager to it. Writes seen by the observer only update the pages' flags.
 */
#include "App/Community/PostBarViewController.h"

#include "App/Community/FansViewController.h"
#include "App/Community/TopicHotListViewController.h"
#include "Platform/Runtime/Log.h"
#include "Platform/UI/Storyboard.h"

PostBarViewController::PostBarViewController(QObject* parent) : ViewController(parent) {}

PostBarViewController::~PostBarViewController() = default;

// Before the view loads this only stores the model; viewDidLoad then shows its page and starts
// observing it.
void PostBarViewController::setViewModel(std::shared_ptr<PostBarViewModel> viewModel) {
  viewModel_ = std::move(viewModel);
  if (isViewLoaded()) showModelsPage(true);
}

void PostBarViewController::viewDidLoad() {
  ViewController::viewDidLoad();
  pager_ = new ScreenPager(this, kPageCount);
  // Every end of a deceleration writes the page, the one it started from too.
  QPointer<PostBarViewController> weakSelf(this);
  pager_->setPageEndedBlock([weakSelf](quint64 page) {
    if (weakSelf && weakSelf->viewModel_) weakSelf->viewModel_->setTransitionType(page);
  });

  Storyboard& main = Storyboard::storyboardWithName(QStringLiteral("Main"));
  ViewController* hot = main.instantiateViewControllerWithIdentifier(QStringLiteral("TopicHotListActivity"));
  ViewController* fans = main.instantiateViewControllerWithIdentifier(QStringLiteral("FansActivity"));
  // The casts give null when a screen has another class; it is still added as a page, and later
  // calls to it are skipped.
  topicHotListViewControllerl_ = qobject_cast<TopicHotListViewController*>(hot);
  fansViewController_ = qobject_cast<FansViewController*>(fans);
  pager_->addPage(hot);
  pager_->addPage(fans);
  layoutChildViews();

  showModelsPage(true);
  // Follows the model of this moment; a model given later pages the pager but moves no flags.
  if (viewModel_) {
    viewModel_->observeTransitionType(this, [weakSelf](quint64 page) {
      if (weakSelf) weakSelf->pageWasWritten(page);
    });
  }
}

void PostBarViewController::layoutChildViews() {
  if (pager_) pager_->layout();
}

void PostBarViewController::showModelsPage(bool animated) {
  if (viewModel_ && pager_) pager_->showPage(viewModel_->transitionType(), animated);
}

void PostBarViewController::pageWasWritten(quint64 page) {
  // A page of 2 or more leaves both flags as they were.
  if (page >= kPageCount) return;
  if (topicHotListViewControllerl_) topicHotListViewControllerl_->setIsScrollToTop(page == 0);
  if (fansViewController_) {
    fansViewController_->setIsScrollToTop(page == 1);
    if (page == 1) fansViewController_->showView();
  }
}

void PostBarViewController::doubleTapAction() {
  Log::line(QStringLiteral("doubleTapAction"));
  if (!viewModel_) return;
  switch (viewModel_->transitionType()) {
    case 0:
      if (topicHotListViewControllerl_) topicHotListViewControllerl_->doubleTapAction();
      break;
    case 1:
      if (fansViewController_) fansViewController_->doubleTapAction();
      break;
    default:
      break;
  }
}

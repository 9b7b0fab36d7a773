#include "App/Community/PostBarViewController.h"

#include "App/Community/FansViewController.h"
#include "App/Community/TopicHotListViewController.h"
#include "Platform/Runtime/Log.h"
#include "Platform/UI/DeviceProfile.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/Storyboard.h"

#include <QtMath>

#include <cmath>

namespace {
int postBarScreenWidth() { return DeviceProfile::current().screenWidth(); }
}  // namespace

PostBarViewController::PostBarViewController(QObject* parent) : ViewController(parent) {}

PostBarViewController::~PostBarViewController() {
  if (scrollView_) scrollView_->setDelegate(nullptr);
}

quint64 PostBarViewController::pageForContentOffset(qreal x, qreal pageWidth) {
  if (pageWidth <= 0 || !qIsFinite(x)) return 0;
  const qreal page = std::trunc(x / pageWidth);
  return page > 0 ? quint64(page) : 0;
}

void PostBarViewController::setViewModel(std::shared_ptr<PostBarViewModel> viewModel) {
  viewModel_ = std::move(viewModel);
  if (isViewLoaded()) showModelsPage(true);
}

void PostBarViewController::viewDidLoad() {
  ViewController::viewDidLoad();
  scrollView_ = new ScrollView(view());
  scrollView_->setPagingEnabled(true);
  scrollView_->setBounces(false);
  scrollView_->setShowsHorizontalScrollIndicator(false);
  scrollView_->setShowsVerticalScrollIndicator(false);
  scrollView_->setDelegate(this);
  // A tap on the status bar goes to the list of the page shown, not to the pager.
  scrollView_->setScrollsToTop(false);
  scrollContentView_ = new QWidget(scrollView_->contentView());

  Storyboard& main = Storyboard::storyboardWithName(QStringLiteral("Main"));
  ViewController* hot = main.instantiateViewControllerWithIdentifier(QStringLiteral("TopicHotListActivity"));
  ViewController* fans = main.instantiateViewControllerWithIdentifier(QStringLiteral("FansActivity"));
  topicHotListViewControllerl_ = qobject_cast<TopicHotListViewController*>(hot);
  fansViewController_ = qobject_cast<FansViewController*>(fans);
  addPage(hot);
  addPage(fans);
  layoutChildViews();

  showModelsPage(true);
  // Follows the model of this moment; a model given later pages the pager but moves no flags.
  if (viewModel_) {
    QPointer<PostBarViewController> weakSelf(this);
    viewModel_->observeTransitionType(this, [weakSelf](quint64 page) {
      if (weakSelf) weakSelf->pageWasWritten(page);
    });
  }
}

void PostBarViewController::addPage(ViewController* page) {
  if (!page) return;
  addChildViewController(page);
  page->view()->setParent(scrollContentView_);
  page->view()->show();
  page->didMoveToParentViewController(this);
}

void PostBarViewController::layoutChildViews() {
  if (!scrollView_) return;
  const int width = postBarScreenWidth();
  const int height = view()->height();
  scrollView_->setGeometry(0, 0, view()->width(), height);
  scrollView_->setContentSize(QSizeF(kPageCount * width, height));
  scrollContentView_->setGeometry(0, 0, int(kPageCount) * width, height);
  if (topicHotListViewControllerl_) topicHotListViewControllerl_->view()->setGeometry(0, 0, width, height);
  if (fansViewController_) fansViewController_->view()->setGeometry(width, 0, width, height);
}

void PostBarViewController::showModelsPage(bool animated) {
  if (!viewModel_ || !scrollView_) return;
  const quint64 page = viewModel_->transitionType();
  if (page >= kPageCount) return;
  scrollView_->setContentOffset(QPointF(qreal(page) * postBarScreenWidth(), 0), animated);
}

// Every end of a deceleration writes the page, the one it started from too.
void PostBarViewController::scrollViewDidEndDecelerating(ScrollView* scrollView) {
  if (!viewModel_) return;
  viewModel_->setTransitionType(pageForContentOffset(scrollView->contentOffset().x(), postBarScreenWidth()));
}

void PostBarViewController::pageWasWritten(quint64 page) {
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

#include "App/Shell/IndexViewController.h"

#include "App/Star/DynamicViewController.h"
#include "App/Star/HeadlineViewController.h"
#include "App/Star/ImageViewController.h"
#include "Platform/UI/DeviceProfile.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/Storyboard.h"

#include <QPointer>

namespace {

constexpr quint64 kPageCount = 3;

int screenWidth() { return DeviceProfile::current().screenWidth(); }

}  // namespace

IndexViewController::IndexViewController(QObject* parent) : ViewController(parent) {}

IndexViewController::~IndexViewController() {
  if (scrollView_) scrollView_->setDelegate(nullptr);
}

void IndexViewController::setViewModel(std::shared_ptr<IndexViewModel> viewModel) {
  viewModel_ = std::move(viewModel);
  if (isViewLoaded()) showModelsPage(true);
}

void IndexViewController::viewDidLoad() {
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
  auto make = [&main](const char* identifier) {
    return main.instantiateViewControllerWithIdentifier(QString::fromLatin1(identifier));
  };
  ViewController* headline = make("HeadlineActivity");
  ViewController* images = make("ImageActivity");
  ViewController* dynamic = make("DynamicActivity");
  headlineViewController_ = qobject_cast<HeadlineViewController*>(headline);
  imageViewController_ = qobject_cast<ImageViewController*>(images);
  dynamicViewController_ = qobject_cast<DynamicViewController*>(dynamic);
  for (ViewController* page : {headline, dynamic, images}) addPage(page);
  layoutChildViews();

  showModelsPage(true);
  // Follows the model of this moment; a model given later pages the pager but moves no flags.
  if (viewModel_) {
    QPointer<IndexViewController> weakSelf(this);
    viewModel_->observeTransitionType(this, [weakSelf](quint64 page) {
      if (weakSelf) weakSelf->updateScrollToTopFlags(page);
    });
  }
}

void IndexViewController::addPage(ViewController* page) {
  if (!page) return;
  addChildViewController(page);
  page->view()->setParent(scrollContentView_);
  page->view()->show();
  page->didMoveToParentViewController(this);
}

// The pages sit side by side, one screen wide each, as tall as the container.
void IndexViewController::layoutChildViews() {
  if (!scrollView_) return;
  const int width = screenWidth();
  const int height = view()->height();
  scrollView_->setGeometry(0, 0, view()->width(), height);
  scrollView_->setContentSize(QSizeF(kPageCount * width, height));
  scrollContentView_->setGeometry(0, 0, int(kPageCount) * width, height);
  const QList<ViewController*> pages{headlineViewController_, dynamicViewController_, imageViewController_};
  for (int i = 0; i < pages.size(); ++i)
    if (pages.at(i)) pages.at(i)->view()->setGeometry(i * width, 0, width, height);
}

void IndexViewController::showModelsPage(bool animated) {
  if (!viewModel_ || !scrollView_) return;
  const quint64 page = viewModel_->transitionType();
  if (page >= kPageCount) return;
  scrollView_->setContentOffset(QPointF(qreal(page) * screenWidth(), 0), animated);
}

void IndexViewController::scrollViewDidEndDecelerating(ScrollView* scrollView) {
  if (!viewModel_) return;
  const qreal page = scrollView->contentOffset().x() / screenWidth();
  viewModel_->setTransitionType(quint64(qMax<qreal>(0, page)));
}

// The headline and images pages take turns; the dynamic page never reads its flag, and on the
// images page nothing changes.
void IndexViewController::updateScrollToTopFlags(quint64 page) {
  if (page > 1) return;
  if (headlineViewController_) headlineViewController_->setIsScrollToTop(page == 0);
  if (imageViewController_) imageViewController_->setIsScrollToTop(page == 1);
}

void IndexViewController::doubleTapAction() {
  if (!viewModel_) return;
  switch (viewModel_->transitionType()) {
    case 0:
      if (headlineViewController_) headlineViewController_->doubleTapAction();
      break;
    case 1:
      if (dynamicViewController_) dynamicViewController_->doubleTapAction();
      break;
    case 2:
      if (imageViewController_) imageViewController_->doubleTapAction();
      break;
    default:
      break;
  }
}

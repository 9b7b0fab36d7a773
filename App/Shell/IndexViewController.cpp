#include "App/Shell/IndexViewController.h"

#include "App/Star/DynamicViewController.h"
#include "App/Star/HeadlineViewController.h"
#include "App/Star/ImageViewController.h"
#include "Platform/UI/Storyboard.h"

#include <QPointer>

namespace {

constexpr quint64 kPageCount = 3;

}  // namespace

IndexViewController::IndexViewController(QObject* parent) : ViewController(parent) {}

IndexViewController::~IndexViewController() = default;

void IndexViewController::setViewModel(std::shared_ptr<IndexViewModel> viewModel) {
  viewModel_ = std::move(viewModel);
  if (isViewLoaded()) showModelsPage(true);
}

void IndexViewController::viewDidLoad() {
  ViewController::viewDidLoad();
  pager_ = new ScreenPager(this, kPageCount);
  QPointer<IndexViewController> weakSelf(this);
  pager_->setPageEndedBlock([weakSelf](quint64 page) {
    if (weakSelf && weakSelf->viewModel_) weakSelf->viewModel_->setTransitionType(page);
  });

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
  for (ViewController* page : {headline, dynamic, images}) pager_->addPage(page);
  layoutChildViews();

  showModelsPage(true);
  // Follows the model of this moment; a model given later pages the pager but moves no flags.
  if (viewModel_) {
    viewModel_->observeTransitionType(this, [weakSelf](quint64 page) {
      if (weakSelf) weakSelf->updateScrollToTopFlags(page);
    });
  }
}

// The pages sit side by side, one screen wide each, as tall as the container.
void IndexViewController::layoutChildViews() {
  if (pager_) pager_->layout();
}

void IndexViewController::showModelsPage(bool animated) {
  if (viewModel_ && pager_) pager_->showPage(viewModel_->transitionType(), animated);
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

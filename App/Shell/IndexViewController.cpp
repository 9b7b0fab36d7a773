#include "App/Shell/IndexViewController.h"

#include "App/Shell/PagePlaceholder.h"

IndexViewController::IndexViewController(QObject* parent)
    : PlaceholderPager({QStringLiteral("HeadlineActivity"), QStringLiteral("DynamicActivity"), QStringLiteral("ImageActivity")},
                       parent) {}

void IndexViewController::viewDidLoad() {
  PlaceholderPager::viewDidLoad();
  if (viewModel_) showPage(viewModel_->transitionType(), false);
}

void IndexViewController::setViewModel(std::shared_ptr<IndexViewModel> viewModel) {
  viewModel_ = std::move(viewModel);
  if (viewModel_ && isViewLoaded()) showPage(viewModel_->transitionType(), true);
}

void IndexViewController::doubleTapAction() {
  if (!viewModel_) return;
  if (auto* shown = qobject_cast<PagePlaceholder*>(page(viewModel_->transitionType()))) shown->doubleTapAction();
}

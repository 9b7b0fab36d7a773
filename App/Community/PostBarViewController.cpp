#include "App/Community/PostBarViewController.h"

#include "App/Shell/PagePlaceholder.h"
#include "Platform/Runtime/Log.h"

PostBarViewController::PostBarViewController(QObject* parent)
    : PlaceholderPager({QStringLiteral("TopicHotListActivity"), QStringLiteral("FansActivity")}, parent) {}

void PostBarViewController::viewDidLoad() {
  PlaceholderPager::viewDidLoad();
  if (viewModel_) showPage(viewModel_->transitionType(), false);
}

void PostBarViewController::setViewModel(std::shared_ptr<PostBarViewModel> viewModel) {
  viewModel_ = std::move(viewModel);
  if (viewModel_ && isViewLoaded()) showPage(viewModel_->transitionType(), true);
}

void PostBarViewController::doubleTapAction() {
  Log::line(QStringLiteral("doubleTapAction"));
  if (!viewModel_) return;
  if (auto* shown = qobject_cast<PagePlaceholder*>(page(viewModel_->transitionType()))) shown->doubleTapAction();
}

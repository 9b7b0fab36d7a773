#include "App/Widgets/CachedListBinder.h"

#include "App/Widgets/PreloadViewController.h"
#include "CoreLib/ViewModels/PagedListViewModel.h"
#include "Platform/Runtime/OwnerBinding.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/LoadMoreFooter.h"
#include "Platform/UI/RefreshHeader.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/View.h"

CachedListBinder::CachedListBinder(PagedListViewModel* viewModel, TableView* tableView,
                                   PreloadViewController* preloadViewController, Options options)
    : QObject(tableView), viewModel_(viewModel), tableView_(tableView), preloadViewController_(preloadViewController) {
  if (!viewModel || !tableView) return;
  QPointer<PagedListViewModel> model(viewModel);
  if (options.refreshHeader) {
    refreshHeader_ = new RefreshHeader(tableView, [model] {
      if (model) model->requestCommand().execute(ListRequestDirectionEnumRefresh);
    });
  }
  if (options.loadMoreFooter) {
    loadMoreFooter_ = new LoadMoreFooter(tableView, [model] {
      if (model) model->requestCommand().execute(ListRequestDirectionEnumMore);
    });
    // Nothing to load more of until rows show.
    loadMoreFooter_->setVisible(false);
  }
  if (preloadViewController && preloadViewController->reloadButton())
    preloadViewController->reloadButton()->addTarget(ControlEventTouchUpInside, [this](Control*) { reload(); }, this);

  OwnerBinding::bind(this, viewModel->requestCommand().values())
      .subscribe([this](const PagedListViewModel::Page&) { answered(); });
  OwnerBinding::bind(this, viewModel->requestCommand().errors()).subscribe([this](const ErrorBean& error) {
    failed(error);
  });
  viewModel->requestCommand().executing().observe(this, [this](const bool& executing) {
    if (tableView_) View::setUserInteractionEnabled(tableView_, !executing);
    if (!executing) ended();
  });
}

void CachedListBinder::start() {
  if (!viewModel_) return;
  if (viewModel_->isHasCache()) {
    viewModel_->transformViewModel();
    if (preloadViewController_) preloadViewController_->setType(PreloadTypeEnumContent);
    showRows();
  } else if (preloadViewController_) {
    preloadViewController_->setType(PreloadTypeEnumLoading);
  }
  viewModel_->requestCommand().execute(ListRequestDirectionEnumRefresh);
}

void CachedListBinder::reload() {
  if (!viewModel_) return;
  if (preloadViewController_) preloadViewController_->setType(PreloadTypeEnumLoading);
  viewModel_->requestCommand().execute(ListRequestDirectionEnumRefresh);
}

void CachedListBinder::answered() {
  if (!viewModel_) return;
  if (preloadViewController_)
    preloadViewController_->setType(viewModel_->isListEmpty() ? PreloadTypeEnumEmpty : PreloadTypeEnumContent);
  showRows();
  if (succeededBlock_) succeededBlock_();
}

void CachedListBinder::failed(const ErrorBean& error) {
  const bool showsRetry = viewModel_ && !viewModel_->isHasCache();
  if (showsRetry && preloadViewController_) preloadViewController_->setType(PreloadTypeEnumReload);
  ended();
  if (failedBlock_) failedBlock_(error, showsRetry);
}

void CachedListBinder::ended() {
  if (refreshHeader_) refreshHeader_->endRefreshing();
  if (loadMoreFooter_) loadMoreFooter_->endRefreshing();
}

void CachedListBinder::showRows() {
  if (!viewModel_ || !tableView_) return;
  if (loadMoreFooter_) loadMoreFooter_->setVisible(!viewModel_->isListEmpty() && !viewModel_->isLastPage());
  tableView_->reloadData();
}

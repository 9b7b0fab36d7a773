/*
 * Connects a paged view model to a table or grid: refresh and load-more requests go to the model's
 * command, and its answers, errors and running state come back as overlay changes, footer
 * visibility and list reloads. Both constructors wrap their list's reload in a closure and share
 * bindTo for the rest. After construction, start() makes the first request and reload() repeats it
 * behind the loading overlay. The binder is a child of the list and is deleted with it.
 */
#include "App/Widgets/CachedListBinder.h"

#include "App/Widgets/PreloadViewController.h"
#include "CoreLib/ViewModels/PagedListViewModel.h"
#include "Platform/Runtime/OwnerBinding.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/CollectionView.h"
#include "Platform/UI/LoadMoreFooter.h"
#include "Platform/UI/RefreshHeader.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/View.h"

CachedListBinder::CachedListBinder(PagedListViewModel* viewModel, TableView* tableView,
                                   PreloadViewController* preloadViewController, Options options)
    : QObject(tableView), viewModel_(viewModel), listView_(tableView), preloadViewController_(preloadViewController) {
  QPointer<TableView> table(tableView);
  // Keeps the concrete list type out of the shared code; the guarded pointer turns the call into
  // nothing once the list is gone.
  reloadList_ = [table] {
    if (table) table->reloadData();
  };
  bindTo(tableView, options);
}

CachedListBinder::CachedListBinder(PagedListViewModel* viewModel, CollectionView* collectionView,
                                   PreloadViewController* preloadViewController, Options options)
    : QObject(collectionView), viewModel_(viewModel), listView_(collectionView),
      preloadViewController_(preloadViewController) {
  QPointer<CollectionView> grid(collectionView);
  reloadList_ = [grid] {
    if (grid) grid->reloadData();
  };
  bindTo(collectionView, options);
}

void CachedListBinder::bindTo(ScrollView* listView, Options options) {
  emptyView_ = options.emptyView;
  PagedListViewModel* viewModel = viewModel_;
  // Without a model or a list nothing is connected, and start() and reload() check the model again
  // for themselves.
  if (!viewModel || !listView) return;
  // The header and footer callbacks capture this guarded pointer rather than the raw one, so a
  // pull after the model's deletion does nothing.
  QPointer<PagedListViewModel> model(viewModel);
  if (options.refreshHeader) {
    refreshHeader_ = new RefreshHeader(listView, [model] {
      if (model) model->requestCommand().execute(ListRequestDirectionEnumRefresh);
    });
  }
  if (options.loadMoreFooter) {
    loadMoreFooter_ = new LoadMoreFooter(listView, [model] {
      if (model) model->requestCommand().execute(ListRequestDirectionEnumMore);
    });
    // Nothing to load more of until rows show.
    loadMoreFooter_->setVisible(false);
  }
  if (preloadViewController_ && preloadViewController_->reloadButton())
    preloadViewController_->reloadButton()->addTarget(ControlEventTouchUpInside, [this](Control*) { reload(); }, this);

  OwnerBinding::bind(this, viewModel->requestCommand().values())
      .subscribe([this](const PagedListViewModel::Page&) { answered(); });
  OwnerBinding::bind(this, viewModel->requestCommand().errors()).subscribe([this](const ErrorBean& error) {
    failed(error);
  });
  // Rebuilt rows are only shown again: no request is sent and the overlay stays as it is.
  OwnerBinding::bind(this, viewModel->keptRowsRebuilt()).subscribe([this](const int&) { showRows(); });
  // The list ignores touches while a request runs. The end of the run stops the header and footer
  // indicators, which answered() leaves to this observer.
  viewModel->requestCommand().executing().observe(this, [this](const bool& executing) {
    if (listView_) View::setUserInteractionEnabled(listView_, !executing);
    if (!executing) ended();
  });
}

// With a cache, the rows appear at once and the refresh runs behind them; without one, the loading
// overlay covers the wait. The model is transformed before showRows(), so that the footer check
// and the reload see the result.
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

// Unlike start(), this shows the loading overlay even when there are cached rows.
void CachedListBinder::reload() {
  if (!viewModel_) return;
  if (preloadViewController_) preloadViewController_->setType(PreloadTypeEnumLoading);
  viewModel_->requestCommand().execute(ListRequestDirectionEnumRefresh);
}

// The empty overlay needs both the emptyView option and an empty list; otherwise an empty answer
// shows the content overlay type. The success block runs last, when the list has already been told
// to reload.
void CachedListBinder::answered() {
  if (!viewModel_) return;
  if (preloadViewController_)
    preloadViewController_->setType(emptyView_ && viewModel_->isListEmpty() ? PreloadTypeEnumEmpty
                                                                            : PreloadTypeEnumContent);
  showRows();
  if (succeededBlock_) succeededBlock_();
}

// The retry overlay appears only when the model has no cache; with one, the overlay is left alone.
// The block receives that same choice as showsRetry, so its owner can tell the two cases apart.
void CachedListBinder::failed(const ErrorBean& error) {
  const bool showsRetry = viewModel_ && !viewModel_->isHasCache();
  if (showsRetry && preloadViewController_) preloadViewController_->setType(PreloadTypeEnumReload);
  // Stops the indicators before the block runs, without waiting for the executing observer.
  ended();
  if (failedBlock_) failedBlock_(error, showsRetry);
}

void CachedListBinder::ended() {
  if (refreshHeader_) refreshHeader_->endRefreshing();
  if (loadMoreFooter_) loadMoreFooter_->endRefreshing();
}

void CachedListBinder::showRows() {
  if (!viewModel_ || !listView_) return;
  // The footer shows only while there are rows and a further page: an empty list or the last page
  // hides it.
  if (loadMoreFooter_) loadMoreFooter_->setVisible(!viewModel_->isListEmpty() && !viewModel_->isLastPage());
  reloadList_();
}

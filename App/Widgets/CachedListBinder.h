#pragma once

#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/ErrorBean.h"

#include <QObject>
#include <QPointer>

#include <functional>

class CollectionView;
class PagedListViewModel;
class LoadMoreFooter;
class PreloadViewController;
class RefreshHeader;
class ScrollView;
class TableView;

// Drives a list screen's table (or grid) from its list view model (a CachedListViewModel, or any other
// PagedListViewModel such as the coin ledger's), the one way every list does it:
// pulling the refresh header runs the request command with the refresh direction, the load-more
// footer with the more direction, the overlay's retry button shows the spinner and refreshes. While
// a page loads the table takes no touches. An answer reloads the table and shows it (content) or the
// empty view (no rows); the footer hides on the last page. A failure shows the retry view only when
// the cache holds nothing, so cached rows stay in sight (a list without a cache always shows it); the screen decides whether to say more (a
// toast) in its failed block. Whatever ends a page (answer, failure, cancel) stops both indicators.
// Rows the view model rebuilt from a grown cache without an answer reload the table too.
// The binder belongs to the table or grid (its parent) and hears nothing once it is gone.
class CachedListBinder : public QObject {
 public:
  struct Options {
    bool refreshHeader = true;
    bool loadMoreFooter = true;
    // Whether an answer without rows shows the overlay's empty view; a list without one shows its
    // content (an empty list) instead.
    bool emptyView = true;
  };
  using SucceededBlock = std::function<void()>;
  // `showsRetry`: the failure left no rows, so the overlay shows its retry view.
  using FailedBlock = std::function<void(const ErrorBean& error, bool showsRetry)>;

  CachedListBinder(PagedListViewModel* viewModel, TableView* tableView, PreloadViewController* preloadViewController,
                   Options options);
  CachedListBinder(PagedListViewModel* viewModel, TableView* tableView, PreloadViewController* preloadViewController)
      : CachedListBinder(viewModel, tableView, preloadViewController, Options{}) {}
  // A grid of the list's items, driven the same way.
  CachedListBinder(PagedListViewModel* viewModel, CollectionView* collectionView,
                   PreloadViewController* preloadViewController, Options options);

  RefreshHeader* refreshHeader() const { return refreshHeader_; }
  LoadMoreFooter* loadMoreFooter() const { return loadMoreFooter_; }

  // Run after the table and overlay took an answer.
  void setSucceededBlock(SucceededBlock block) { succeededBlock_ = std::move(block); }
  void setFailedBlock(FailedBlock block) { failedBlock_ = std::move(block); }

  // The first load of a screen: cached rows at once (content) or the spinner (loading), then a refresh.
  void start();
  // The spinner, then a refresh (the retry button, a tab tapped again).
  void reload();

 private:
  void answered();
  void failed(const ErrorBean& error);
  void ended();
  void showRows();
  void bindTo(ScrollView* listView, Options options);

  QPointer<PagedListViewModel> viewModel_;
  QPointer<ScrollView> listView_;
  // The table's or the grid's reloadData.
  std::function<void()> reloadList_;
  bool emptyView_ = true;
  QPointer<PreloadViewController> preloadViewController_;
  RefreshHeader* refreshHeader_ = nullptr;
  LoadMoreFooter* loadMoreFooter_ = nullptr;
  SucceededBlock succeededBlock_;
  FailedBlock failedBlock_;
};

#pragma once

#include "CoreLib/ViewModels/CachedListViewModel.h"
#include "CoreLib/ViewModels/DynamicDetailedlyViewModelList.h"

// The fans' posts feed: the posts of every topic the logged-in user follows, in pages by anchor and
// direction, merged by the list cache under the fans' posts tag and read back as fans' rows (feed
// type 1) wrapping the cached posts themselves. The user's id is taken when a page is asked for;
// with nobody logged in the page is asked for all the same (the server decides). Main thread only.
class FansViewModel : public CachedListViewModel {
 public:
  explicit FansViewModel(QObject* parent = nullptr);

  RequestCommand& requestFansCommand() { return requestCommand(); }
  CancelCommand& cancelRequestFansCommand() { return cancelCommand(); }

  // Rows made as they are first asked for: the cached list may hold thousands of posts.
  const DynamicDetailedlyViewModelList& fansList() const { return fansList_; }

  void transformViewModel() override;
  // The cached rows without a request (the screen appears, the pager turns to it, a tip succeeded).
  void cacheFromFans() { transformViewModel(); }

 private:
  DynamicDetailedlyViewModelList fansList_;
};

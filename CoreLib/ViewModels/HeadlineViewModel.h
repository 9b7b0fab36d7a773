#pragma once

#include "CoreLib/ViewModels/CachedListViewModel.h"
#include "CoreLib/ViewModels/ItineraryViewModel.h"
#include "CoreLib/ViewModels/NewsViewModel.h"

#include <QList>

#include <memory>

class Banner;
class HomepageNetRespondBean;
class SigninNetRespondBean;

// The data side of the headline page: the home page (banners and the star's next itinerary entry,
// cached under CacheTagEnumHomepage), the news list paged by direction (CacheTagEnumNewsPostsList)
// and today's sign-in. After each answer it reads the result back from the list cache, which the
// engine has updated before reporting. Main thread only.
class HeadlineViewModel : public CachedListViewModel {
 public:
  using HeadlineCommand = Command<int, std::shared_ptr<HomepageNetRespondBean>, ErrorBean>;
  using SignInCommand = Command<int, std::shared_ptr<SigninNetRespondBean>, ErrorBean>;

  explicit HeadlineViewModel(QObject* parent = nullptr);

  HeadlineCommand& requestHeadlineCommand() { return requestHeadlineCommand_; }
  CancelCommand& cancelRequestHeadlineCommand() { return cancelRequestHeadlineCommand_; }
  // Takes the list direction.
  RequestCommand& requestNewsListCommand() { return requestCommand(); }
  CancelCommand& cancelRequestNewsListCommand() { return cancelCommand(); }
  SignInCommand& requestSignInCommand() { return requestSignInCommand_; }
  CancelCommand& cancelRequestSignInCommand() { return cancelRequestSignInCommand_; }

  QList<std::shared_ptr<Banner>> bannerList() const { return bannerList_; }
  QList<std::shared_ptr<NewsViewModel>> newsList() const { return newsList_; }
  bool isHasNextTravel() const { return isHasNextTravel_; }
  // The next entry, made anew at every home-page read-back; null until the first.
  std::shared_ptr<ItineraryViewModel> itineraryViewModel() const { return itineraryViewModel_; }

  // Marks the cached news post at `index` read and rebuilds the rows; false (and nothing changes)
  // for an index outside the list or a post already read.
  bool setNewsToReadWithIndex(int index);
  // The news rows from the cached list.
  void transformViewModelFromPostsListNetRespondBean() { transformViewModel(); }
  // The banners and the next entry from the cached home page.
  void transformViewModelFromHomepageNetRespondBean();
  void cacheFromHeadline() { transformViewModelFromHomepageNetRespondBean(); }
  void cacheFromNewsList() { transformViewModelFromPostsListNetRespondBean(); }

  void transformViewModel() override;

 private:
  Subject<int, NoError> headlineCancelled_;
  Subject<int, NoError> signInCancelled_;
  HeadlineCommand requestHeadlineCommand_;
  CancelCommand cancelRequestHeadlineCommand_;
  SignInCommand requestSignInCommand_;
  CancelCommand cancelRequestSignInCommand_;
  QList<std::shared_ptr<Banner>> bannerList_;
  QList<std::shared_ptr<NewsViewModel>> newsList_;
  bool isHasNextTravel_ = false;
  std::shared_ptr<ItineraryViewModel> itineraryViewModel_;
};

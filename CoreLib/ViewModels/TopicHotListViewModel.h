#pragma once

#include "CoreLib/ViewModels/CachedListViewModel.h"

#include <QList>

#include <memory>

class Banner;
class BannerListNetRespondBean;
class Topic;

// The hot topic list of the community tab and the post bar's banners. The topics live in the list
// cache under the hot-list tag and grow page by page: every run of the list command asks for the 20
// topics after those already cached (the direction it takes changes nothing), and nothing empties
// that list while the app runs. The banners come straight from their own answer, which replaces
// bannerList(); the cache's copy is not read. Main thread only.
class TopicHotListViewModel : public CachedListViewModel {
 public:
  using BannerCommand = Command<int, std::shared_ptr<BannerListNetRespondBean>, ErrorBean>;

  explicit TopicHotListViewModel(QObject* parent = nullptr);

  RequestCommand& requestTopicHotListCommand() { return requestCommand(); }
  CancelCommand& cancelRequestTopicHotListCommand() { return cancelCommand(); }
  BannerCommand& requestBannerCommand() { return requestBannerCommand_; }
  CancelCommand& cancelRequestBannerCommand() { return cancelRequestBannerCommand_; }

  // The cached hot topics as last read back.
  QList<std::shared_ptr<Topic>> topicList() const { return listOf<Topic>(); }
  // Empty until the first banner answer.
  const QList<std::shared_ptr<Banner>>& bannerList() const { return bannerList_; }

 private:
  Subject<int, NoError> bannerCancelled_;
  BannerCommand requestBannerCommand_;
  CancelCommand cancelRequestBannerCommand_;
  QList<std::shared_ptr<Banner>> bannerList_;
};

#include "CoreLib/ViewModels/TopicViewModel.h"

#include "CoreLib/DomainBeans/Content/PostsListNetRequestBean.h"
#include "CoreLib/Models/Posts.h"
#include "CoreLib/Services/Caches/CacheManageSingleton.h"
#include "CoreLib/Services/Caches/CacheTagEnum.h"
#include "CoreLib/SimpleNetworkEngine/OwnedNetRequest.h"

#include <algorithm>

TopicViewModel::TopicViewModel(QObject* parent)
    : CachedListViewModel(
          [this](QObject* owner, ListRequestDirectionEnum direction) {
            return OwnedNetRequest::signalFor(
                       owner, PostsListNetRequestBean::createTopicPostsListNetRequestBeanWithListRequestDirection(
                                  direction, topicPostsID_))
                .map([](const auto& page) { return Page(page); });
          },
          // The cache makes an entry for any id it is asked about: never for an empty one.
          [this]() -> std::shared_ptr<ListNetRespondBean> {
            if (topicPostsID_.isEmpty()) return nullptr;
            return CacheManageSingleton::sharedInstance().cacheByTag(CacheTagEnumTopicPostsList, topicPostsID_);
          },
          parent),
      requestTopTopicCommand_([this](const int&) {
        return OwnedNetRequest::signalFor(
                   this, PostsListNetRequestBean::createTopicTopPostsListNetRequestBeanWithTopicId(topicPostsID_))
            .takeUntil(topCancelled_.asSignal());
      }),
      cancelRequestTopTopicCommand_([this](const int&) {
        topCancelled_.sendNext(0);
        return Signal<int, NoError>::empty();
      }) {
  // Made before the screen subscribes: the rows are merged before it hears the answer.
  requestTopTopicCommand_.values().subscribe(
      [this](const std::shared_ptr<PostsListNetRespondBean>& answer) { transformTopViewModel(answer); });
}

void TopicViewModel::transformViewModel() {
  CachedListViewModel::transformViewModel();
  normalTopicList_ = DynamicDetailedlyViewModel::toViewModelsFromDataModles(listOf<Posts>(), DynamicTypeEnumTopic);
  topicList_ = margeTopicList(topTopicList_, normalTopicList_);
}

void TopicViewModel::transformTopViewModel(const std::shared_ptr<PostsListNetRespondBean>& answer) {
  topTopicList_ = DynamicDetailedlyViewModel::toViewModelsFromDataModles(
      answer ? answer->listOf<Posts>() : QList<std::shared_ptr<Posts>>{}, DynamicTypeEnumTopic);
  topicList_ = margeTopicList(topTopicList_, normalTopicList_);
}

TopicViewModel::Rows TopicViewModel::margeTopicList(const Rows& topTopicList, const Rows& normalTopicList) {
  Rows merged = topTopicList;
  for (const auto& row : normalTopicList) {
    const bool pinned = std::any_of(topTopicList.begin(), topTopicList.end(),
                                    [&](const auto& top) { return top && row && top->isEqual(row.get()); });
    if (!pinned) merged.append(row);
  }
  return merged;
}

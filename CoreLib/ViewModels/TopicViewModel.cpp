/*
 * Merges two sources into one row list: the topic's cached pages, handled by the base class, and
 * the pinned posts, fetched by a separate command. Each source has its own transform method, which
 * stores its half and rebuilds topicList_ from both halves. The two answers can therefore arrive
 * in either order.
 */
#include "CoreLib/ViewModels/TopicViewModel.h"

#include "CoreLib/DomainBeans/Content/PostsListNetRequestBean.h"
#include "CoreLib/Models/Posts.h"
#include "CoreLib/Services/Caches/CacheManageSingleton.h"
#include "CoreLib/Services/Caches/CacheTagEnum.h"
#include "CoreLib/SimpleNetworkEngine/OwnedNetRequest.h"

#include <algorithm>

// Both functions given to the base read topicPostsID_ when they run, so an id set later is used.
// The base is constructed before that member, so its constructor must not run them.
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
  // The base must read the cache again first; otherwise listOf() would return the posts of the
  // previous read.
  CachedListViewModel::transformViewModel();
  normalTopicList_ = listOf<Posts>();
  topicList_ = DynamicDetailedlyViewModelList(margeTopicList(topTopicList_, normalTopicList_), DynamicTypeEnumTopic);
}

void TopicViewModel::transformTopViewModel(const std::shared_ptr<PostsListNetRespondBean>& answer) {
  // A null answer removes the pinned posts, while the cached ones stay in the rows.
  topTopicList_ = answer ? answer->listOf<Posts>() : PostsList{};
  topicList_ = DynamicDetailedlyViewModelList(margeTopicList(topTopicList_, normalTopicList_), DynamicTypeEnumTopic);
}

namespace {

// As their rows are equal: two posts of one id (a post without an id equals none).
bool isSamePostOfTopic(const std::shared_ptr<Posts>& one, const std::shared_ptr<Posts>& other) {
  // Two null strings compare equal, so without the null tests all posts lacking an id would count
  // as the same post.
  return !one->postsId().isNull() && !other->postsId().isNull() && one->postsId() == other->postsId();
}

}  // namespace

// Pinned ids 7, 3 and cached ids 9, 3, 5 give 7, 3, 9, 5. Only cached posts are filtered, and only
// against the pinned ones: repeats within either list remain.
TopicViewModel::PostsList TopicViewModel::margeTopicList(const PostsList& topTopicList, const PostsList& normalTopicList) {
  PostsList merged = topTopicList;
  for (const auto& posts : normalTopicList) {
    // The null tests come before the id comparison, which dereferences both posts. A null cached
    // post never matches and is appended as it is.
    const bool pinned = std::any_of(topTopicList.begin(), topTopicList.end(),
                                    [&](const auto& top) { return top && posts && isSamePostOfTopic(top, posts); });
    if (!pinned) merged.append(posts);
  }
  return merged;
}

/*
 * Keeps a popular list and a search result list side by side, with topicType_ choosing which of
 * them the row methods read. The commands switch that mode as they start, and their answers fill
 * the matching list later. A search also fixes at its start whether its answer will append or
 * replace, and the answer handler relies on that choice. The popular list can be filled from the
 * cache as well, without a request.
 */
#include "CoreLib/ViewModels/TopicTitleListViewModel.h"

#include "CoreLib/DomainBeans/Base/ListRequestDirectionEnum.h"
#include "CoreLib/DomainBeans/Content/SearchTopicNetRequestBean.h"
#include "CoreLib/DomainBeans/Content/TopicListNetRequestBean.h"
#include "CoreLib/DomainBeans/Content/TopicListNetRespondBean.h"
#include "CoreLib/DomainBeans/Content/TopicListSortTypeEnum.h"
#include "CoreLib/Models/Topic.h"
#include "CoreLib/Services/Caches/CacheManageSingleton.h"
#include "CoreLib/Services/Caches/CacheTagEnum.h"
#include "CoreLib/SimpleNetworkEngine/OwnedNetRequest.h"

// Two of the types share the hot-list tag and so read the same cached list. Callers must test the
// result before using it, since an unknown type has no tag.
std::optional<int> TopicTitleListViewModel::cacheTagForTopicType(int topicType) {
  switch (topicType) {
    case TopicTypeEnumAll:
    case TopicTypeEnumTextAndPictureWithoutWeibo:
      return CacheTagEnumHotTopicList;
    case TopicTypeEnumTextAndPicture:
      return CacheTagEnumImageTextTopicList;
    case TopicTypeEnumVoice:
      return CacheTagEnumVoiceTopicList;
    default:
      return std::nullopt;
  }
}

TopicTitleListViewModel::TopicTitleListViewModel(QObject* parent)
    : QObject(parent),
      requestTopicListCommand_([this](const int& topicType) {
        // The mode changes before the answer comes, so until then the rows show the popular topics
        // already held.
        topicType_ = ModeList;
        return OwnedNetRequest::signalFor(this, std::make_shared<TopicListNetRequestBean>(TopicListSortTypeEnumHot, topicType))
            .takeUntil(listCancelled_.asSignal());
      }),
      cancelRequestTopicListCommand_([this](const int&) {
        topicType_ = ModeList;
        listCancelled_.sendNext(0);
        return Signal<int, NoError>::empty();
      }),
      requestSearchTopicCommand_([this](const SearchInput& input) {
        topicType_ = ModeSearch;
        // The next page follows the results held, of their keyword; without results it is a first page.
        appendsSearch_ = input.nextPage && !searchTopics_.isEmpty();
        // Stays unset for a first page. For a next page it is the last result's creation time as
        // text: 1500 becomes "1500".
        QString anchorId;
        if (appendsSearch_) {
          anchorId = QString::number(searchTopics_.last()->createTime());
        } else {
          // Only a first page takes the keyword from the input. With results for "cat" held, the
          // input "dog" with nextPage set still asks for more of "cat"; with no results held, it
          // starts a search for "dog".
          searchKeyword_ = input.keyword;
        }
        auto bean = std::make_shared<SearchTopicNetRequestBean>(anchorId, ListRequestDirectionEnumMore, searchKeyword_,
                                                                topicTypeEnum_);
        return OwnedNetRequest::signalFor(this, std::move(bean)).takeUntil(searchCancelled_.asSignal());
      }),
      cancelRequestSearchTopicCommand_([this](const int&) {
        // The mode goes back to the popular list even when no search is running; the results and
        // their keyword are kept.
        topicType_ = ModeList;
        searchCancelled_.sendNext(0);
        return Signal<int, NoError>::empty();
      }) {
  // Subscribed before the screen: it always reloads from updated state.
  requestTopicListCommand_.values().subscribe(
      [this](const std::shared_ptr<TopicListNetRespondBean>& answer) { topics_ = answer->listOf<Topic>(); });
  // appendsSearch_ still describes this answer because the command runs one search at a time. With
  // 20 results held, a page of 5 gives 25 when appending and 5 when replacing.
  requestSearchTopicCommand_.values().subscribe([this](const std::shared_ptr<TopicListNetRespondBean>& answer) {
    const QList<std::shared_ptr<Topic>> page = answer->listOf<Topic>();
    if (appendsSearch_)
      searchTopics_ += page;
    else
      searchTopics_ = page;
    isLastPage_ = answer->isLastPage();
  });
}

bool TopicTitleListViewModel::isHasCacheForTopicType(int topicType) {
  const std::optional<int> tag = cacheTagForTopicType(topicType);
  return tag && CacheManageSingleton::sharedInstance().isHasCacheByTag(*tag);
}

void TopicTitleListViewModel::cacheFromTopicList(int topicType) {
  const std::optional<int> tag = cacheTagForTopicType(topicType);
  // Cleared before the tag is checked, so an unknown type or a missing list does not leave another
  // type's topics showing.
  topics_.clear();
  if (!tag) return;
  // The cast gives null both for no entry and for an entry of another class; items that are not
  // topics are skipped below.
  if (auto list = std::dynamic_pointer_cast<ListNetRespondBean>(CacheManageSingleton::sharedInstance().cacheByTag(*tag))) {
    for (const auto& item : list->list())
      if (auto topic = std::dynamic_pointer_cast<Topic>(item)) topics_.append(std::move(topic));
  }
}

// The heading counts as a row in list mode: 5 topics give 6 rows, and no topics still give 1.
int TopicTitleListViewModel::numberOfRows() const {
  switch (topicType_) {
    case ModeList:
      return int(topics_.size()) + 1;
    case ModeSearch:
      return int(searchTopics_.size());
    default:
      return 0;
  }
}

// In list mode the heading shifts the topics by one: with 5 topics, row 1 is index 0, row 5 is
// index 4, and rows 0 and 6 give null. In search mode the row is the index.
std::shared_ptr<Topic> TopicTitleListViewModel::topicAtRow(int row) const {
  switch (topicType_) {
    case ModeList:
      return row >= 1 && row <= topics_.size() ? topics_.at(row - 1) : nullptr;
    case ModeSearch:
      return row >= 0 && row < searchTopics_.size() ? searchTopics_.at(row) : nullptr;
    default:
      return nullptr;
  }
}

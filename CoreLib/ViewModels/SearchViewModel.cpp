/*
 * Searches topics by keyword and maps the answer onto list rows, where an optional create row
 * pushes the topics down by one. Starting a search stores the keyword and hides that row; the
 * answer is then compared with the stored keyword to decide whether the row returns.
 */
#include "CoreLib/ViewModels/SearchViewModel.h"

#include "CoreLib/DomainBeans/Base/ListRequestDirectionEnum.h"
#include "CoreLib/DomainBeans/Content/SearchTopicNetRequestBean.h"
#include "CoreLib/DomainBeans/Content/TopicListNetRespondBean.h"
#include "CoreLib/Models/Topic.h"
#include "CoreLib/Models/TopicTypeEnum.h"
#include "CoreLib/SimpleNetworkEngine/OwnedNetRequest.h"

#include <algorithm>

SearchViewModel::SearchViewModel(QObject* parent)
    : QObject(parent),
      requestSearchCommand_([this](const QString& keyword) {
        searchTitle_ = keyword;
        // Old topics stay listed meanwhile, so three topics with a create row go from 4 rows to 3
        // as soon as a search starts.
        showCreatTopic_ = false;
        // No anchor and no type: the keyword alone, so every search gets the first page of matches.
        auto bean = std::make_shared<SearchTopicNetRequestBean>(QString(), ListRequestDirectionEnumMore, keyword,
                                                                TopicTypeEnumAll);
        return OwnedNetRequest::signalFor(this, std::move(bean)).takeUntil(cancelled_.asSignal());
      }),
      cancelRequestSearchCommand_([this](const int&) {
        cancelled_.sendNext(0);
        return Signal<int, NoError>::empty();
      }) {
  // Made before the screen subscribes: the rows are ready when it reloads.
  requestSearchCommand_.values().subscribe([this](const std::shared_ptr<TopicListNetRespondBean>& answer) {
    const QList<std::shared_ptr<Topic>> topics = answer->listOf<Topic>();
    // searchTitle_ still belongs to this answer because the command runs one search at a time.
    showCreatTopic_ = showsCreatTopic(searchTitle_, topics);
    topicList_ = topics;
    isLastPage_ = answer->isLastPage();
  });
}

bool SearchViewModel::showsCreatTopic(const QString& keyword, const QList<std::shared_ptr<Topic>>& topics) {
  return std::none_of(topics.begin(), topics.end(),
                      [&keyword](const std::shared_ptr<Topic>& topic) { return topic && topic->name() == keyword; });
}

std::shared_ptr<Topic> SearchViewModel::topicAtRow(int row) const {
  // With the create row shown, row 0 becomes -1 and gives null, and row 1 gives topic 0; without
  // it, row 0 is topic 0.
  const int index = showCreatTopic_ ? row - 1 : row;
  if (index < 0 || index >= topicList_.size()) return nullptr;
  return topicList_.at(index);
}

// The keyword is kept, and a running search is not ended here: its answer fills the rows again
// unless the cancel command runs too.
void SearchViewModel::resetViewModel() {
  showCreatTopic_ = false;
  topicList_.clear();
  isLastPage_ = false;
}

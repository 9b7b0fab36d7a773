#pragma once

#include "CoreLib/Models/TopicTypeEnum.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/ErrorBean.h"
#include "Platform/Runtime/Command.h"
#include "Platform/Runtime/Subject.h"

#include <QList>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

class Topic;
class TopicListNetRespondBean;

// The topic picker's data: the popular topics of one topic type, which the list cache keeps under
// the type's tag, and a keyword search. topicType() is what the table shows: 0 the popular list, 1
// the search results; a list request or either cancel command sets 0, a search sets 1 as it starts.
//
// A search asks for the picker's own topic type (text and picture, or voice), so a voice post is
// never filed under a text topic. The first page of a keyword has no anchor and replaces the
// results; the next page is anchored at the last result's creation time and appends to them.
// Commands run one request at a time; a failure reaches errors() and changes nothing here. Main
// thread only.
class TopicTitleListViewModel : public QObject {
 public:
  // A search: the keyword, and whether it asks for the page after the results held.
  struct SearchInput {
    QString keyword;
    bool nextPage = false;
  };
  using ListCommand = Command<int, std::shared_ptr<TopicListNetRespondBean>, ErrorBean>;
  using SearchCommand = Command<SearchInput, std::shared_ptr<TopicListNetRespondBean>, ErrorBean>;
  using CancelCommand = Command<int, int, NoError>;

  enum Mode : unsigned { ModeList = 0, ModeSearch = 1 };

  // The list cache tag of a type's popular topics; nothing for a type outside 0 to 3.
  static std::optional<int> cacheTagForTopicType(int topicType);

  explicit TopicTitleListViewModel(QObject* parent = nullptr);

  // The type whose popular topics are listed and searched; the screen sets it from its own.
  int topicTypeEnum() const { return topicTypeEnum_; }
  void setTopicTypeEnum(int topicTypeEnum) { topicTypeEnum_ = topicTypeEnum; }

  unsigned topicType() const { return topicType_; }
  const QList<std::shared_ptr<Topic>>& topics() const { return topics_; }
  const QList<std::shared_ptr<Topic>>& searchTopics() const { return searchTopics_; }
  bool isLastPage() const { return isLastPage_; }
  // The keyword of the results held (of the latest search started).
  QString searchKeyword() const { return searchKeyword_; }

  // Whether the cache holds at least one popular topic of the type.
  static bool isHasCacheForTopicType(int topicType);
  // Sets topics() to the cached popular list of the type (nothing for a type outside 0 to 3).
  void cacheFromTopicList(int topicType);

  // The rows of the current mode: the heading and the popular topics, or the results.
  int numberOfRows() const;
  // The topic a row holds in the current mode; null for the heading and for a row not there.
  std::shared_ptr<Topic> topicAtRow(int row) const;
  bool isHeadingRow(int row) const { return topicType_ == ModeList && row == 0; }

  ListCommand& requestTopicListCommand() { return requestTopicListCommand_; }
  CancelCommand& cancelRequestTopicListCommand() { return cancelRequestTopicListCommand_; }
  SearchCommand& requestSearchTopicCommand() { return requestSearchTopicCommand_; }
  CancelCommand& cancelRequestSearchTopicCommand() { return cancelRequestSearchTopicCommand_; }

 private:
  int topicTypeEnum_ = TopicTypeEnumAll;
  unsigned topicType_ = ModeList;
  QList<std::shared_ptr<Topic>> topics_;
  QList<std::shared_ptr<Topic>> searchTopics_;
  bool isLastPage_ = false;
  QString searchKeyword_;
  // Whether the search under way appends a page.
  bool appendsSearch_ = false;
  Subject<int, NoError> listCancelled_;
  Subject<int, NoError> searchCancelled_;
  ListCommand requestTopicListCommand_;
  CancelCommand cancelRequestTopicListCommand_;
  SearchCommand requestSearchTopicCommand_;
  CancelCommand cancelRequestSearchTopicCommand_;
};

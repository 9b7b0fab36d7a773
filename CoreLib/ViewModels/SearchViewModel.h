#pragma once

#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/ErrorBean.h"
#include "Platform/Runtime/Command.h"
#include "Platform/Runtime/Subject.h"

#include <QList>
#include <QObject>
#include <QString>

#include <memory>

class Topic;
class TopicListNetRespondBean;

// The topic search: one keyword, the server's first page of topics whose name holds it, and whether
// the list starts with a row that offers to create a topic of exactly that name. The command takes
// the keyword; it runs one search at a time, and a failure reaches errors() and leaves the last
// answer's topics in place. Main thread only.
class SearchViewModel : public QObject {
 public:
  using SearchCommand = Command<QString, std::shared_ptr<TopicListNetRespondBean>, ErrorBean>;
  using CancelCommand = Command<int, int, NoError>;

  // Shorter keywords are refused before any request, with this toast.
  static constexpr int kMinimumKeywordLength = 2;
  static inline const QString kKeywordTooShortText = QStringLiteral("至少输入两个字符");

  explicit SearchViewModel(QObject* parent = nullptr);

  // Counted in UTF-16 units as typed, untrimmed: "  " passes, and a character outside the basic
  // plane counts as two.
  static bool isKeywordLongEnough(const QString& keyword) { return keyword.length() >= kMinimumKeywordLength; }
  // The create row is offered unless some topic of the answer has exactly the keyword as its name
  // (case and width count); an empty answer offers it too.
  static bool showsCreatTopic(const QString& keyword, const QList<std::shared_ptr<Topic>>& topics);

  SearchCommand& requestSearchCommand() { return requestSearchCommand_; }
  CancelCommand& cancelRequestSearchCommand() { return cancelRequestSearchCommand_; }

  // The keyword of the latest search, set when it starts.
  QString searchTitle() const { return searchTitle_; }
  // Cleared when a search starts; set from its answer.
  bool showCreatTopic() const { return showCreatTopic_; }
  const QList<std::shared_ptr<Topic>>& topicList() const { return topicList_; }
  bool isLastPage() const { return isLastPage_; }

  // The rows of the result list: the create row first when it is offered, then the topics.
  int numberOfRows() const { return int(topicList_.size()) + (showCreatTopic_ ? 1 : 0); }
  bool isCreatTopicRow(int row) const { return showCreatTopic_ && row == 0; }
  // The topic a row shows; null for the create row and for a row that is not there.
  std::shared_ptr<Topic> topicAtRow(int row) const;

  // Forgets the results: no create row, no topics.
  void resetViewModel();

 private:
  Subject<int, NoError> cancelled_;
  SearchCommand requestSearchCommand_;
  CancelCommand cancelRequestSearchCommand_;
  QString searchTitle_;
  bool showCreatTopic_ = false;
  QList<std::shared_ptr<Topic>> topicList_;
  bool isLastPage_ = false;
};

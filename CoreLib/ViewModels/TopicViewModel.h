#pragma once

#include "CoreLib/DomainBeans/Content/PostsListNetRespondBean.h"
#include "CoreLib/ViewModels/CachedListViewModel.h"
#include "CoreLib/ViewModels/DynamicDetailedlyViewModel.h"

#include <QList>
#include <QString>

#include <memory>

// One topic's feed: the topic's posts in pages by anchor and direction, kept by the list cache per
// topic id, and the topic's pinned posts, kept here only (the last answer's). The rows are the pinned
// posts first, in the answer's order, then the cached posts in cache order without those pinned (rows
// are equal by post id), so a pinned post shows once, as its pinned copy. A failed answer changes
// nothing. Without a topic id nothing reads or writes the cache. Main thread only.
class TopicViewModel : public CachedListViewModel {
 public:
  using TopRequestCommand = Command<int, std::shared_ptr<PostsListNetRespondBean>, ErrorBean>;
  using Rows = QList<std::shared_ptr<DynamicDetailedlyViewModel>>;

  explicit TopicViewModel(QObject* parent = nullptr);

  QString topicPostsID() const { return topicPostsID_; }
  // Stores the id; requests nothing.
  void setTopicPostsID(QString topicPostsID) { topicPostsID_ = std::move(topicPostsID); }

  RequestCommand& requestTopicCommand() { return requestCommand(); }
  CancelCommand& cancelRequestTopicCommand() { return cancelCommand(); }
  // The pinned posts of the topic; the input is ignored.
  TopRequestCommand& requestTopTopicCommand() { return requestTopTopicCommand_; }
  CancelCommand& cancelRequestTopTopicCommand() { return cancelRequestTopTopicCommand_; }

  const Rows& topicList() const { return topicList_; }
  const Rows& topTopicList() const { return topTopicList_; }
  const Rows& normalTopicList() const { return normalTopicList_; }

  bool isListEmpty() const override { return topicList_.isEmpty(); }
  void transformViewModel() override;
  // The cached rows without a request (the screen appears, a tip succeeded).
  void cacheFromTopicList() { transformViewModel(); }
  // Takes a pinned-posts answer: its posts replace the pinned rows.
  void transformTopViewModel(const std::shared_ptr<PostsListNetRespondBean>& answer);

  // Pinned rows first, then the cached rows that are not pinned.
  static Rows margeTopicList(const Rows& topTopicList, const Rows& normalTopicList);

 private:
  QString topicPostsID_;
  Rows topicList_;
  Rows topTopicList_;
  Rows normalTopicList_;
  Subject<int, NoError> topCancelled_;
  TopRequestCommand requestTopTopicCommand_;
  CancelCommand cancelRequestTopTopicCommand_;
};

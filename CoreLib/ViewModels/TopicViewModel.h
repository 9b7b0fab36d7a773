#pragma once

#include "CoreLib/DomainBeans/Content/PostsListNetRespondBean.h"
#include "CoreLib/ViewModels/CachedListViewModel.h"
#include "CoreLib/ViewModels/DynamicDetailedlyViewModelList.h"

#include <QList>
#include <QString>

#include <memory>

// One topic's feed: the topic's posts in pages by anchor and direction, kept by the list cache per
// topic id, and the topic's pinned posts, kept here only (the last answer's). The rows are the pinned
// posts first, in the answer's order, then the cached posts in cache order without those pinned (posts
// are equal by id, as their rows are), so a pinned post shows once, as its pinned copy; each row is
// made when first asked for. A failed answer changes nothing. Without a topic id nothing reads or
// writes the cache. Main thread only.
class TopicViewModel : public CachedListViewModel {
 public:
  using TopRequestCommand = Command<int, std::shared_ptr<PostsListNetRespondBean>, ErrorBean>;
  using PostsList = QList<std::shared_ptr<Posts>>;

  explicit TopicViewModel(QObject* parent = nullptr);

  QString topicPostsID() const { return topicPostsID_; }
  // Stores the id; requests nothing.
  void setTopicPostsID(QString topicPostsID) { topicPostsID_ = std::move(topicPostsID); }

  RequestCommand& requestTopicCommand() { return requestCommand(); }
  CancelCommand& cancelRequestTopicCommand() { return cancelCommand(); }
  // The pinned posts of the topic; the input is ignored.
  TopRequestCommand& requestTopTopicCommand() { return requestTopTopicCommand_; }
  CancelCommand& cancelRequestTopTopicCommand() { return cancelRequestTopTopicCommand_; }

  const DynamicDetailedlyViewModelList& topicList() const { return topicList_; }

  bool isListEmpty() const override { return topicList_.isEmpty(); }
  void transformViewModel() override;
  // The cached rows without a request (the screen appears, a tip succeeded).
  void cacheFromTopicList() { transformViewModel(); }
  // Takes a pinned-posts answer: its posts replace the pinned rows.
  void transformTopViewModel(const std::shared_ptr<PostsListNetRespondBean>& answer);

  // Pinned posts first, then the cached posts that are not pinned.
  static PostsList margeTopicList(const PostsList& topTopicList, const PostsList& normalTopicList);

 private:
  QString topicPostsID_;
  DynamicDetailedlyViewModelList topicList_;
  PostsList topTopicList_;
  PostsList normalTopicList_;
  Subject<int, NoError> topCancelled_;
  TopRequestCommand requestTopTopicCommand_;
  CancelCommand cancelRequestTopTopicCommand_;
};

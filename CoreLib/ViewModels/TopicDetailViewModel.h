#pragma once

#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/ErrorBean.h"
#include "Platform/Runtime/Command.h"
#include "Platform/Runtime/Observable.h"
#include "Platform/Runtime/Subject.h"

#include <QObject>
#include <QString>

#include <memory>

class Topic;
class TopicDetailNetRespondBean;
class FollowTopicNetRespondBean;
class UnfollowTopicNetRespondBean;

// One topic's detail: the topic of the latest answer and whether the user follows it. The detail
// command takes the topic id; follow and unfollow take the topic. Each runs one request at a time,
// a failure reaches errors() and changes nothing here, and its cancel command ends the running
// request. The view model never writes the topic's own follow state nor any list: the engine's
// answer side effects do that. Main thread only.
class TopicDetailViewModel : public QObject {
 public:
  using DetailCommand = Command<QString, std::shared_ptr<TopicDetailNetRespondBean>, ErrorBean>;
  using FollowCommand = Command<std::shared_ptr<Topic>, std::shared_ptr<FollowTopicNetRespondBean>, ErrorBean>;
  using UnfollowCommand = Command<std::shared_ptr<Topic>, std::shared_ptr<UnfollowTopicNetRespondBean>, ErrorBean>;
  using CancelCommand = Command<int, int, NoError>;

  explicit TopicDetailViewModel(QObject* parent = nullptr);

  // Null until the first detail answer.
  const std::shared_ptr<Topic>& topic() const { return topic_; }
  bool isFollowed() const { return isFollowed_.get(); }
  // Calls at once with the current value, then on every set.
  const Observable<bool>& isFollowedObservable() const { return isFollowed_; }

  DetailCommand& requestTopicDetailCommand() { return requestTopicDetailCommand_; }
  CancelCommand& cancelRequestTopicDetailCommand() { return cancelRequestTopicDetailCommand_; }
  FollowCommand& requestFollowTopicCommand() { return requestFollowTopicCommand_; }
  CancelCommand& cancelRequestFollowTopicCommand() { return cancelRequestFollowTopicCommand_; }
  UnfollowCommand& requestUnFollowTopicCommand() { return requestUnFollowTopicCommand_; }
  CancelCommand& cancelRequestUnFollowTopicCommand() { return cancelRequestUnFollowTopicCommand_; }

 private:
  std::shared_ptr<Topic> topic_;
  Observable<bool> isFollowed_{false};
  Subject<int, NoError> detailCancelled_;
  Subject<int, NoError> followCancelled_;
  Subject<int, NoError> unfollowCancelled_;
  DetailCommand requestTopicDetailCommand_;
  CancelCommand cancelRequestTopicDetailCommand_;
  FollowCommand requestFollowTopicCommand_;
  CancelCommand cancelRequestFollowTopicCommand_;
  UnfollowCommand requestUnFollowTopicCommand_;
  CancelCommand cancelRequestUnFollowTopicCommand_;
};

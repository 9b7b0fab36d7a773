#pragma once

#include <QString>
#include <memory>

#include "CoreLib/Models/Base/ListItem.h"
#include "CoreLib/Models/LoginNetRespondBean.h"
#include "CoreLib/Models/TopicFollowStateEnum.h"
#include "CoreLib/Models/TopicTypeEnum.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/INetRequestHandle.h"
#include "Platform/Runtime/Observable.h"

// One topic. Topics are shared like posts (the topic lists, the screens and the follow requests hold
// the same instance) and two topics are equal when they are of exactly the same class with the same
// topicId. A topic follows and unfollows itself; its follow state is what the follow buttons show.
class Topic : public ListItem, public std::enable_shared_from_this<Topic> {
  DECLARED_CLASS(Topic)

 public:
  Topic() = default;

  QString topicId() const { return topicId_; }
  void setTopicId(QString topicId) { topicId_ = std::move(topicId); }
  QString iconUrl() const { return iconUrl_; }
  void setIconUrl(QString iconUrl) { iconUrl_ = std::move(iconUrl); }
  QString name() const { return name_; }
  void setName(QString name) { name_ = std::move(name); }
  QString intro() const { return intro_; }
  void setIntro(QString intro) { intro_ = std::move(intro); }
  const std::shared_ptr<LoginNetRespondBean>& publisher() const { return publisher_; }
  void setPublisher(std::shared_ptr<LoginNetRespondBean> publisher) { publisher_ = std::move(publisher); }
  const std::shared_ptr<LoginNetRespondBean>& creator() const { return creator_; }
  void setCreator(std::shared_ptr<LoginNetRespondBean> creator) { creator_ = std::move(creator); }
  // Seconds since 1970; the setter takes the server's milliseconds.
  qint64 creationDate() const;
  void setCreationDate(qint64 milliseconds) { creationDate_ = milliseconds; }
  bool isFollowed() const { return isFollowed_; }
  void setIsFollowed(bool isFollowed) { isFollowed_ = isFollowed; }
  QString shareUrl() const { return shareUrl_; }
  void setShareUrl(QString shareUrl) { shareUrl_ = std::move(shareUrl); }
  TopicTypeEnum topicType() const { return topicType_; }
  void setTopicType(TopicTypeEnum topicType) { topicType_ = topicType; }

  // Never Unknown once read: an unset state is derived from isFollowed and kept.
  TopicFollowStateEnum topicFollowStateEnum() const;
  // Followed and NotFollowed also set isFollowed; Requesting leaves it alone. Observers hear every
  // set, the same state again included.
  void setTopicFollowStateEnum(TopicFollowStateEnum state);
  // Calls `observer` with the state at once (derived as the getter derives it), then on every set:
  // a follow or unfollow and its answer, and the list cache's marks at login, user refresh and
  // logout, all of which go through the setter. Ends with `owner` or the answered Disposable.
  Disposable observeTopicFollowStateEnum(QObject* owner, std::function<void(TopicFollowStateEnum)> observer) const;

  // Sends a follow request through the engine unless the topic is followed or a follow request of
  // this topic is under way; a running unfollow request is cancelled. While it runs the state is
  // Requesting; it ends Followed on success and NotFollowed on failure. unfollow() is the mirror
  // image. Only a topic held by a std::shared_ptr sends: the request keeps it alive until it ends.
  void follow();
  void unfollow();

  const NetRequestHandle& netRequestHandleForFollowTopic() const { return netRequestHandleForFollowTopic_; }
  const NetRequestHandle& netRequestHandleForUnFollowTopic() const { return netRequestHandleForUnFollowTopic_; }

  bool isEqual(const BaseModel* other) const override;
  size_t hash() const override;

 private:
  void sendFollowRequest(bool follow);

  QString topicId_;
  QString iconUrl_;
  QString name_;
  QString intro_;
  std::shared_ptr<LoginNetRespondBean> publisher_;
  std::shared_ptr<LoginNetRespondBean> creator_;
  qint64 creationDate_ = 0;
  bool isFollowed_ = false;
  QString shareUrl_;
  TopicTypeEnum topicType_ = TopicTypeEnumAll;
  // Local state, kept out of the declared fields: never from the server, neither archived nor copied
  // (only the instance that sent a request ever sees it end, so nothing else may show one under way).
  mutable Observable<TopicFollowStateEnum> topicFollowStateEnum_{TopicFollowStateEnumUnknown};
  // Run-time state of this object: never filled, archived or copied.
  NetRequestHandle netRequestHandleForFollowTopic_;
  NetRequestHandle netRequestHandleForUnFollowTopic_;
};

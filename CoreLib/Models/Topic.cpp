/*
 * Declares a topic's fields and runs its follow state through request and answer. follow() and
 * unfollow() share one routine, which skips needless requests, cancels the opposite one, shows
 * Requesting and then settles on the result. State changes made by requests go through
 * setTopicFollowStateEnum, which keeps isFollowed in step and tells observers. The state starts
 * Unknown and is resolved from isFollowed when first read.
 */
#include "CoreLib/Models/Topic.h"

#include "CoreLib/DomainBeans/Content/FollowTopicNetRequestBean.h"
#include "CoreLib/DomainBeans/Content/UnfollowTopicNetRequestBean.h"
#include "CoreLib/Models/Base/FieldDeclaration.h"
#include "CoreLib/Models/ModelIdEquality.h"
#include "CoreLib/Models/ServerTime.h"
#include "CoreLib/Services/Background/ServiceRequestSender.h"
#include "Platform/Runtime/Log.h"

DEFINE_DECLARED_CLASS(Topic, ListItem,
    field("topicId", &Topic::topicId_).jsonKey("id"),
    field("iconUrl", &Topic::iconUrl_),
    field("name", &Topic::name_),
    field("intro", &Topic::intro_),
    field("publisher", &Topic::publisher_),
    field("creator", &Topic::creator_),
    field("creationDate", &Topic::creationDate_),
    field("isFollowed", &Topic::isFollowed_),
    field("shareUrl", &Topic::shareUrl_),
    field("topicType", &Topic::topicType_))

qint64 Topic::creationDate() const { return ServerTime::seconds(creationDate_); }

TopicFollowStateEnum Topic::topicFollowStateEnum() const {
  // The derived state is stored, so from then on setIsFollowed alone no longer changes what this
  // answers.
  if (topicFollowStateEnum_.get() == TopicFollowStateEnumUnknown) {
    topicFollowStateEnum_.set(isFollowed_ ? TopicFollowStateEnumFollowed : TopicFollowStateEnumNotFollowed);
  }
  return topicFollowStateEnum_.get();
}

void Topic::setTopicFollowStateEnum(TopicFollowStateEnum state) {
  // isFollowed first, so an observer reading the topic finds both in step.
  if (state == TopicFollowStateEnumFollowed) isFollowed_ = true;
  // Requesting and Unknown match neither test and leave isFollowed as it was; after Unknown the
  // next read derives the state from it again.
  if (state == TopicFollowStateEnumNotFollowed) isFollowed_ = false;
  topicFollowStateEnum_.set(state);
}

Disposable Topic::observeTopicFollowStateEnum(QObject* owner, std::function<void(TopicFollowStateEnum)> observer) const {
  // Calling an empty std::function throws, so without an observer nothing is subscribed.
  if (!observer) return Disposable();
  // Read only for its effect: it resolves Unknown before the subscription, so the first call gets
  // a real state.
  topicFollowStateEnum();
  return topicFollowStateEnum_.observe(owner, [observer = std::move(observer)](const TopicFollowStateEnum& state) {
    observer(state);
  });
}

void Topic::follow() { sendFollowRequest(true); }

void Topic::unfollow() { sendFollowRequest(false); }

void Topic::sendFollowRequest(bool follow) {
  const TopicFollowStateEnum done = follow ? TopicFollowStateEnumFollowed : TopicFollowStateEnumNotFollowed;
  const TopicFollowStateEnum undone = follow ? TopicFollowStateEnumNotFollowed : TopicFollowStateEnumFollowed;
  // References, so that the handle assigned at the end lands in the topic's own member.
  NetRequestHandle& handle = follow ? netRequestHandleForFollowTopic_ : netRequestHandleForUnFollowTopic_;
  NetRequestHandle& opposite = follow ? netRequestHandleForUnFollowTopic_ : netRequestHandleForFollowTopic_;

  // Reading through the getter settles Unknown first: follow() on an untouched topic with
  // isFollowed true returns here.
  if (topicFollowStateEnum() == done) return;
  if (handle && handle->isBusy()) return;
  // Null when no shared_ptr owns the topic. The callbacks capture this pointer, so the topic
  // outlives the request.
  const std::shared_ptr<Topic> self = weak_from_this().lock();
  if (!self) {
    Log::line(QStringLiteral("Topic %1 is not shared: its follow request is not sent").arg(topicId_));
    return;
  }
  // Reached when follow() is called during an unfollow, as Requesting is not yet Followed. It
  // precedes setting Requesting, so a state set during the cancel would be overwritten.
  if (opposite) opposite->cancel();

  NetRequestBeanPtr bean;
  if (follow) {
    bean = std::make_shared<FollowTopicNetRequestBean>(self);
  } else {
    bean = std::make_shared<UnfollowTopicNetRequestBean>(self);
  }
  // The engine's begin would run before the call returns; setting the state here is the same.
  setTopicFollowStateEnum(TopicFollowStateEnumRequesting);
  // The answer's cache update sets the state only on the hot list's equal topic; setting it here too
  // means no topic object is left showing "request under way" after a success.
  handle = ServiceRequestSender::send(
      bean, [self, done](const SimpleNetworkEngineSingleton::NetRespondBeanPtr&) { self->setTopicFollowStateEnum(done); },
      [self, undone](const ErrorBean&) { self->setTopicFollowStateEnum(undone); });
}

bool Topic::isEqual(const BaseModel* other) const { return ModelIdEquality::isEqual(*this, other, &Topic::topicId); }

size_t Topic::hash() const { return ModelIdEquality::hash(topicId_); }

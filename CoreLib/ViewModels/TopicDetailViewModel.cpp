/*
 * Each of the three requests has the same build: a producer makes a bean from the command's input,
 * and takeUntil ties the resulting signal to a Subject that the matching cancel command fires.
 * Answers come back through values() into topic_ and isFollowed_. Because each request has its own
 * Subject, cancelling one leaves the other two running.
 */
#include "CoreLib/ViewModels/TopicDetailViewModel.h"

#include "CoreLib/DomainBeans/Content/FollowTopicNetRequestBean.h"
#include "CoreLib/DomainBeans/Content/FollowTopicNetRespondBean.h"
#include "CoreLib/DomainBeans/Content/TopicDetailNetRequestBean.h"
#include "CoreLib/DomainBeans/Content/TopicDetailNetRespondBean.h"
#include "CoreLib/DomainBeans/Content/UnfollowTopicNetRequestBean.h"
#include "CoreLib/DomainBeans/Content/UnfollowTopicNetRespondBean.h"
#include "CoreLib/Models/Topic.h"
#include "CoreLib/SimpleNetworkEngine/OwnedNetRequest.h"

TopicDetailViewModel::TopicDetailViewModel(QObject* parent)
    : QObject(parent),
      requestTopicDetailCommand_([this](const QString& topicId) {
        return OwnedNetRequest::signalFor(this, std::make_shared<TopicDetailNetRequestBean>(topicId))
            .takeUntil(detailCancelled_.asSignal());
      }),
      cancelRequestTopicDetailCommand_([this](const int&) {
        // The 0 carries no meaning: takeUntil reacts to the arrival of a value, not to the value.
        // The empty signal then finishes the cancel command without giving a result.
        detailCancelled_.sendNext(0);
        return Signal<int, NoError>::empty();
      }),
      requestFollowTopicCommand_([this](const std::shared_ptr<Topic>& topic) {
        return OwnedNetRequest::signalFor(this, std::make_shared<FollowTopicNetRequestBean>(topic))
            .takeUntil(followCancelled_.asSignal());
      }),
      cancelRequestFollowTopicCommand_([this](const int&) {
        followCancelled_.sendNext(0);
        return Signal<int, NoError>::empty();
      }),
      requestUnFollowTopicCommand_([this](const std::shared_ptr<Topic>& topic) {
        return OwnedNetRequest::signalFor(this, std::make_shared<UnfollowTopicNetRequestBean>(topic))
            .takeUntil(unfollowCancelled_.asSignal());
      }),
      cancelRequestUnFollowTopicCommand_([this](const int&) {
        unfollowCancelled_.sendNext(0);
        return Signal<int, NoError>::empty();
      }) {
  // Subscribed before any screen, so the screen finds the state updated when it hears an answer.
  requestTopicDetailCommand_.values().subscribe([this](const std::shared_ptr<TopicDetailNetRespondBean>& answer) {
    // An answer without a topic keeps the previous topic and follow state.
    if (!answer || !answer->topic()) return;
    // The topic is replaced before the flag is set, so whoever observes the flag already reads the
    // new topic().
    topic_ = answer->topic();
    isFollowed_.set(topic_->isFollowed());
  });
  // The answer's content is not read; its arrival alone changes the flag.
  requestFollowTopicCommand_.values().subscribe([this](const auto&) { isFollowed_.set(true); });
  requestUnFollowTopicCommand_.values().subscribe([this](const auto&) { isFollowed_.set(false); });
}

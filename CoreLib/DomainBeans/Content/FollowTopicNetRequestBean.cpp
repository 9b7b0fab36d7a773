/*
 * Declares the follow request: it holds a whole Topic, but the POST to "followtopic" sends only
 * that topic's id.
 */
#include "CoreLib/DomainBeans/Content/FollowTopicNetRequestBean.h"

#include "CoreLib/DomainBeans/Content/FollowTopicNetRespondBean.h"
#include "CoreLib/DomainBeans/DomainBeanDeclaration.h"
#include "CoreLib/Models/Base/FieldDeclaration.h"
#include "CoreLib/Models/Topic.h"

DEFINE_DECLARED_CLASS(FollowTopicNetRequestBean, DeclaredObject,
    field("topic", &FollowTopicNetRequestBean::topic_))

namespace {
const bool declaredFollowTopicNetRequestBean = declareDomainBean<FollowTopicNetRequestBean>(
    {.path = "followtopic", .httpMethod = "POST"},
    {Param::requiredFromModel(&FollowTopicNetRequestBean::topic, &Topic::topicId, "topicId")});
}  // namespace

FollowTopicNetRequestBean::FollowTopicNetRequestBean(std::shared_ptr<Topic> topic)
    : topic_(std::move(topic)) {}

/*
 * Describes the request that stops following a topic. The bean holds the whole topic, but the
 * parameter is taken from it through Topic::topicId.
 */
#include "CoreLib/DomainBeans/Content/UnfollowTopicNetRequestBean.h"

#include "CoreLib/DomainBeans/Content/UnfollowTopicNetRespondBean.h"
#include "CoreLib/DomainBeans/DomainBeanDeclaration.h"
#include "CoreLib/Models/Base/FieldDeclaration.h"
#include "CoreLib/Models/Topic.h"

DEFINE_DECLARED_CLASS(UnfollowTopicNetRequestBean, DeclaredObject,
    field("topic", &UnfollowTopicNetRequestBean::topic_))

namespace {
// The rule chains two getters, bean to topic and topic to id, and marks the resulting "topicId" as
// required.
const bool declaredUnfollowTopicNetRequestBean = declareDomainBean<UnfollowTopicNetRequestBean>(
    {.path = "unfollowtopic", .httpMethod = "POST"},
    {Param::requiredFromModel(&UnfollowTopicNetRequestBean::topic, &Topic::topicId, "topicId")});
}  // namespace

UnfollowTopicNetRequestBean::UnfollowTopicNetRequestBean(std::shared_ptr<Topic> topic)
    : topic_(std::move(topic)) {}

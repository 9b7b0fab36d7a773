/*
 * Describes the request for a single topic, with the topic's id as its one required parameter. The
 * declaration runs when the constant below is initialised, not when a request is created.
 */
#include "CoreLib/DomainBeans/Content/TopicDetailNetRequestBean.h"

#include "CoreLib/DomainBeans/Content/TopicDetailNetRespondBean.h"
#include "CoreLib/DomainBeans/DomainBeanDeclaration.h"
#include "CoreLib/Models/Base/FieldDeclaration.h"

DEFINE_DECLARED_CLASS(TopicDetailNetRequestBean, DeclaredObject,
    field("topicId", &TopicDetailNetRequestBean::topicId_))

namespace {
const bool declaredTopicDetailNetRequestBean = declareDomainBean<TopicDetailNetRequestBean>(
    {.path = "topicdetail", .httpMethod = "POST"},
    {Param::required("topicId")});
}  // namespace

TopicDetailNetRequestBean::TopicDetailNetRequestBean(QString topicId)
    : topicId_(std::move(topicId)) {}

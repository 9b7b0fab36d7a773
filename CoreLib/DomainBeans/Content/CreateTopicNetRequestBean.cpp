/*
 * Declares the topic creation request, a POST to "createtopic". Icon, name and intro must be
 * filled in, and an empty one refuses the request before it is sent.
 */
#include "CoreLib/DomainBeans/Content/CreateTopicNetRequestBean.h"

#include "CoreLib/DomainBeans/Content/CreateTopicNetRespondBean.h"
#include "CoreLib/DomainBeans/DomainBeanDeclaration.h"
#include "CoreLib/Models/Base/FieldDeclaration.h"

DEFINE_DECLARED_CLASS(CreateTopicNetRequestBean, DeclaredObject,
    field("topicIcon", &CreateTopicNetRequestBean::topicIcon_),
    field("topicName", &CreateTopicNetRequestBean::topicName_),
    field("topicIntro", &CreateTopicNetRequestBean::topicIntro_),
    field("topicType", &CreateTopicNetRequestBean::topicType_))

namespace {
const bool declaredCreateTopicNetRequestBean = declareDomainBean<CreateTopicNetRequestBean>(
    {.path = "createtopic", .httpMethod = "POST"},
    {Param::required("topicIcon"),
     Param::required("topicIntro"),
     Param::required("topicName"),
     Param::always("topicType")});
}  // namespace

// Name comes before intro here, while the parameter list above names them the other way round.
CreateTopicNetRequestBean::CreateTopicNetRequestBean(QString topicIcon, QString topicName,
                                                     QString topicIntro, qint64 topicType)
    : topicIcon_(std::move(topicIcon)), topicName_(std::move(topicName)), topicIntro_(std::move(topicIntro)),
      topicType_(topicType) {}

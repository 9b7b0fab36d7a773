/*
 * Declares the feedback POST operation on top of the post-submitting bean, sending only its text
 * and picture ids.
 */
#include "CoreLib/DomainBeans/Welfare/FeedbackNetRequestBean.h"

#include "CoreLib/DomainBeans/DomainBeanDeclaration.h"
#include "CoreLib/DomainBeans/Welfare/FeedbackNetRespondBean.h"
#include "CoreLib/Models/TopicTypeEnum.h"
#include "CoreLib/Models/Base/FieldDeclaration.h"

DEFINE_DECLARED_CLASS(FeedbackNetRequestBean, SubmitPostsNetRequestBean)

namespace {

const bool declaredFeedbackNetRequestBean = declareDomainBean<FeedbackNetRequestBean>(
    {.path = "feedback", .httpMethod = "POST"},
    {Param::optional("text"),
     Param::with<FeedbackNetRequestBean>([](const FeedbackNetRequestBean& bean, ParamsBuilder& params) {
       // The ids go out under imageList, and feedback without pictures omits that parameter.
       const QString images = bean.imageIdsFromServer();
       if (!images.isEmpty()) params.put(QStringLiteral("imageList"), images);
     })});

}  // namespace

// No step sends the topic type, so TopicTypeEnumAll merely fills the base constructor's argument.
FeedbackNetRequestBean::FeedbackNetRequestBean() : SubmitPostsNetRequestBean(QString(), QString(),
                                               TopicTypeEnumAll) {}

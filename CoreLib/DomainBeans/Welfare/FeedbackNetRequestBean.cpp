#include "CoreLib/DomainBeans/Welfare/FeedbackNetRequestBean.h"

#include "CoreLib/DomainBeans/DomainBeanDeclaration.h"
#include "CoreLib/DomainBeans/Welfare/FeedbackNetRespondBean.h"
#include "CoreLib/Models/TopicTypeEnum.h"
#include "CoreLib/Models/Base/FieldDeclaration.h"

DEFINE_DECLARED_CLASS(FeedbackNetRequestBean, SubmitPostsNetRequestBean)

namespace {

using Bean = FeedbackNetRequestBean;

const bool declared = declareDomainBean<Bean>(
    {.path = "feedback", .httpMethod = "POST"},
    {Param::optional("text"), Param::with<Bean>([](const Bean& bean, ParamsBuilder& params) {
       const QString images = bean.imageIdsFromServer();
       if (!images.isEmpty()) params.put(QStringLiteral("imageList"), images);
     })});

}  // namespace

FeedbackNetRequestBean::FeedbackNetRequestBean() : SubmitPostsNetRequestBean(QString(), QString(),
                                               TopicTypeEnumAll) {}

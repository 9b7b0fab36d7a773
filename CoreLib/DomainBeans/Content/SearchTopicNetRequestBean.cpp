/*
 * Describes the topic search request: which members count as named fields, and the path, method
 * and parameters it is sent with. The parameter rules name the fields by the strings given to
 * field(), so renaming one means changing both places.
 */
#include "CoreLib/DomainBeans/Content/SearchTopicNetRequestBean.h"

#include "CoreLib/DomainBeans/Content/TopicListNetRespondBean.h"
#include "CoreLib/DomainBeans/DomainBeanDeclaration.h"
#include "CoreLib/Models/Base/FieldDeclaration.h"

DEFINE_DECLARED_CLASS(SearchTopicNetRequestBean, ListNetRequestBean,
    field("keyword", &SearchTopicNetRequestBean::keyword_),
    field("topicType", &SearchTopicNetRequestBean::topicType_))

namespace {
// The constant exists for its initialiser, which declares the bean during static initialisation.
const bool declaredSearchTopicNetRequestBean = declareDomainBean<SearchTopicNetRequestBean>(
    {.path = "searchtopic", .httpMethod = "POST"},
    {Param::required("keyword"), Param::optional("topicType"), Param::anchorOfBean()});
}  // namespace

SearchTopicNetRequestBean::SearchTopicNetRequestBean(QString anchorId, ListRequestDirectionEnum direction,
                                                     QString keyword, qint64 topicType)
    : ListNetRequestBean(std::move(anchorId), direction), keyword_(std::move(keyword)), topicType_(topicType) {}

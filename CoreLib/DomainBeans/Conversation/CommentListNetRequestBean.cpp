/*
 * Describes the request for a page of a post's comments. The anchor and direction are handed to
 * the list base, while the post is kept here to supply its id.
 */
#include "CoreLib/DomainBeans/Conversation/CommentListNetRequestBean.h"

#include "CoreLib/DomainBeans/Conversation/CommentListNetRespondBean.h"
#include "CoreLib/DomainBeans/DomainBeanDeclaration.h"
#include "CoreLib/Models/Base/FieldDeclaration.h"
#include "CoreLib/Models/Posts.h"

DEFINE_DECLARED_CLASS(CommentListNetRequestBean, ListNetRequestBean,
    field("posts", &CommentListNetRequestBean::posts_))

namespace {
// The post is required as a whole, and its postsId goes out under a slightly different name,
// "postId".
const bool declaredCommentListNetRequestBean = declareDomainBean<CommentListNetRequestBean>(
    {.path = "commentlist", .httpMethod = "POST"},
    {Param::required("posts"),
     Param::anchorOfBean(),
     Param::fromModel(&CommentListNetRequestBean::posts, &Posts::postsId, "postId")});
}  // namespace

CommentListNetRequestBean::CommentListNetRequestBean(QString anchorId, ListRequestDirectionEnum direction,
                                                     std::shared_ptr<Posts> posts)
    : ListNetRequestBean(std::move(anchorId), direction), posts_(std::move(posts)) {}

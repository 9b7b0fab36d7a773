/*
 * Declares the writecomment POST operation, which sends the comment text and two values read from
 * the post. The steps run in order, so an empty content is refused before the post is looked at.
 */
#include "CoreLib/DomainBeans/Conversation/WriteCommentNetRequestBean.h"

#include "CoreLib/DomainBeans/CommentTypeFromPostsType.h"
#include "CoreLib/DomainBeans/Conversation/WriteCommentNetRespondBean.h"
#include "CoreLib/DomainBeans/DomainBeanDeclaration.h"
#include "CoreLib/Models/Base/FieldDeclaration.h"
#include "CoreLib/Models/Posts.h"

DEFINE_DECLARED_CLASS(WriteCommentNetRequestBean, DeclaredObject,
    field("content", &WriteCommentNetRequestBean::content_),
    field("sourcePosts", &WriteCommentNetRequestBean::sourcePosts_))

namespace {
// sourcePosts is an object and is only tested for presence. The server learns of the post through
// postId and commentType, the latter worked out from the post by CommentTypeOfPosts.
const bool declaredWriteCommentNetRequestBean = declareDomainBean<WriteCommentNetRequestBean>(
    {.path = "writecomment", .httpMethod = "POST"},
    {Param::required("content"),
     Param::required("sourcePosts"),
     Param::fromModel(&WriteCommentNetRequestBean::sourcePosts, &Posts::postsId, "postId"),
     Param::fromModel(&WriteCommentNetRequestBean::sourcePosts, &CommentTypeOfPosts<Posts>, "commentType")});
}  // namespace

WriteCommentNetRequestBean::WriteCommentNetRequestBean(QString content, std::shared_ptr<Posts> sourcePosts)
    : content_(std::move(content)), sourcePosts_(std::move(sourcePosts)) {}

/*
 * Describes the request that deletes a comment. The caller gives a post and a comment id; the
 * post's id and the comment type are both derived from the post, so they cannot disagree with each
 * other.
 */
#include "CoreLib/DomainBeans/Conversation/DeleteCommentNetRequestBean.h"

#include "CoreLib/DomainBeans/CommentTypeFromPostsType.h"
#include "CoreLib/DomainBeans/Conversation/DeleteCommentNetRespondBean.h"
#include "CoreLib/DomainBeans/DomainBeanDeclaration.h"
#include "CoreLib/Models/Base/FieldDeclaration.h"
#include "CoreLib/Models/Posts.h"

DEFINE_DECLARED_CLASS(DeleteCommentNetRequestBean, DeclaredObject,
    field("sourcePosts", &DeleteCommentNetRequestBean::sourcePosts_),
    field("deleteCommentId", &DeleteCommentNetRequestBean::deleteCommentId_))

namespace {
// The second argument of required is the name sent: deleteCommentId goes out as "commentId". The
// comment type is computed by a function over the post, not stored in the bean.
const bool declaredDeleteCommentNetRequestBean = declareDomainBean<DeleteCommentNetRequestBean>(
    {.path = "deletecomment", .httpMethod = "POST"},
    {Param::required("sourcePosts"),
     Param::required("deleteCommentId", "commentId"),
     Param::fromModel(&DeleteCommentNetRequestBean::sourcePosts, &Posts::postsId, "postId"),
     Param::fromModel(&DeleteCommentNetRequestBean::sourcePosts, &CommentTypeOfPosts<Posts>, "commentType")});
}  // namespace

DeleteCommentNetRequestBean::DeleteCommentNetRequestBean(std::shared_ptr<Posts> sourcePosts, QString deleteCommentId)
    : sourcePosts_(std::move(sourcePosts)), deleteCommentId_(std::move(deleteCommentId)) {}

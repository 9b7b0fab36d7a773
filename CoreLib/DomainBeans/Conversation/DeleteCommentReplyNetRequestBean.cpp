/*
 * Describes the request that removes the answer to a comment. It identifies the answer by the
 * comment and its post, with no id for the answer itself.
 */
#include "CoreLib/DomainBeans/Conversation/DeleteCommentReplyNetRequestBean.h"

#include "CoreLib/DomainBeans/Conversation/DeleteCommentReplyNetRespondBean.h"
#include "CoreLib/DomainBeans/DomainBeanDeclaration.h"
#include "CoreLib/Models/Base/FieldDeclaration.h"
#include "CoreLib/Models/Comment.h"
#include "CoreLib/Models/Posts.h"

DEFINE_DECLARED_CLASS(DeleteCommentReplyNetRequestBean, DeclaredObject,
    field("posts", &DeleteCommentReplyNetRequestBean::posts_),
    field("comment", &DeleteCommentReplyNetRequestBean::comment_))

namespace {
// Both models are required, and each then supplies one id: "commentId" from the comment and
// "postId" from the post, whose own getter is called postsId.
const bool declaredDeleteCommentReplyNetRequestBean = declareDomainBean<DeleteCommentReplyNetRequestBean>(
    {.path = "deletecommentreply", .httpMethod = "POST"},
    {Param::required("comment"),
     Param::required("posts"),
     Param::fromModel(&DeleteCommentReplyNetRequestBean::comment, &Comment::commentId, "commentId"),
     Param::fromModel(&DeleteCommentReplyNetRequestBean::posts, &Posts::postsId, "postId")});
}  // namespace

DeleteCommentReplyNetRequestBean::DeleteCommentReplyNetRequestBean(std::shared_ptr<Posts> posts,
                                                                   std::shared_ptr<Comment> comment)
    : posts_(std::move(posts)), comment_(std::move(comment)) {}

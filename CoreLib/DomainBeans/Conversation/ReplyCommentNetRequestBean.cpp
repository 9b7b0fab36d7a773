/*
 * Declares the replycomment POST operation, which sends the reply text together with values read
 * from the two models the bean holds. The presence checks come first, so a bean without post,
 * comment or text is refused before either model is read.
 */
#include "CoreLib/DomainBeans/Conversation/ReplyCommentNetRequestBean.h"

#include "CoreLib/DomainBeans/CommentTypeFromPostsType.h"
#include "CoreLib/DomainBeans/Conversation/ReplyCommentNetRespondBean.h"
#include "CoreLib/DomainBeans/DomainBeanDeclaration.h"
#include "CoreLib/Models/Base/FieldDeclaration.h"
#include "CoreLib/Models/Comment.h"
#include "CoreLib/Models/Posts.h"

DEFINE_DECLARED_CLASS(ReplyCommentNetRequestBean, DeclaredObject,
    field("posts", &ReplyCommentNetRequestBean::posts_),
    field("comment", &ReplyCommentNetRequestBean::comment_),
    field("content", &ReplyCommentNetRequestBean::content_))

namespace {
// The posts and comment fields are objects, so their required steps only test presence. What goes
// out for them is postId, commentId and commentType; fromModel leaves out an empty text rather
// than refusing.
const bool declaredReplyCommentNetRequestBean = declareDomainBean<ReplyCommentNetRequestBean>(
    {.path = "replycomment", .httpMethod = "POST"},
    {Param::required("posts"),
     Param::required("comment"),
     Param::required("content"),
     Param::fromModel(&ReplyCommentNetRequestBean::posts, &Posts::postsId, "postId"),
     Param::fromModel(&ReplyCommentNetRequestBean::comment, &Comment::commentId, "commentId"),
     Param::fromModel(&ReplyCommentNetRequestBean::posts, &CommentTypeOfPosts<Posts>, "commentType")});
}  // namespace

ReplyCommentNetRequestBean::ReplyCommentNetRequestBean(std::shared_ptr<Posts> posts,
                                                       std::shared_ptr<Comment> comment, QString content)
    : posts_(std::move(posts)), comment_(std::move(comment)), content_(std::move(content)) {}

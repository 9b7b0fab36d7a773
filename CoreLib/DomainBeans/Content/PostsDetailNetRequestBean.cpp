/*
 * Declares the request for one post. The post's kind chooses the path when the request is sent and
 * is copied onto the returned post afterwards; only the id travels as a parameter.
 */
#include "CoreLib/DomainBeans/Content/PostsDetailNetRequestBean.h"

#include "CoreLib/DomainBeans/Content/PostsDetailNetRespondBean.h"
#include "CoreLib/DomainBeans/Content/PostsPaths.h"
#include "CoreLib/DomainBeans/DomainBeanDeclaration.h"
#include "CoreLib/Models/Base/FieldDeclaration.h"
#include "CoreLib/Models/Posts.h"

DEFINE_DECLARED_CLASS(PostsDetailNetRequestBean, DeclaredObject,
    field("postsId", &PostsDetailNetRequestBean::postsId_),
    field("postsType", &PostsDetailNetRequestBean::postsType_),
    field("topicId", &PostsDetailNetRequestBean::topicId_))

namespace {

void complement(const PostsDetailNetRequestBean& request, PostsDetailNetRespondBean& respond) {
  // The answer may hold no post. Code that branches on the kind, such as CommentTypeOfPosts,
  // relies on the value set here.
  if (respond.posts()) respond.posts()->setPostsType(PostsTypeEnum(request.postsType()));
}

const bool declaredPostsDetailNetRequestBean = declareDomainBean<PostsDetailNetRequestBean>(
    {.httpMethod = "POST",
     .pathForNetRequestBean = byNetRequestBean<PostsDetailNetRequestBean, QString>(
         [](const PostsDetailNetRequestBean& b) { return PostsPaths::detailPath(b.postsType()); }),
     .netRespondBeanComplement = complementOf<PostsDetailNetRequestBean, PostsDetailNetRespondBean>(complement)},
    {Param::required("postsId", "postId")});

}  // namespace

PostsDetailNetRequestBean::PostsDetailNetRequestBean(QString postsId) : postsId_(std::move(postsId)) {}

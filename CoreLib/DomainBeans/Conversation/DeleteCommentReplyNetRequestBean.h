/*
 * Declares a request that holds a post and one of its comments as shared models, from which the
 * ids are read when the parameters are built.
 */
#pragma once

#include <memory>

#include "CoreLib/Models/Base/DeclaredObject.h"

class Comment;
class Posts;
class DeleteCommentReplyNetRespondBean;

// Takes back the post author's answer to a comment.
class DeleteCommentReplyNetRequestBean : public DeclaredObject {
  DECLARED_CLASS(DeleteCommentReplyNetRequestBean)

 public:
  using Response = DeleteCommentReplyNetRespondBean;
  DeleteCommentReplyNetRequestBean(std::shared_ptr<Posts> posts, std::shared_ptr<Comment> comment);

  std::shared_ptr<Posts> posts() const { return posts_; }
  std::shared_ptr<Comment> comment() const { return comment_; }

 private:
  std::shared_ptr<Posts> posts_;
  std::shared_ptr<Comment> comment_;
};

/*
 * Holds the post, the comment and the reply text from construction on, with no setters.
 */
#pragma once

#include <memory>

#include "CoreLib/Models/Base/DeclaredObject.h"

class Comment;
class Posts;
class ReplyCommentNetRespondBean;

// The post author's answer to a comment.
class ReplyCommentNetRequestBean : public DeclaredObject {
  DECLARED_CLASS(ReplyCommentNetRequestBean)

 public:
  using Response = ReplyCommentNetRespondBean;
  ReplyCommentNetRequestBean(std::shared_ptr<Posts> posts, std::shared_ptr<Comment> comment, QString content);

  std::shared_ptr<Posts> posts() const { return posts_; }
  std::shared_ptr<Comment> comment() const { return comment_; }
  QString content() const { return content_; }

 private:
  // Shared ownership keeps the models alive as long as the bean, so the parameter steps can still
  // read them later.
  std::shared_ptr<Posts> posts_;
  std::shared_ptr<Comment> comment_;
  QString content_;
};

/*
 * Declares a request that pairs a post with the id of the comment to delete.
 */
#pragma once

#include <memory>

#include "CoreLib/Models/Base/DeclaredObject.h"

class Posts;
class DeleteCommentNetRespondBean;

// Deletes a comment of a post.
class DeleteCommentNetRequestBean : public DeclaredObject {
  DECLARED_CLASS(DeleteCommentNetRequestBean)

 public:
  using Response = DeleteCommentNetRespondBean;
  // Takes the post as an object because more than its id is read from it when the parameters are
  // built.
  DeleteCommentNetRequestBean(std::shared_ptr<Posts> sourcePosts, QString deleteCommentId);

  std::shared_ptr<Posts> sourcePosts() const { return sourcePosts_; }
  QString deleteCommentId() const { return deleteCommentId_; }

 private:
  std::shared_ptr<Posts> sourcePosts_;
  QString deleteCommentId_;
};

/*
 * Holds the comment text and the post it belongs to, both set once at construction.
 */
#pragma once

#include <memory>

#include "CoreLib/Models/Base/DeclaredObject.h"

class Posts;
class WriteCommentNetRespondBean;

// A new comment on a post.
class WriteCommentNetRequestBean : public DeclaredObject {
  DECLARED_CLASS(WriteCommentNetRequestBean)

 public:
  using Response = WriteCommentNetRespondBean;
  WriteCommentNetRequestBean(QString content, std::shared_ptr<Posts> sourcePosts);

  QString content() const { return content_; }
  std::shared_ptr<Posts> sourcePosts() const { return sourcePosts_; }

 private:
  QString content_;
  // Shared ownership keeps the post readable until the parameter steps have run on this bean.
  std::shared_ptr<Posts> sourcePosts_;
};

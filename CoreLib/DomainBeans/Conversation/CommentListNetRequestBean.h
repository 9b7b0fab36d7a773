/*
 * Declares a comment page request that holds the post itself instead of its id.
 */
#pragma once

#include <memory>

#include "CoreLib/DomainBeans/Base/ListNetRequestBean.h"

class Posts;
class CommentListNetRespondBean;

// One page of a post's comments, by anchor.
class CommentListNetRequestBean : public ListNetRequestBean {
  DECLARED_CLASS(CommentListNetRequestBean)

 public:
  using Response = CommentListNetRespondBean;
  CommentListNetRequestBean(QString anchorId, ListRequestDirectionEnum direction, std::shared_ptr<Posts> posts);

  std::shared_ptr<Posts> posts() const { return posts_; }

 private:
  // Shared ownership keeps the post alive while the request needs its id.
  std::shared_ptr<Posts> posts_;
};

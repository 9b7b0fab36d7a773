/*
 * Holds the single post of a detail answer; the pointer is null until one is set.
 */
#pragma once

#include <memory>

#include "CoreLib/Models/Base/BaseModel.h"

class Posts;

// The post.
class PostsDetailNetRespondBean : public BaseModel {
  DECLARED_CLASS(PostsDetailNetRespondBean)

 public:
  PostsDetailNetRespondBean() = default;

  std::shared_ptr<Posts> posts() const { return posts_; }

 private:
  std::shared_ptr<Posts> posts_;
};

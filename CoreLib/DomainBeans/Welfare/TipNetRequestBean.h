/*
 * Holds the post to tip by shared pointer; the answer is a LoginNetRespondBean, not a bean of the
 * tip's own.
 */
#pragma once

#include <memory>

#include "CoreLib/Models/Base/DeclaredObject.h"

class Posts;
class LoginNetRespondBean;

// Tips a post with coins.
class TipNetRequestBean : public DeclaredObject {
  DECLARED_CLASS(TipNetRequestBean)

 public:
  using Response = LoginNetRespondBean;
  explicit TipNetRequestBean(std::shared_ptr<Posts> posts);

  std::shared_ptr<Posts> posts() const { return posts_; }

 private:
  std::shared_ptr<Posts> posts_;
};

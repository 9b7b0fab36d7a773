/*
 * Declares a list answer that adds no fields to its base; the item class is set in the definition.
 */
#pragma once

#include "CoreLib/Models/Base/ListNetRespondBean.h"

class Posts;

// A page of posts.
class PostsListNetRespondBean : public ListNetRespondBean {
  DECLARED_CLASS(PostsListNetRespondBean)

 public:
  PostsListNetRespondBean() = default;
};

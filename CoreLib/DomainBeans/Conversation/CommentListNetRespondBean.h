#pragma once

#include "CoreLib/Models/Base/ListNetRespondBean.h"

class Comment;

// A page of comments and the post's number of comments.
class CommentListNetRespondBean : public ListNetRespondBean {
  DECLARED_CLASS(CommentListNetRespondBean)

 public:
  CommentListNetRespondBean() = default;

  quint64 total() const { return total_; }

 private:
  quint64 total_ = 0;
};

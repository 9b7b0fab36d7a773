#pragma once

#include "CoreLib/Models/Base/DeclaredObject.h"

class PostsDetailNetRespondBean;

// One post. Its kind (postsType) picks the path and is given to the answer's post; topicId is not
// sent, the list cache reads it.
class PostsDetailNetRequestBean : public DeclaredObject {
  DECLARED_CLASS(PostsDetailNetRequestBean)

 public:
  using Response = PostsDetailNetRespondBean;
  explicit PostsDetailNetRequestBean(QString postsId);

  QString postsId() const { return postsId_; }
  qint64 postsType() const { return postsType_; }
  void setPostsType(qint64 postsType) { postsType_ = postsType; }
  QString topicId() const { return topicId_; }
  void setTopicId(QString topicId) { topicId_ = std::move(topicId); }

 private:
  QString postsId_;
  qint64 postsType_ = 0;
  QString topicId_;
};

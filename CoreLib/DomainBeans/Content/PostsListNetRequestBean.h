#pragma once

#include "CoreLib/DomainBeans/Base/ListNetRequestBean.h"

class PostsListNetRespondBean;

// One page of a post list of any kind (PostsTypeEnum): news, picture sets, the star's posts, the
// fans' posts of followed topics, a topic's posts, a topic's pinned posts. `params` is the star's
// id (type 2), the user's id (type 3, not sent) or the topic's id (types 4 and 6). The anchor is
// taken from the cached list, not from the bean.
class PostsListNetRequestBean : public ListNetRequestBean {
  DECLARED_CLASS(PostsListNetRequestBean)

 public:
  using Response = PostsListNetRespondBean;
  PostsListNetRequestBean(QString anchorId, ListRequestDirectionEnum direction, qint64 type, QString params);

  static std::shared_ptr<PostsListNetRequestBean> createNewsPostsListNetRequestBeanWithListRequestDirection(
      ListRequestDirectionEnum direction);
  static std::shared_ptr<PostsListNetRequestBean> createImagesPostsListNetRequestBeanWithListRequestDirection(
      ListRequestDirectionEnum direction);
  static std::shared_ptr<PostsListNetRequestBean> createStarPostsListNetRequestBeanWithListRequestDirection(
      ListRequestDirectionEnum direction, const QString& starId);
  static std::shared_ptr<PostsListNetRequestBean> createUserPostsListNetRequestBeanWithListRequestDirection(
      ListRequestDirectionEnum direction, const QString& userId);
  static std::shared_ptr<PostsListNetRequestBean> createTopicPostsListNetRequestBeanWithListRequestDirection(
      ListRequestDirectionEnum direction, const QString& topicId);
  static std::shared_ptr<PostsListNetRequestBean> createTopicTopPostsListNetRequestBeanWithTopicId(
      const QString& topicId);

  qint64 type() const { return type_; }
  QString params() const { return params_; }

 private:
  qint64 type_ = 0;
  QString params_;
};

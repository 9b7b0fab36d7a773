#pragma once

#include "CoreLib/Models/Base/ListNetRespondBean.h"

#include <QList>
#include <QString>

#include <memory>

class Posts;

// One news row of the headline page, taken from a cached post when made and not updated after.
class NewsViewModel {
 public:
  explicit NewsViewModel(std::shared_ptr<Posts> newsPosts);

  // One row per post of the list, in its order; items that are not posts are left out.
  static QList<std::shared_ptr<NewsViewModel>> toViewModelsFromDataModles(const ListNetRespondBean::Items& list);

  QString newsId() const { return newsId_; }
  QString newsTitle() const { return newsTitle_; }
  QString newsSource() const { return newsSource_; }
  qint64 commentNum() const { return commentNum_; }
  // The post's age: "刚刚", "N分钟前", "N小时前", "昨天", else "MM-dd".
  QString newsTime() const { return newsTime_; }
  // The cover picture's address; empty when the news has none.
  QString imageUrl() const { return imageUrl_; }
  bool isRead() const { return isRead_; }
  // The very post the list cache holds.
  std::shared_ptr<Posts> newsPosts() const { return newsPosts_; }

 private:
  QString newsId_;
  QString newsTitle_;
  QString newsSource_;
  qint64 commentNum_ = 0;
  QString newsTime_;
  QString imageUrl_;
  bool isRead_ = false;
  std::shared_ptr<Posts> newsPosts_;
};

/*
 * Turns cached posts into headline rows whose texts are fixed when the row is made.
 */
#include "CoreLib/ViewModels/NewsViewModel.h"

#include "CoreLib/Models/Posts.h"
#include "CoreLib/Utils/ProjectHelper.h"

// The parameter is empty after the move, so the body reads the member. A null post leaves the
// defaults: empty texts, 0 comments, unread.
NewsViewModel::NewsViewModel(std::shared_ptr<Posts> newsPosts) : newsPosts_(std::move(newsPosts)) {
  if (!newsPosts_) return;
  newsId_ = newsPosts_->postsId();
  newsTitle_ = newsPosts_->title();
  newsSource_ = newsPosts_->source();
  commentNum_ = newsPosts_->commentNum();
  newsTime_ = ProjectHelper::formatTimeFromCurrentTimeInterval(newsPosts_->time(), QStringLiteral("MM-dd"));
  imageUrl_ = newsPosts_->coverImageUrl();
  isRead_ = newsPosts_->isRead();
}

QList<std::shared_ptr<NewsViewModel>> NewsViewModel::toViewModelsFromDataModles(const ListNetRespondBean::Items& list) {
  QList<std::shared_ptr<NewsViewModel>> rows;
  // The cast also drops null items.
  for (const auto& item : list)
    if (auto posts = std::dynamic_pointer_cast<Posts>(item)) rows.append(std::make_shared<NewsViewModel>(std::move(posts)));
  return rows;
}

/*
 * Builds feed rows from posts: both constructors fill the row through translationDataModel, which
 * copies the display fields and stamps the making time. The time text is worked out later from
 * that stamp and then kept. Equality and hash don't use the copied id but ask the shared post for
 * its current one, so the two agree with each other.
 */
#include "CoreLib/ViewModels/DynamicDetailedlyViewModel.h"

#include "CoreLib/Models/ModelIdEquality.h"
#include "CoreLib/Utils/ProjectHelper.h"
#include "Platform/Runtime/Scheduler.h"

DynamicDetailedlyViewModel::DynamicDetailedlyViewModel(DynamicTypeEnum dynamicType, std::shared_ptr<Posts> posts)
    : dynamicType_(dynamicType) {
  translationDataModel(posts);
}

DynamicDetailedlyViewModel::DynamicDetailedlyViewModel(DynamicTypeEnum dynamicType, std::shared_ptr<Posts> posts,
                                                       qint64 wrappedAtMs)
    : DynamicDetailedlyViewModel(dynamicType, std::move(posts)) {
  // Replaces the stamp the delegated constructor has just taken; this works because no time text
  // has been formatted yet.
  madeAtMs_ = wrappedAtMs;
}

bool DynamicDetailedlyViewModel::namesAFeed(int dynamicType) {
  // Takes a plain int so that a value outside the enum, such as 3, is turned down before
  // toViewModelsFromDataModles casts it.
  switch (dynamicType) {
    case DynamicTypeEnumStar:
    case DynamicTypeEnumFans:
    case DynamicTypeEnumTopic:
      return true;
    default:
      return false;
  }
}

QList<std::shared_ptr<DynamicDetailedlyViewModel>> DynamicDetailedlyViewModel::toViewModelsFromDataModles(
    const QList<std::shared_ptr<Posts>>& list, int dynamicType) {
  QList<std::shared_ptr<DynamicDetailedlyViewModel>> items;
  if (!namesAFeed(dynamicType)) return items;
  items.reserve(list.size());
  for (const auto& posts : list) {
    items.append(std::make_shared<DynamicDetailedlyViewModel>(DynamicTypeEnum(dynamicType), posts));
  }
  return items;
}

void DynamicDetailedlyViewModel::translationDataModel(const std::shared_ptr<Posts>& posts) {
  posts_ = posts;
  // With a null post a new row keeps its default fields, and its time text is empty.
  if (!posts) return;
  dynamicPostsId_ = posts->postsId();
  publisher_ = posts->publisher();
  dynamicPostsSource_ = posts->source();
  dynamicPostsContent_ = posts->content();
  commentNum_ = posts->commentNum();
  postsTime_ = posts->time();
  madeAtMs_ = Scheduler::current().now().toMSecsSinceEpoch();
  // Drops any text formatted earlier, so the next ask formats the new post time against the new
  // stamp.
  dynamicPostsTime_.reset();
  imageAlbumList_ = posts->imageAlbumList();
  topicId_ = posts->topicId();
  topicName_ = posts->topicName();
  topicType_ = posts->topicType();
}

QString DynamicDetailedlyViewModel::dynamicPostsTime() const {
  // The optional tells "not formatted yet" from an empty text, so even an empty result is worked
  // out once.
  if (!dynamicPostsTime_)
    dynamicPostsTime_ = posts_ ? ProjectHelper::formatTimeFromInterval(postsTime_, madeAtMs_, QString::fromLatin1(kTimeFormat))
                               : QString();
  return *dynamicPostsTime_;
}

bool DynamicDetailedlyViewModel::isEqual(const DynamicDetailedlyViewModel* other) const {
  if (other == this) return true;
  if (other == nullptr) return false;
  const QString mine = posts_ ? posts_->postsId() : QString();
  const QString theirs = other->posts_ ? other->posts_->postsId() : QString();
  // A null id is a post without one: it must not match an empty id either.
  return !mine.isNull() && !theirs.isNull() && mine == theirs;
}

size_t DynamicDetailedlyViewModel::hash() const { return ModelIdEquality::hash(posts_ ? posts_->postsId() : QString()); }

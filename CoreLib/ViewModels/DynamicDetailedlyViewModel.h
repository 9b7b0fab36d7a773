#pragma once

#include "CoreLib/Models/PostsKinds.h"
#include "CoreLib/Models/TopicTypeEnum.h"
#include "CoreLib/ViewModels/DynamicTypeEnum.h"

#include <QList>
#include <QString>

#include <cstddef>
#include <optional>
#include <memory>

class Album;
class LoginNetRespondBean;

// One row of a post feed (the star's, the fans', one topic's). It copies what the cells print once,
// when the feed wraps its list (the time text as it reads then, formatted when first asked), and keeps the post itself: the very
// instance the list cache holds, so marks, tips and voice data read through posts() are live while
// commentNum() stays the count of the wrapping. Two rows are equal when their posts' ids are, whatever
// feed they were made for; a topic feed relies on that to keep its pinned posts out of its list.
// Main thread only.
class DynamicDetailedlyViewModel {
 public:
  // Post times older than yesterday read in this pattern; newer ones as relative texts.
  static constexpr auto kTimeFormat = "MM-dd HH:mm";

  // The three initialisers of the feeds: the row of `posts` in the feed `dynamicType`.
  DynamicDetailedlyViewModel(DynamicTypeEnum dynamicType, std::shared_ptr<Posts> posts);
  // A row made after its feed wrapped the list (DynamicDetailedlyViewModelList): its time text reads
  // as of `wrappedAtMs`.
  DynamicDetailedlyViewModel(DynamicTypeEnum dynamicType, std::shared_ptr<Posts> posts, qint64 wrappedAtMs);
  DynamicDetailedlyViewModel(const DynamicDetailedlyViewModel&) = delete;
  DynamicDetailedlyViewModel& operator=(const DynamicDetailedlyViewModel&) = delete;

  // Whether `dynamicType` names a feed (the star's, the fans', a topic's); rows of any other type are
  // never made.
  static bool namesAFeed(int dynamicType);
  // The rows of one feed, in the list's order; a type that names no feed gives no rows at all.
  static QList<std::shared_ptr<DynamicDetailedlyViewModel>> toViewModelsFromDataModles(
      const QList<std::shared_ptr<Posts>>& list, int dynamicType);

  // Fills the copied fields from `posts` (what the initialisers share).
  void translationDataModel(const std::shared_ptr<Posts>& posts);

  int dynamicType() const { return dynamicType_; }
  QString dynamicPostsId() const { return dynamicPostsId_; }
  QString dynamicPostsSource() const { return dynamicPostsSource_; }
  QString dynamicPostsContent() const { return dynamicPostsContent_; }
  qint64 commentNum() const { return commentNum_; }
  // As it read when the row was made; formatted when first asked (a row that is never shown costs
  // no date formatting: a cached feed makes thousands of rows at start).
  QString dynamicPostsTime() const;
  const QList<std::shared_ptr<Album>>& imageAlbumList() const { return imageAlbumList_; }
  QString topicId() const { return topicId_; }
  QString topicName() const { return topicName_; }
  TopicTypeEnum topicType() const { return topicType_; }
  const std::shared_ptr<LoginNetRespondBean>& publisher() const { return publisher_; }

  // One post, seen as each feed names it.
  const std::shared_ptr<StarPosts>& starPosts() const { return posts_; }
  const std::shared_ptr<FansPosts>& fansPosts() const { return posts_; }
  const std::shared_ptr<Posts>& posts() const { return posts_; }

  // The same row, or one whose post has the same id (an empty id included); a post without an id
  // equals no other row.
  bool isEqual(const DynamicDetailedlyViewModel* other) const;
  // 31 for a missing or empty id, else the id's hash plus 31.
  size_t hash() const;

 private:
  int dynamicType_;
  QString dynamicPostsId_;
  QString dynamicPostsSource_;
  QString dynamicPostsContent_;
  qint64 commentNum_ = 0;
  qint64 postsTime_ = 0;
  qint64 madeAtMs_ = 0;
  mutable std::optional<QString> dynamicPostsTime_;
  QList<std::shared_ptr<Album>> imageAlbumList_;
  QString topicId_;
  QString topicName_;
  TopicTypeEnum topicType_ = TopicTypeEnumAll;
  std::shared_ptr<LoginNetRespondBean> publisher_;
  std::shared_ptr<Posts> posts_;
};

inline bool operator==(const DynamicDetailedlyViewModel& a, const DynamicDetailedlyViewModel& b) { return a.isEqual(&b); }

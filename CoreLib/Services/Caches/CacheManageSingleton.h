#pragma once

#include "Platform/Runtime/Singleton.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>

#include <memory>

#include "CoreLib/DomainBeans/IListAnchorProvider.h"
#include "CoreLib/Services/Caches/CacheTagEnum.h"
#include "CoreLib/Services/Caches/CommentDrafts.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/INetRespondBeanCache.h"

class BaseModel;
class Banner;
class HomepageNetRespondBean;
class ListNetRespondBean;
class ListNetRequestBean;
class MessageListNetRespondBean;
class NoticeListNetRespondBean;
class PostsListNetRespondBean;
class Topic;
class TopicListNetRespondBean;
class TravelListNetRespondBean;

// What the server last sent for each list screen, under small integer tags (CacheTagEnum), kept
// for the whole process: filled from the archives when made, written back on a memory warning, when
// the window goes to the background and when the app quits. Main thread only.
//
// The star posts' list is the one long list (the home tab's feed keeps thousands of posts), and
// reading it all would hold up the first frame: a start reads the head of it, archived beside it
// (the first screens of the feed), and the rest once the first frame is up, or as soon as anything
// needs the whole list first (the anchor of an older page, a count, a merge, a write). Showing it
// (cacheByTag) takes what is read so far; when the rest comes, the list's view models read it again.
class CacheManageSingleton : public Singleton<CacheManageSingleton>, public IListAnchorProvider, public INetRespondBeanCache {
 public:
  using BannerList = QList<std::shared_ptr<Banner>>;

  // Posted (object: the list) once a list begun with its head holds the whole list.
  static const QString kListReadWhollyNotification;
  // How many posts the star posts' head keeps.
  static constexpr int kStarPostsHeadCount = 20;
  enum class ListRead { Whole, StarPostsHeadFirst };

  // Tags 0-5, 8, 9: the cached bean itself; 10-13: that topic list; every other tag: null.
  std::shared_ptr<BaseModel> cacheByTag(int tag) const;
  // Tags 14 and 15: the banners of list type 1 or 2; every other tag: empty.
  BannerList bannerListByTag(int tag) const;
  // Tag 6: the posts of that topic, made empty and kept when missing; tag 7: always null.
  std::shared_ptr<PostsListNetRespondBean> cacheByTag(int tag, const QString& itemId);
  bool isHasCacheByTag(int tag) const;
  bool isHasCacheByTag(int tag, const QString& itemId) const;
  void clearCacheByTag(int tag);

  QString listAnchorIdByTag(int tag, int direction) const override;
  QString listAnchorIdByTag(int tag, int direction, const QString& itemId) const override;
  qint64 cachedItemCountByTag(int tag) const override;

  // The comment panel's unsent texts, one per key (CommentDrafts); a null text or key is ignored.
  QString unSubmitCommentByPostsId(const QString& postsId) const;
  void setUnSubmitComment(const QString& text, const QString& postsId);

  void clearFansPostsList();
  // The account reset of logout: fans' posts, messages and notices emptied (and their emptied
  // archives written at once), every hot topic not followed, the followed topics emptied.
  // Everything else stays.
  void changeAccountClear();

  void storeAllCacheToDevice() const;
  static void saveMemoryCacheToDisk();
  // Drops everything in memory and reads the archives again: wholly, or as a new process does.
  void reloadFromDevice(ListRead read = ListRead::Whole);
  // Reads the rest of the star posts' list when only its head is read; nothing otherwise.
  void readRestOfStarPostsList() const;

  // Offset-paged lists: the answer's items after the cached ones.
  static void updateList(ListNetRespondBean& cached, const ListNetRespondBean& newDataFromServer);
  // Anchor-paged lists: older items appended, a joining refresh in front, a refresh that does not
  // join replaces everything. Items the cached list already holds are not shown twice.
  static void incrementalUpdateList(ListNetRespondBean& cached, const ListNetRespondBean& newDataFromServer,
                                    const ListNetRequestBean& netRequestBean);

  // Applies one valid answer's side effects (list merges, shared models changed in place, the
  // user record) before its caller hears of it. See ResponseSideEffects.
  void cacheNetRespondBean(const std::shared_ptr<BaseModel>& netRespondBean, const NetRequestBeanPtr& netRequestBean,
                           const QString& sentForUserId, quint64 sentOrder) override;
  // A request has ended: an overtaken user record may be read again now. See ResponseSideEffects.
  void requestEnded(const NetRequestBeanPtr& netRequestBean) override;
  // Every hot topic followed when its id is in the list, else not followed.
  void syncTopicHomepageHotTopicListFollowState(const QStringList& followedTopicIds);
  // The same rule for any topics: followed when the id is in the list, else not followed.
  static void syncFollowStates(const QList<std::shared_ptr<Topic>>& topics, const QStringList& followedTopicIds);
  // The first equal hot topic takes the state; the fans' posts are emptied; an unfollowed topic
  // leaves the followed-topics list.
  void syncTopicFollowState(bool followed, const std::shared_ptr<Topic>& destTopic);

  // Sent once by start-up after creation; nothing to do.
  void initialize() {}

  std::shared_ptr<HomepageNetRespondBean> homepageNetRespondBean() const { return homepage_; }
  void setHomepageNetRespondBean(std::shared_ptr<HomepageNetRespondBean> bean) { homepage_ = std::move(bean); }
  std::shared_ptr<TravelListNetRespondBean> travelListNetRespondBean() const { return travelList_; }
  void setTravelListNetRespondBean(std::shared_ptr<TravelListNetRespondBean> bean) { travelList_ = std::move(bean); }
  std::shared_ptr<PostsListNetRespondBean> newsPostsList() const { return newsPostsList_; }
  std::shared_ptr<PostsListNetRespondBean> imagesPostsList() const { return imagesPostsList_; }
  // The whole list: its rest is read first.
  std::shared_ptr<PostsListNetRespondBean> starPostsList() const;
  std::shared_ptr<PostsListNetRespondBean> fansPostsList() const { return fansPostsList_; }
  std::shared_ptr<MessageListNetRespondBean> messageList() const { return messageList_; }
  std::shared_ptr<NoticeListNetRespondBean> noticeList() const { return noticeList_; }
  QMap<QString, std::shared_ptr<PostsListNetRespondBean>>& topicPostsListMap() { return topicPostsListMap_; }
  QMap<QString, std::shared_ptr<PostsListNetRespondBean>>& familyPostsListMap() { return familyPostsListMap_; }
  QMap<qint64, std::shared_ptr<TopicListNetRespondBean>>& topicListMap() { return topicListMap_; }
  QMap<qint64, BannerList>& bannerListMap() { return bannerListMap_; }


 private:
  friend class Singleton<CacheManageSingleton>;
  CacheManageSingleton();
  void loadFromDevice(ListRead read);
  const ListNetRespondBean* anchorListByTag(int tag) const;
  std::shared_ptr<TopicListNetRespondBean> topicListByTag(int tag) const;

  std::shared_ptr<HomepageNetRespondBean> homepage_;
  std::shared_ptr<TravelListNetRespondBean> travelList_;
  std::shared_ptr<PostsListNetRespondBean> newsPostsList_;
  std::shared_ptr<PostsListNetRespondBean> imagesPostsList_;
  std::shared_ptr<PostsListNetRespondBean> starPostsList_;
  mutable bool starPostsRestUnread_ = false;
  std::shared_ptr<PostsListNetRespondBean> fansPostsList_;
  QMap<QString, std::shared_ptr<PostsListNetRespondBean>> topicPostsListMap_;
  QMap<QString, std::shared_ptr<PostsListNetRespondBean>> familyPostsListMap_;
  std::shared_ptr<MessageListNetRespondBean> messageList_;
  std::shared_ptr<NoticeListNetRespondBean> noticeList_;
  QMap<qint64, std::shared_ptr<TopicListNetRespondBean>> topicListMap_;
  QMap<qint64, BannerList> bannerListMap_;
  CommentDrafts unSubmitComments_;
};

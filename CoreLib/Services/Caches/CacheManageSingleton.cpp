/*
 * Holds the app's cached answers and lists in memory and keeps archives of them on the device.
 * Construction loads the archives, and the memory warning, background and termination
 * notifications write them back. The star posts are loaded in two stages: a short head first, the
 * rest when something needs the whole list. Server pages are merged so that a model already cached
 * keeps its instance, because screens may hold it. Most lists exist from loading on, possibly
 * empty, and code here uses them without null checks; the homepage and the travel list may be
 * null.
 */
#include "CacheManageSingleton.h"

#include "CoreLib/DomainBeans/Base/ListNetRequestBean.h"
#include "CoreLib/DomainBeans/Content/HomepageNetRespondBean.h"
#include "CoreLib/DomainBeans/Content/PostsListNetRespondBean.h"
#include "CoreLib/DomainBeans/Content/TopicListNetRespondBean.h"
#include "CoreLib/DomainBeans/Content/TravelListNetRespondBean.h"
#include "CoreLib/DomainBeans/Conversation/MessageListNetRespondBean.h"
#include "CoreLib/DomainBeans/Conversation/NoticeListNetRespondBean.h"
#include "CoreLib/Models/Banner.h"
#include "CoreLib/Models/Base/ListItem.h"
#include "CoreLib/Models/Base/ModelArchive.h"
#include "CoreLib/Models/Posts.h"
#include "CoreLib/Models/Topic.h"
#include "CoreLib/Services/Startup/ApplicationLifecycle.h"
#include "CoreLib/Services/Storage/GlobalDataCacheForDisk.h"
#include "CoreLib/Services/Caches/ResponseSideEffects.h"
#include "Platform/Runtime/NotificationCenter.h"
#include "Platform/Runtime/Scheduler.h"

#include <QCoreApplication>
#include <QMultiHash>

namespace {

const QString kHomepage = QStringLiteral("Homepage");
const QString kTravelList = QStringLiteral("TravelList");
const QString kNewsPostsList = QStringLiteral("NewsPostsList");
const QString kImagesPostsList = QStringLiteral("ImagesPostsList");
const QString kStarPostsList = QStringLiteral("StarPostsList");
const QString kStarPostsListHead = QStringLiteral("StarPostsListHead");
const QString kFansPostsList = QStringLiteral("FansPostsList");
const QString kTopicPostsList = QStringLiteral("TopicPostsList");
const QString kMessageList = QStringLiteral("MessageList");
const QString kNoticeList = QStringLiteral("NoticeList");
const QString kTopicList = QStringLiteral("TopicList");
const QString kBannerList = QStringLiteral("BannerList");

template <class T>
std::optional<T> readArchived(const QString& key) {
  // Stays empty unless the store hands bytes to the reader. For pointer types a value may be
  // present and still hold null, so callers test both.
  std::optional<T> value;
  GlobalDataCacheForDisk::readArchiveInPlace(key, [&value](QByteArrayView bytes) { value = ModelArchive::unarchive<T>(bytes); });
  return value;
}

template <class T>
void writeArchived(const T& value, const QString& key) {
  GlobalDataCacheForDisk::writeArchive(ModelArchive::archivedData(value), key);
}

template <class M>
void writeArchivedObject(const std::shared_ptr<M>& object, const QString& key) {
  // A null object goes to the store as nullopt instead of being archived as a null pointer.
  if (!object) {
    GlobalDataCacheForDisk::writeArchive(std::nullopt, key);
    return;
  }
  writeArchived(object, key);
}

// A fresh list of class T holding the archived list's items and last-page flag (empty without one).
template <class T>
std::shared_ptr<T> listFromArchive(const QString& key) {
  const auto archived = readArchived<std::shared_ptr<T>>(key);
  // The null case still yields a list, which is what lets clear() and list() be called on the
  // members unchecked.
  return ListNetRespondBean::initWithCopyOther<T>(archived ? archived->get() : nullptr);
}

qint64 createTimeOf(const std::shared_ptr<BaseModel>& item) {
  const auto* listItem = dynamic_cast<const ListItem*>(item.get());
  // An item that is no ListItem counts as time 0, so its anchor becomes "0".
  return listItem ? listItem->createTime() : 0;
}

bool sameModel(const std::shared_ptr<BaseModel>& a, const std::shared_ptr<BaseModel>& b) {
  // Two nulls count as the same; isEqual() is asked only when both exist.
  return a == b || (a && b && a->isEqual(b.get()));
}

// Gives the cached instance the answer's values. A post keeps what replaceToOther keeps (its place
// in time); any other model takes every field.
void updateInPlace(BaseModel& cached, const BaseModel& answer) {
  if (&cached == &answer) return;
  auto* cachedPost = dynamic_cast<Posts*>(&cached);
  const auto* answerPost = dynamic_cast<const Posts*>(&answer);
  if (cachedPost && answerPost) {
    cachedPost->replaceToOther(*answerPost);
    return;
  }
  // Copies field by field into the existing object instead of replacing the pointer, so holders of
  // that pointer get the new values.
  for (const FieldInfo* field : cached.classInfo().copiedFields()) field->copy(answer, cached);
}

// The page as it goes into the list: where it repeats a cached item (the same class and id,
// whatever the times), the cached instance, updated from the answer, so every screen holding it
// sees the answer's values; an item the page repeats itself shows once. Those cached instances
// leave `cached`, so each stands once, where the page puts it.
ListNetRespondBean::Items takeRepeatsFrom(ListNetRespondBean::Items& cached, const ListNetRespondBean::Items& page) {
  ListNetRespondBean::Items merged;
  merged.reserve(page.size());
  QMultiHash<size_t, qsizetype> mergedByHash;  // equal models hash alike
  const auto indexOfEqual = [&](const std::shared_ptr<BaseModel>& item) -> qsizetype {
    const size_t hash = item->hash();
    // The hash only narrows the search: models with different ids may share a hash, so each
    // candidate is still compared.
    for (auto it = mergedByHash.constFind(hash); it != mergedByHash.cend() && it.key() == hash; ++it)
      if (sameModel(merged[it.value()], item)) return it.value();
    return -1;
  };
  for (const auto& item : page) {
    // A page [A, B, A] gives [A, B]; null entries are dropped as well.
    if (!item || indexOfEqual(item) >= 0) continue;
    // The size before the append is the index the item is about to get, so this line must come
    // first.
    mergedByHash.insert(item->hash(), merged.size());
    merged.append(item);
  }
  if (merged.isEmpty()) return merged;
  QList<bool> taken(merged.size(), false);
  // With cached [P1, P2, P3] and a page [P0, P2], the result is [P0, P2], where P2 is the cached
  // instance with the answer's values, and `cached` shrinks to [P1, P3]. Null entries in `cached`
  // stay.
  cached.removeIf([&](const std::shared_ptr<BaseModel>& item) {
    if (!item) return false;
    const qsizetype index = indexOfEqual(item);
    if (index < 0) return false;
    // The first cached copy takes the place in the page; later copies are only removed, so they
    // cannot displace it.
    if (!taken[index]) {
      updateInPlace(*item, *merged[index]);
      // The index map stays valid after the swap because the two models are equal and so have the
      // same hash.
      merged[index] = item;
      taken[index] = true;
    }
    return true;  // a second cached copy of the same item goes too
  });
  return merged;
}

}  // namespace

const QString CacheManageSingleton::kListReadWhollyNotification = QStringLiteral("CacheManageSingletonListReadWholly");

CacheManageSingleton::CacheManageSingleton() {
  // Reads only the head of the star posts, which keeps the first load short;
  // readRestOfStarPostsList() fetches the rest later.
  loadFromDevice(ListRead::StarPostsHeadFirst);
  // The cache lives for the process: its observers need an owner that does too.
  QObject* owner = QCoreApplication::instance();
  for (const QString& name : {ApplicationLifecycle::UIApplicationDidReceiveMemoryWarningNotification,
                              ApplicationLifecycle::UIApplicationDidEnterBackgroundNotification,
                              ApplicationLifecycle::UIApplicationWillTerminateNotification}) {
    NotificationCenter::defaultCenter().addObserver(owner, name, nullptr,
                                                    [](const Notification&) { saveMemoryCacheToDisk(); });
  }
}

void CacheManageSingleton::loadFromDevice(ListRead read) {
  // Without a readable archive these two stay null, and isHasCacheByTag() reports exactly that.
  homepage_ = readArchived<std::shared_ptr<HomepageNetRespondBean>>(kHomepage).value_or(nullptr);
  travelList_ = readArchived<std::shared_ptr<TravelListNetRespondBean>>(kTravelList).value_or(nullptr);

  newsPostsList_ = listFromArchive<PostsListNetRespondBean>(kNewsPostsList);
  imagesPostsList_ = listFromArchive<PostsListNetRespondBean>(kImagesPostsList);
  // Without a readable head the whole list is read now.
  const auto head = read == ListRead::StarPostsHeadFirst
                        ? readArchived<std::shared_ptr<PostsListNetRespondBean>>(kStarPostsListHead)
                        : std::nullopt;
  // True only when a head was really loaded. It is the one sign that starPostsList_ may be
  // incomplete, and readRestOfStarPostsList() clears it.
  starPostsRestUnread_ = head && *head;
  starPostsList_ = starPostsRestUnread_ ? ListNetRespondBean::initWithCopyOther<PostsListNetRespondBean>(head->get())
                                        : listFromArchive<PostsListNetRespondBean>(kStarPostsList);
  fansPostsList_ = listFromArchive<PostsListNetRespondBean>(kFansPostsList);
  messageList_ = listFromArchive<MessageListNetRespondBean>(kMessageList);
  noticeList_ = listFromArchive<NoticeListNetRespondBean>(kNoticeList);

  topicPostsListMap_ =
      readArchived<QMap<QString, std::shared_ptr<PostsListNetRespondBean>>>(kTopicPostsList).value_or(QMap<QString, std::shared_ptr<PostsListNetRespondBean>>{});
  // Entries archived as null are dropped, so an entry that is found leads to a list.
  for (auto it = topicPostsListMap_.begin(); it != topicPostsListMap_.end();) {
    if (*it) ++it; else it = topicPostsListMap_.erase(it);
  }

  topicListMap_.clear();
  const auto archivedTopicLists =
      readArchived<QMap<qint64, std::shared_ptr<TopicListNetRespondBean>>>(kTopicList).value_or(QMap<qint64, std::shared_ptr<TopicListNetRespondBean>>{});
  for (auto it = archivedTopicLists.begin(); it != archivedTopicLists.end(); ++it)
    topicListMap_.insert(it.key(), ListNetRespondBean::initWithCopyOther<TopicListNetRespondBean>(it.value().get()));
  // Fills the gaps so that all four topic lists exist; changeAccountClear() and the follow-state
  // methods dereference two of them directly.
  for (qint64 tag : {CacheTagEnumHotTopicList, CacheTagEnumImageTextTopicList, CacheTagEnumVoiceTopicList,
                     CacheTagEnumFollowedTopicList}) {
    if (!topicListMap_.value(tag)) topicListMap_.insert(tag, std::make_shared<TopicListNetRespondBean>());
  }

  // Without an archive the map gets three empty lists; bannerListByTag() reads keys 1 and 2.
  if (auto banners = readArchived<QMap<qint64, BannerList>>(kBannerList))
    bannerListMap_ = *banners;
  else
    bannerListMap_ = {{0, {}}, {1, {}}, {2, {}}};

  // Family posts and unsent comments are not archived, so a reload drops them.
  familyPostsListMap_.clear();
  unSubmitComments_.clear();
}

void CacheManageSingleton::reloadFromDevice(ListRead read) { loadFromDevice(read); }

void CacheManageSingleton::readRestOfStarPostsList() const {
  if (!starPostsRestUnread_) return;
  // Cleared before reading, so the archive is tried once per load even if it turns out unreadable.
  starPostsRestUnread_ = false;
  const auto whole = readArchived<std::shared_ptr<PostsListNetRespondBean>>(kStarPostsList);
  // Without a readable list the head is all there is, and it stays.
  if (!whole || !*whole) return;
  // The posts already shown keep their instances (and whatever changed in them since).
  ListNetRespondBean::Items items = (*whole)->list();
  const ListNetRespondBean::Items& head = starPostsList_->list();
  // Compares position by position: a head [A, B] and an archive [A, B, C, D] give A and B from the
  // head, then C and D from the archive. Where the two differ, the archived post is used.
  for (qsizetype i = 0; i < head.size() && i < items.size(); ++i)
    if (sameModel(head[i], items[i])) items[i] = head[i];
  // The list object stays the same, so whoever already holds it sees the whole list.
  starPostsList_->setList(std::move(items));
  starPostsList_->setIsLastPage((*whole)->isLastPage());
  // After whatever needed the list has done with it: its view models read it again then.
  const void* list = starPostsList_.get();
  // The raw pointer only identifies the list to observers; the block does not dereference it.
  Scheduler::current().schedule(0, [list] {
    NotificationCenter::defaultCenter().postNotification(kListReadWhollyNotification, list);
  });
}

std::shared_ptr<PostsListNetRespondBean> CacheManageSingleton::starPostsList() const {
  readRestOfStarPostsList();
  return starPostsList_;
}

std::shared_ptr<TopicListNetRespondBean> CacheManageSingleton::topicListByTag(int tag) const {
  // Tags outside the range from the hot to the followed topic list give null, which callers read
  // as "no topic list".
  if (tag < CacheTagEnumHotTopicList || tag > CacheTagEnumFollowedTopicList) return nullptr;
  return topicListMap_.value(tag);
}

// The pointer is borrowed, the cache keeps ownership. Null means the tag has no list here, and
// callers then try the topic lists.
const ListNetRespondBean* CacheManageSingleton::anchorListByTag(int tag) const {
  switch (tag) {
    case CacheTagEnumNewsPostsList: return newsPostsList_.get();
    case CacheTagEnumImagesPostsList: return imagesPostsList_.get();
    case CacheTagEnumStarPostsList: return starPostsList_.get();
    case CacheTagEnumFansPostsList: return fansPostsList_.get();
    case CacheTagEnumMessageList: return messageList_.get();
    case CacheTagEnumNoticeList: return noticeList_.get();
    default: return nullptr;
  }
}

std::shared_ptr<BaseModel> CacheManageSingleton::cacheByTag(int tag) const {
  switch (tag) {
    case CacheTagEnumHomepage: return homepage_;
    case CacheTagEnumTravelList: return travelList_;
    case CacheTagEnumNewsPostsList: return newsPostsList_;
    case CacheTagEnumImagesPostsList: return imagesPostsList_;
    // Returns the list as it stands, perhaps only the head; starPostsList() is the way to get it
    // complete.
    case CacheTagEnumStarPostsList: return starPostsList_;
    case CacheTagEnumFansPostsList: return fansPostsList_;
    case CacheTagEnumMessageList: return messageList_;
    case CacheTagEnumNoticeList: return noticeList_;
    default: return topicListByTag(tag);
  }
}

CacheManageSingleton::BannerList CacheManageSingleton::bannerListByTag(int tag) const {
  if (tag == CacheTagEnumPostBarBannerList) return bannerListMap_.value(1);
  if (tag == CacheTagEnumSecondBannerList) return bannerListMap_.value(2);
  return {};
}

std::shared_ptr<PostsListNetRespondBean> CacheManageSingleton::cacheByTag(int tag, const QString& itemId) {
  if (tag == CacheTagEnumTopicPostsList) {
    // Asking for an unknown topic creates its list and keeps it in the map, so the caller can fill
    // it and the next archive write includes it.
    auto& list = topicPostsListMap_[itemId];
    if (!list) list = std::make_shared<PostsListNetRespondBean>();
    return list;
  }
  // A family list is not created here, so the result may be null.
  if (tag == CacheTagEnumFamilyPostsList) return familyPostsListMap_.value(itemId);
  return nullptr;
}

bool CacheManageSingleton::isHasCacheByTag(int tag) const {
  switch (tag) {
    case CacheTagEnumHomepage: return homepage_ != nullptr;
    case CacheTagEnumTravelList: return travelList_ != nullptr;
    case CacheTagEnumPostBarBannerList:
    case CacheTagEnumSecondBannerList: return !bannerListByTag(tag).isEmpty();
    default: break;
  }
  // For the star posts the head is enough to answer, so the rest is not read.
  if (const ListNetRespondBean* list = anchorListByTag(tag)) return !list->list().isEmpty();
  if (const auto topics = topicListByTag(tag)) return !topics->list().isEmpty();
  return false;
}

bool CacheManageSingleton::isHasCacheByTag(int tag, const QString& itemId) const {
  const QMap<QString, std::shared_ptr<PostsListNetRespondBean>>* map = nullptr;
  if (tag == CacheTagEnumTopicPostsList) map = &topicPostsListMap_;
  if (tag == CacheTagEnumFamilyPostsList) map = &familyPostsListMap_;
  if (!map) return false;
  // value() instead of operator[], so that asking does not add an entry to the map.
  const auto list = map->value(itemId);
  return list && !list->list().isEmpty();
}

// Handles messages, notices and topic lists; other tags change nothing. The list objects stay in
// place, so their holders keep a valid list.
void CacheManageSingleton::clearCacheByTag(int tag) {
  if (tag == CacheTagEnumMessageList) messageList_->clear();
  else if (tag == CacheTagEnumNoticeList) noticeList_->clear();
  else if (const auto topics = topicListByTag(tag)) topics->clear();
}

namespace {

QString anchorOf(const ListNetRespondBean* list, int direction) {
  if (!list || list->list().isEmpty()) return {};
  // Lists run from newest to oldest: for creation times 300, 200, 100, direction 0 gives "300" and
  // any other direction "100". An empty list gives a null string.
  const auto& item = direction != 0 ? list->list().last() : list->list().first();
  return QString::number(createTimeOf(item));
}

}  // namespace

QString CacheManageSingleton::listAnchorIdByTag(int tag, int direction) const {
  // The newest item is in the head; an older page is asked for after the last one.
  if (tag == CacheTagEnumStarPostsList && direction != 0) readRestOfStarPostsList();
  return anchorOf(anchorListByTag(tag), direction);
}

QString CacheManageSingleton::listAnchorIdByTag(int tag, int direction, const QString& itemId) const {
  if (tag == CacheTagEnumTopicPostsList) return anchorOf(topicPostsListMap_.value(itemId).get(), direction);
  if (tag == CacheTagEnumFamilyPostsList) return anchorOf(familyPostsListMap_.value(itemId).get(), direction);
  return {};
}

qint64 CacheManageSingleton::cachedItemCountByTag(int tag) const {
  // The head alone would give too small a number.
  if (tag == CacheTagEnumStarPostsList) readRestOfStarPostsList();
  if (const ListNetRespondBean* list = anchorListByTag(tag)) return list->list().size();
  if (const auto topics = topicListByTag(tag)) return topics->list().size();
  return 0;
}

QString CacheManageSingleton::unSubmitCommentByPostsId(const QString& postsId) const {
  return unSubmitComments_.textForKey(postsId);
}

void CacheManageSingleton::setUnSubmitComment(const QString& text, const QString& postsId) {
  // Tests for null, not for empty: an empty text that is not null still goes through.
  if (text.isNull() || postsId.isNull()) return;
  unSubmitComments_.setText(text, postsId);
}

void CacheManageSingleton::clearFansPostsList() { fansPostsList_->clear(); }

void CacheManageSingleton::changeAccountClear() {
  fansPostsList_->clear();
  messageList_->clear();
  noticeList_->clear();
  // The hot topics belong to no account and stay cached; only the follow marks of the previous
  // user are taken off.
  for (const auto& topic : topicListMap_.value(CacheTagEnumHotTopicList)->listOf<Topic>())
    topic->setTopicFollowStateEnum(TopicFollowStateEnumNotFollowed);
  topicListMap_.value(CacheTagEnumFollowedTopicList)->clear();
  // At once, not at the next background or quit: a kill before then would bring the previous
  // user's lists, and the newest message time the heartbeat sends, back at the next start.
  writeArchivedObject(fansPostsList_, kFansPostsList);
  // Written after the clearing above, so what reaches the device are the emptied lists.
  writeArchivedObject(messageList_, kMessageList);
  writeArchivedObject(noticeList_, kNoticeList);
}

void CacheManageSingleton::storeAllCacheToDevice() const {
  writeArchivedObject(homepage_, kHomepage);
  writeArchivedObject(travelList_, kTravelList);
  writeArchivedObject(newsPostsList_, kNewsPostsList);
  writeArchivedObject(imagesPostsList_, kImagesPostsList);
  const auto starPosts = starPostsList();  // the whole list: a write never keeps only the head
  writeArchivedObject(starPosts, kStarPostsList);
  // A separate list, so that shortening it leaves the cached one whole. With fewer posts than
  // kStarPostsHeadCount, mid() simply returns them all.
  auto head = std::make_shared<PostsListNetRespondBean>();
  head->setList(starPosts->list().mid(0, kStarPostsHeadCount));
  // The head carries the whole list's flag, since it stands in for that list until the rest is
  // read.
  head->setIsLastPage(starPosts->isLastPage());
  writeArchivedObject(head, kStarPostsListHead);
  writeArchivedObject(fansPostsList_, kFansPostsList);
  writeArchived(topicPostsListMap_, kTopicPostsList);
  writeArchivedObject(messageList_, kMessageList);
  writeArchivedObject(noticeList_, kNoticeList);
  writeArchived(bannerListMap_, kBannerList);
}

void CacheManageSingleton::saveMemoryCacheToDisk() { sharedInstance().storeAllCacheToDevice(); }

void CacheManageSingleton::updateList(ListNetRespondBean& cached, const ListNetRespondBean& newDataFromServer) {
  cached.setIsLastPage(newDataFromServer.isLastPage());
  cached.appendItems(newDataFromServer.list());
}

void CacheManageSingleton::incrementalUpdateList(ListNetRespondBean& cached, const ListNetRespondBean& newDataFromServer,
                                                 const ListNetRequestBean& netRequestBean) {
  auto& items = cached.mutableList();
  // Must run before the branches below: it takes the repeated items out of `items`, so putting the
  // page in cannot create duplicates.
  const ListNetRespondBean::Items page = takeRepeatsFrom(items, newDataFromServer.list());
  // An older page goes to the end: cached [5, 4, 3] and a page [3, 2] become [5, 4, 3, 2], and the
  // page's flag says whether more can follow.
  if (netRequestBean.direction() == ListRequestDirectionEnumMore) {
    cached.setIsLastPage(newDataFromServer.isLastPage());
    items.append(page);
    return;
  }
  // A refresh flagged as last page leaves no gap to the cached items, so [7, 6] before [5, 4, 3]
  // gives [7, 6, 5, 4, 3]. The cached flag stays, as it describes the old end of the list.
  if (newDataFromServer.isLastPage()) {
    items.insert(0, page.size(), nullptr);  // room at the front, without copying the cached items
    std::copy(page.begin(), page.end(), items.begin());
    return;
  }
  // More items may lie between this page and the cached ones, so the older ones are let go: [7, 6]
  // replaces [5, 4, 3]. With the flag false, they can be loaded again page by page.
  items = page;
  cached.setIsLastPage(false);
}

void CacheManageSingleton::syncTopicHomepageHotTopicListFollowState(const QStringList& followedTopicIds) {
  syncFollowStates(topicListMap_.value(CacheTagEnumHotTopicList)->listOf<Topic>(), followedTopicIds);
}

void CacheManageSingleton::syncFollowStates(const QList<std::shared_ptr<Topic>>& topics, const QStringList& followedTopicIds) {
  // Sets the state on each topic in both directions, so an empty id list marks all of them as not
  // followed.
  for (const auto& topic : topics) {
    topic->setTopicFollowStateEnum(followedTopicIds.contains(topic->topicId()) ? TopicFollowStateEnumFollowed
                                                                               : TopicFollowStateEnumNotFollowed);
  }
}

void CacheManageSingleton::syncTopicFollowState(bool followed, const std::shared_ptr<Topic>& destTopic) {
  if (!destTopic) return;
  for (const auto& topic : topicListMap_.value(CacheTagEnumHotTopicList)->listOf<Topic>()) {
    if (topic->isEqual(destTopic.get())) {
      topic->setTopicFollowStateEnum(followed ? TopicFollowStateEnumFollowed : TopicFollowStateEnumNotFollowed);
      break;
    }
  }
  // Happens for following and unfollowing alike, and therefore stands before the early return.
  clearFansPostsList();
  // A newly followed topic is not added to the followed list here; only unfollowing edits that
  // list.
  if (followed) return;
  auto& followedTopics = topicListMap_.value(CacheTagEnumFollowedTopicList)->mutableList();
  followedTopics.removeIf([&](const std::shared_ptr<BaseModel>& item) { return item && item->isEqual(destTopic.get()); });
}


// Makes no choice of its own about the answer: it goes on with its request, the user id and the
// order number unchanged, and ResponseSideEffects applies it.
void CacheManageSingleton::cacheNetRespondBean(const std::shared_ptr<BaseModel>& netRespondBean,
                                               const NetRequestBeanPtr& netRequestBean, const QString& sentForUserId,
                                               quint64 sentOrder) {
  ResponseSideEffects::apply(netRespondBean, netRequestBean, sentForUserId, sentOrder);
}

void CacheManageSingleton::requestEnded(const NetRequestBeanPtr& netRequestBean) {
  ResponseSideEffects::requestEnded(netRequestBean);
}

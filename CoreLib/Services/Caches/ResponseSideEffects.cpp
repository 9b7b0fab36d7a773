#include "ResponseSideEffects.h"

#include "CoreLib/DomainBeans/Account/GetUserInfoNetRequestBean.h"
#include "CoreLib/DomainBeans/Account/LoginNetRequestBean.h"
#include "CoreLib/DomainBeans/Account/OauthLoginNetRequestBean.h"
#include "CoreLib/DomainBeans/Account/RegisterNetRequestBean.h"
#include "CoreLib/DomainBeans/Account/SigninNetRequestBean.h"
#include "CoreLib/DomainBeans/Account/SigninNetRespondBean.h"
#include "CoreLib/DomainBeans/Account/UpdateUserInfoNetRequestBean.h"
#include "CoreLib/DomainBeans/Account/UserPassTestNetRequestBean.h"
#include "CoreLib/DomainBeans/Content/BannerListNetRequestBean.h"
#include "CoreLib/DomainBeans/Content/BannerListNetRespondBean.h"
#include "CoreLib/DomainBeans/Content/FollowTopicNetRequestBean.h"
#include "CoreLib/DomainBeans/Content/HomepageNetRequestBean.h"
#include "CoreLib/DomainBeans/Content/HomepageNetRespondBean.h"
#include "CoreLib/DomainBeans/Content/PostsDetailNetRequestBean.h"
#include "CoreLib/DomainBeans/Content/PostsDetailNetRespondBean.h"
#include "CoreLib/DomainBeans/Content/PostsListNetRequestBean.h"
#include "CoreLib/DomainBeans/Content/PostsListNetRespondBean.h"
#include "CoreLib/DomainBeans/Content/StarHomePageDetailNetRequestBean.h"
#include "CoreLib/DomainBeans/Content/StarHomePageDetailNetRespondBean.h"
#include "CoreLib/DomainBeans/Content/TopicListNetRequestBean.h"
#include "CoreLib/DomainBeans/Content/TopicListNetRespondBean.h"
#include "CoreLib/DomainBeans/Content/TravelListNetRequestBean.h"
#include "CoreLib/DomainBeans/Content/TravelListNetRespondBean.h"
#include "CoreLib/DomainBeans/Content/UnfollowTopicNetRequestBean.h"
#include "CoreLib/DomainBeans/Conversation/CommentListNetRequestBean.h"
#include "CoreLib/DomainBeans/Conversation/CommentListNetRespondBean.h"
#include "CoreLib/DomainBeans/Conversation/DeleteCommentNetRequestBean.h"
#include "CoreLib/DomainBeans/Conversation/DeleteCommentReplyNetRequestBean.h"
#include "CoreLib/DomainBeans/Conversation/MessageListNetRequestBean.h"
#include "CoreLib/DomainBeans/Conversation/MessageListNetRespondBean.h"
#include "CoreLib/DomainBeans/Conversation/NoticeListNetRequestBean.h"
#include "CoreLib/DomainBeans/Conversation/NoticeListNetRespondBean.h"
#include "CoreLib/DomainBeans/Conversation/ReplyCommentNetRequestBean.h"
#include "CoreLib/DomainBeans/Conversation/WriteCommentNetRequestBean.h"
#include "CoreLib/DomainBeans/Welfare/BuyPropNetRequestBean.h"
#include "CoreLib/DomainBeans/Welfare/GivePropNetRequestBean.h"
#include "CoreLib/DomainBeans/Welfare/GivePropNetRespondBean.h"
#include "CoreLib/DomainBeans/Welfare/ParticipateWelfareActivityNetRequestBean.h"
#include "CoreLib/DomainBeans/Welfare/ParticipateWelfareActivityNetRespondBean.h"
#include "CoreLib/DomainBeans/Welfare/SubmitPostsNetRequestBean.h"
#include "CoreLib/DomainBeans/Welfare/SubmitPostsNetRespondBean.h"
#include "CoreLib/DomainBeans/Welfare/TipNetRequestBean.h"
#include "CoreLib/DomainBeans/Welfare/WelfarePropExchangeNetRequestBean.h"
#include "CoreLib/DomainBeans/Welfare/WelfarePropExchangeNetRespondBean.h"
#include "CoreLib/Models/Comment.h"
#include "CoreLib/Models/LoginNetRespondBean.h"
#include "CoreLib/Models/Posts.h"
#include "CoreLib/Models/TipInfo.h"
#include "CoreLib/Models/Topic.h"
#include "CoreLib/Models/WelfareActivity.h"
#include "CoreLib/Services/Caches/CacheManageSingleton.h"
#include "CoreLib/Services/Background/HeartbeatManage.h"
#include "CoreLib/Services/Session/LoginManager.h"
#include "CoreLib/Services/Session/NotificationNameEnum.h"
#include "CoreLib/Services/Session/SigninManage.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/SimpleNetworkEngineSingleton.h"

#include <functional>
#include <vector>

namespace ResponseSideEffects {

namespace {

CacheManageSingleton& cache() { return CacheManageSingleton::sharedInstance(); }

// One row of the table: the request class (and its subclasses) and what its answer changes.
struct Effect {
  std::function<bool(const DeclaredObject&)> matches;
  std::function<void(const DeclaredObject&, const std::shared_ptr<BaseModel>&)> apply;
};

template <class Request, class Respond = BaseModel>
Effect on(void (*effect)(const Request&, const std::shared_ptr<Respond>&)) {
  return {[](const DeclaredObject& bean) { return dynamic_cast<const Request*>(&bean) != nullptr; },
          [effect](const DeclaredObject& bean, const std::shared_ptr<BaseModel>& answer) {
            effect(static_cast<const Request&>(bean), std::dynamic_pointer_cast<Respond>(answer));
          }};
}

void mergePostsList(const PostsListNetRequestBean& request, const std::shared_ptr<PostsListNetRespondBean>& answer) {
  if (!answer) return;
  std::shared_ptr<PostsListNetRespondBean> cached;
  switch (request.type()) {
    case PostsTypeEnumNews: cached = cache().newsPostsList(); break;
    case PostsTypeEnumImages: cached = cache().imagesPostsList(); break;
    case PostsTypeEnumStar: cached = cache().starPostsList(); break;
    case PostsTypeEnumFans: cached = cache().fansPostsList(); break;
    case PostsTypeEnumTopic: cached = cache().cacheByTag(CacheTagEnumTopicPostsList, request.params()); break;
    default: return;  // pinned posts are not cached
  }
  CacheManageSingleton::incrementalUpdateList(*cached, *answer, request);
}

void replaceHomepage(const HomepageNetRequestBean&, const std::shared_ptr<HomepageNetRespondBean>& answer) {
  if (answer) cache().setHomepageNetRespondBean(answer);
}

void replaceTravelList(const TravelListNetRequestBean&, const std::shared_ptr<TravelListNetRespondBean>& answer) {
  if (!answer) return;
  cache().setTravelListNetRespondBean(answer);
  answer->sortTravel();
}

void mergeMessages(const MessageListNetRequestBean& request, const std::shared_ptr<MessageListNetRespondBean>& answer) {
  if (answer) CacheManageSingleton::incrementalUpdateList(*cache().messageList(), *answer, request);
}

void mergeNotices(const NoticeListNetRequestBean& request, const std::shared_ptr<NoticeListNetRespondBean>& answer) {
  if (answer) CacheManageSingleton::incrementalUpdateList(*cache().noticeList(), *answer, request);
}

void appendTopics(const TopicListNetRequestBean& request, const std::shared_ptr<TopicListNetRespondBean>& answer) {
  if (!answer) return;
  int tag = -1;
  if (request.sortType() == 2) tag = CacheTagEnumFollowedTopicList;
  else if (request.sortType() == 1 && request.topicType() == 0) tag = CacheTagEnumHotTopicList;
  else if (request.sortType() == 1 && request.topicType() == 1) tag = CacheTagEnumImageTextTopicList;
  else if (request.sortType() == 1 && request.topicType() == 3) tag = CacheTagEnumVoiceTopicList;
  if (tag < 0) return;
  CacheManageSingleton::updateList(*cache().topicListMap().value(tag), *answer);
}

void replaceBanners(const BannerListNetRequestBean& request, const std::shared_ptr<BannerListNetRespondBean>& answer) {
  if (answer) cache().bannerListMap()[request.bannerListTypeEnum()] = answer->list();
}

void followed(const FollowTopicNetRequestBean& request, const std::shared_ptr<BaseModel>&) { cache().syncTopicFollowState(true, request.topic()); }

void unfollowed(const UnfollowTopicNetRequestBean& request, const std::shared_ptr<BaseModel>&) {
  cache().syncTopicFollowState(false, request.topic());
}

void commentWritten(const WriteCommentNetRequestBean& request, const std::shared_ptr<BaseModel>&) {
  const auto posts = request.sourcePosts();
  if (!posts) return;
  posts->setCommentNum(posts->commentNum() + 1);
  if (LoginManager::sharedInstance().isStarLogin()) posts->setIsMxyVisit(true);
}

void commentDeleted(const DeleteCommentNetRequestBean& request, const std::shared_ptr<BaseModel>&) {
  if (const auto posts = request.sourcePosts()) posts->setCommentNum(posts->commentNum() - 1);
}

void commentsListed(const CommentListNetRequestBean& request, const std::shared_ptr<CommentListNetRespondBean>& answer) {
  if (const auto posts = request.posts(); posts && answer) posts->setCommentNum(static_cast<qint64>(answer->total()));
}

std::shared_ptr<Posts> firstEqualPost(const std::shared_ptr<PostsListNetRespondBean>& list, const Posts* posts) {
  if (!list || !posts) return nullptr;
  for (const auto& item : list->listOf<Posts>())
    if (item->isEqual(posts)) return item;
  return nullptr;
}

void postsDetailed(const PostsDetailNetRequestBean& request, const std::shared_ptr<PostsDetailNetRespondBean>& answer) {
  if (!answer || !answer->posts()) return;
  std::shared_ptr<PostsListNetRespondBean> list;
  switch (request.postsType()) {
    case PostsTypeEnumImages: list = cache().imagesPostsList(); break;
    case PostsTypeEnumFans: list = cache().fansPostsList(); break;
    case PostsTypeEnumTopic: list = cache().topicPostsListMap().value(request.topicId()); break;
    default: return;
  }
  if (const auto listed = firstEqualPost(list, answer->posts().get())) listed->replaceToOther(*answer->posts());
}

void tipped(const TipNetRequestBean& request, const std::shared_ptr<BaseModel>&) {
  const auto user = LoginManager::sharedInstance().latestLoginNetRespondBean();
  const auto posts = request.posts();
  if (!user || !posts) return;  // logged out while the tip was under way: no avatar to add
  const auto addTipper = [&](const std::shared_ptr<Posts>& listed) {
    if (listed && listed->tipInfo()) listed->tipInfo()->addTipper(user->userIcon());
  };
  const auto inFans = firstEqualPost(cache().fansPostsList(), posts.get());
  addTipper(inFans);
  const auto inTopic = firstEqualPost(cache().topicPostsListMap().value(posts->topicId()), posts.get());
  if (inTopic != inFans) addTipper(inTopic);
}

void replyDeleted(const DeleteCommentReplyNetRequestBean& request, const std::shared_ptr<BaseModel>&) {
  if (const auto comment = request.comment()) comment->setLandlordReply(QStringLiteral(""));
}

void replied(const ReplyCommentNetRequestBean& request, const std::shared_ptr<BaseModel>&) {
  if (const auto comment = request.comment()) comment->setLandlordReply(request.content());
}

void propExchanged(const WelfarePropExchangeNetRequestBean& request, const std::shared_ptr<WelfarePropExchangeNetRespondBean>& answer) {
  if (const auto activity = request.welfareActivity(); activity && answer)
    activity->setPropRemainingNumber(answer->remainingPropNumber());
}

void starHomePage(const StarHomePageDetailNetRequestBean&, const std::shared_ptr<StarHomePageDetailNetRespondBean>& answer) {
  HeartbeatManage::sharedInstance().setIsMxyOnline(answer && answer->userInfo() && answer->userInfo()->isOnline());
}

void postsSubmitted(const SubmitPostsNetRequestBean&, const std::shared_ptr<SubmitPostsNetRespondBean>& answer) {
  if (answer && answer->isFirst()) sendAsyncNotificationForEnum(NotificationNameEnumFirstSubmitPosts);
}

const std::vector<Effect>& firstStage() {
  static const std::vector<Effect> table = {
      on(replaceHomepage),  on(mergePostsList), on(replaceTravelList), on(mergeMessages),  on(mergeNotices),
      on(appendTopics),     on(replaceBanners), on(followed),          on(unfollowed),     on(commentWritten),
      on(commentDeleted),   on(commentsListed), on(postsDetailed),     on(tipped),         on(replyDeleted),
      on(replied),          on(propExchanged),  on(starHomePage),      on(postsSubmitted),
  };
  return table;
}

template <class... Requests>
bool isAnyOf(const DeclaredObject& bean) {
  return ((dynamic_cast<const Requests*>(&bean) != nullptr) || ...);
}

// Requests whose answer may log a user in; every other user-bearing answer only updates the user
// who is logged in now.
bool mayLogIn(const DeclaredObject& request) {
  return isAnyOf<LoginNetRequestBean, RegisterNetRequestBean, OauthLoginNetRequestBean>(request);
}

// First-stage effects that belong to the user who sent the request: what a logout empties or resets
// (fans' posts, messages, notices, followed topics, follow states) and the tipper's avatar.
bool isUsersOwnState(const DeclaredObject& request) {
  if (const auto* posts = dynamic_cast<const PostsListNetRequestBean*>(&request)) return posts->type() == PostsTypeEnumFans;
  if (const auto* topics = dynamic_cast<const TopicListNetRequestBean*>(&request)) return topics->sortType() == 2;
  return isAnyOf<MessageListNetRequestBean, NoticeListNetRequestBean, FollowTopicNetRequestBean,
                 UnfollowTopicNetRequestBean, TipNetRequestBean>(request);
}

// The topics of a topic-list page carry the follow states of whoever asked for it. A page asked for
// by another user (one who has logged out since) takes those of the user logged in now, none when
// nobody is, as the logout or the login left the listed topics.
void takeFollowStatesOfTheUserNow(const DeclaredObject& request, const std::shared_ptr<BaseModel>& answer) {
  const auto* page = dynamic_cast<const TopicListNetRespondBean*>(answer.get());
  if (!page || !dynamic_cast<const TopicListNetRequestBean*>(&request)) return;
  const auto user = LoginManager::sharedInstance().latestLoginNetRespondBean();
  CacheManageSingleton::syncFollowStates(page->listOf<Topic>(), user ? user->topicList() : QStringList());
}

template <class Respond>
std::shared_ptr<LoginNetRespondBean> userInfoOf(const std::shared_ptr<BaseModel>& answer) {
  auto* typed = dynamic_cast<Respond*>(answer.get());
  return typed ? typed->userInfo() : nullptr;
}

// Requests whose answer carries the user record.
bool carriesUserRecord(const DeclaredObject& request) {
  return isAnyOf<RegisterNetRequestBean, LoginNetRequestBean, UpdateUserInfoNetRequestBean, OauthLoginNetRequestBean,
                 SigninNetRequestBean, GetUserInfoNetRequestBean, ParticipateWelfareActivityNetRequestBean,
                 TipNetRequestBean, UserPassTestNetRequestBean, GivePropNetRequestBean, BuyPropNetRequestBean,
                 WelfarePropExchangeNetRequestBean>(request);
}

void storeUserRecord(const DeclaredObject& request, const std::shared_ptr<BaseModel>& answer, quint64 sentOrder) {
  if (!carriesUserRecord(request)) return;
  LoginManager& session = LoginManager::sharedInstance();
  const auto current = session.latestLoginNetRespondBean();
  // Only a login answer may bring a user; any other updates the user logged in now, and only about them.
  if (!mayLogIn(request) && !current) return;
  if (const auto* refresh = dynamic_cast<const GetUserInfoNetRequestBean*>(&request);
      refresh && refresh->userId() != current->userId()) {
    return;
  }

  std::shared_ptr<LoginNetRespondBean> record;
  if (auto user = std::dynamic_pointer_cast<LoginNetRespondBean>(answer)) {
    record = user;
  } else if (auto signin = std::dynamic_pointer_cast<SigninNetRespondBean>(answer)) {
    SigninManage::sharedInstance().updateSinginInfo(signin);
    record = signin->userInfo();
  } else {
    record = userInfoOf<ParticipateWelfareActivityNetRespondBean>(answer);
    if (!record) record = userInfoOf<WelfarePropExchangeNetRespondBean>(answer);
    if (!record) record = userInfoOf<GivePropNetRespondBean>(answer);
  }
  // A record without an id would leave a session that no request can speak for (the id is the
  // token); the answers whose record is the whole answer were refused for it already.
  if (!record || record->userId().isEmpty()) return;
  if (!mayLogIn(request) && record->userId() != current->userId()) return;
  // Answers overtake one another on the way back (two spends, a spend and the heartbeat's refresh):
  // the record shown came from a request sent after this one, and storing this one could put the
  // coins back. But the server need not have acted on the two in the order they were sent (this
  // one may have waited there), so the record is read again once the requests carrying one have
  // ended (requestEnded).
  if (current && sentOrder < session.shownRecordSentOrder()) {
    session.noteOvertakenRecord();
    return;
  }

  cache().syncTopicHomepageHotTopicListFollowState(record->topicList());
  if (!current || current->topicList() != record->topicList()) cache().clearFansPostsList();
  session.updateLoginUserInfo(record, sentOrder);
}

// Once no request that carries the user record is in flight, reads the record if one was noted as
// behind the server's since the last read: a read sent earlier could cross one still in flight.
void readNotedRecordWhenNoneInFlight() {
  if (SimpleNetworkEngineSingleton::sharedInstance().isAnyRequestInFlight(carriesUserRecord)) return;
  LoginManager::sharedInstance().readOvertakenRecordAgain();
}

// The server credits a first post's reward to the user's record, which the post's answer does not
// carry: the record shown is behind the server's, as an overtaken one is, and is read once more, so
// the coins and flowers the popup names show without waiting for the heartbeat.
void readRecordAfterTheFirstPost(const DeclaredObject& request, const std::shared_ptr<BaseModel>& answer) {
  if (!dynamic_cast<const SubmitPostsNetRequestBean*>(&request)) return;
  const auto* submitted = dynamic_cast<const SubmitPostsNetRespondBean*>(answer.get());
  if (!submitted || !submitted->isFirst()) return;
  LoginManager::sharedInstance().noteOvertakenRecord();
  readNotedRecordWhenNoneInFlight();
}

}  // namespace

void apply(const std::shared_ptr<BaseModel>& netRespondBean, const NetRequestBeanPtr& netRequestBean,
           const QString& sentForUserId, quint64 sentOrder) {
  if (!netRequestBean) return;
  // An answer that set out before a logout or a change of user must not bring that user's state
  // back: neither the lists the logout emptied nor the user record. A login answer always counts.
  const bool isSenderLoggedIn =
      mayLogIn(*netRequestBean) || sentForUserId == LoginManager::sharedInstance().loginUserId();
  for (const Effect& effect : firstStage()) {
    if (effect.matches(*netRequestBean)) {
      if (isSenderLoggedIn || !isUsersOwnState(*netRequestBean)) effect.apply(*netRequestBean, netRespondBean);
      break;
    }
  }
  if (isSenderLoggedIn) {
    storeUserRecord(*netRequestBean, netRespondBean, sentOrder);
    readRecordAfterTheFirstPost(*netRequestBean, netRespondBean);
  } else {
    takeFollowStatesOfTheUserNow(*netRequestBean, netRespondBean);
  }
}

void requestEnded(const NetRequestBeanPtr& netRequestBean) {
  if (!netRequestBean || !carriesUserRecord(*netRequestBean)) return;
  // One read for every record not stored meanwhile, after all of them.
  readNotedRecordWhenNoneInFlight();
}

}  // namespace ResponseSideEffects

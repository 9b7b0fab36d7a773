// Every server operation, one row each: its path and method, its response class, the required
// fields in the order they are tested (each one missing is refused with its exact text), and the
// full parameter set of a complete bean.
#include <gtest/gtest.h>

#include <QJsonObject>
#include <QMap>
#include <QSet>

#include "CoreLib/Utils/ProjectHelper.h"
#include "CoreLib/DomainBeans/Account/GetQuestionsNetRequestBean.h"
#include "CoreLib/DomainBeans/Account/GetUserInfoNetRequestBean.h"
#include "CoreLib/DomainBeans/Account/IntegralDetailListNetRequestBean.h"
#include "CoreLib/DomainBeans/Account/LoginNetRequestBean.h"
#include "CoreLib/DomainBeans/Account/LogoutNetRequestBean.h"
#include "CoreLib/DomainBeans/Account/OauthLoginNetRequestBean.h"
#include "CoreLib/DomainBeans/Account/RegisterNetRequestBean.h"
#include "CoreLib/DomainBeans/Account/ResetPasswordNetRequestBean.h"
#include "CoreLib/DomainBeans/Account/SigninNetRequestBean.h"
#include "CoreLib/DomainBeans/Account/UpdateUserInfoNetRequestBean.h"
#include "CoreLib/DomainBeans/Account/UserPassTestNetRequestBean.h"
#include "CoreLib/DomainBeans/Account/VerificationCodeNetRequestBean.h"
#include "CoreLib/DomainBeans/Content/BannerListNetRequestBean.h"
#include "CoreLib/DomainBeans/Content/CreateTopicNetRequestBean.h"
#include "CoreLib/DomainBeans/Content/FollowTopicNetRequestBean.h"
#include "CoreLib/DomainBeans/Content/HomepageNetRequestBean.h"
#include "CoreLib/DomainBeans/Content/NewsHtmlContentNetRequestBean.h"
#include "CoreLib/DomainBeans/Content/PostsDetailNetRequestBean.h"
#include "CoreLib/DomainBeans/Content/PostsListNetRequestBean.h"
#include "CoreLib/DomainBeans/Content/SearchTopicNetRequestBean.h"
#include "CoreLib/DomainBeans/Content/StarHomePageDetailNetRequestBean.h"
#include "CoreLib/DomainBeans/Content/TopicDetailNetRequestBean.h"
#include "CoreLib/DomainBeans/Content/TopicListNetRequestBean.h"
#include "CoreLib/DomainBeans/Content/TravelListNetRequestBean.h"
#include "CoreLib/DomainBeans/Content/UnfollowTopicNetRequestBean.h"
#include "CoreLib/DomainBeans/Conversation/CommentListNetRequestBean.h"
#include "CoreLib/DomainBeans/Conversation/DeleteCommentNetRequestBean.h"
#include "CoreLib/DomainBeans/Conversation/DeleteCommentReplyNetRequestBean.h"
#include "CoreLib/DomainBeans/Conversation/DeleteGuestBookNetRequestBean.h"
#include "CoreLib/DomainBeans/Conversation/DeleteGuestbookReplyNetRequestBean.h"
#include "CoreLib/DomainBeans/Conversation/GuestBookListNetRequestBean.h"
#include "CoreLib/DomainBeans/Conversation/GuestBookReplyNetRequestBean.h"
#include "CoreLib/DomainBeans/Conversation/HeartbeatNetRequestBean.h"
#include "CoreLib/DomainBeans/Conversation/MessageListNetRequestBean.h"
#include "CoreLib/DomainBeans/Conversation/NoticeListNetRequestBean.h"
#include "CoreLib/DomainBeans/Conversation/ReplyCommentNetRequestBean.h"
#include "CoreLib/DomainBeans/Conversation/WriteCommentNetRequestBean.h"
#include "CoreLib/DomainBeans/Conversation/WriteGuestBookNetRequestBean.h"
#include "CoreLib/DomainBeans/Welfare/BuyPropNetRequestBean.h"
#include "CoreLib/DomainBeans/Welfare/FeedbackNetRequestBean.h"
#include "CoreLib/DomainBeans/Welfare/GiveFlowerListNetRequestBean.h"
#include "CoreLib/DomainBeans/Welfare/GivePropNetRequestBean.h"
#include "CoreLib/DomainBeans/Welfare/ParticipateWelfareActivityNetRequestBean.h"
#include "CoreLib/DomainBeans/Welfare/ReportNetRequestBean.h"
#include "CoreLib/DomainBeans/Welfare/SubmitPostsNetRequestBean.h"
#include "CoreLib/DomainBeans/Welfare/TipNetRequestBean.h"
#include "CoreLib/DomainBeans/Welfare/UserOnlineTimeReportNetRequestBean.h"
#include "CoreLib/DomainBeans/Welfare/WelfareActivityDetailNetRequestBean.h"
#include "CoreLib/DomainBeans/Welfare/WelfareActivityListNetRequestBean.h"
#include "CoreLib/DomainBeans/Welfare/WelfarePropExchangeNetRequestBean.h"
#include "CoreLib/Models/Comment.h"
#include "CoreLib/Models/LocalPhoto.h"
#include "CoreLib/Models/Posts.h"
#include "CoreLib/Models/Topic.h"
#include "CoreLib/Models/WelfareActivity.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/DomainBeanRegistry.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/ErrorBean.h"
#include "SampleServer/SampleOperationRegistry.h"
#include "support/DomainBeans/DeclaredOperation.h"

namespace {

using BeanPtr = std::shared_ptr<DeclaredObject>;

// What a row's bean is made with: the fields named in `empty` are left empty (or absent).
struct Fill {
  // The names are those of the rows' required lists, which can differ from the parameter names:
  // postsId here is sent as postId. A name that a row's maker does not ask for has no effect, so
  // the two spellings inside a row must agree, or the bean stays complete and the expected refusal
  // does not come.
  QSet<QString> empty;
  // The values are decoded as UTF-8 because many of them are Chinese. A missing text becomes a
  // null QString, which is also empty.
  QString text(const char* field, const char* value) const { return empty.contains(field) ? QString() : QString::fromUtf8(value); }
  // A number cannot be absent, so 0 stands for a missing one. A complete row must therefore use
  // another value, as topicType 1 in the text post does. CreateTopic passes its topicType 0
  // directly instead, because there 0 is a proper value and the field is not among the required
  // ones.
  qint64 number(const char* field, qint64 value) const { return empty.contains(field) ? 0 : value; }
  // T appears only in the return type, so the caller has to name it, as in
  // f.model<Topic>("topicId", ...).
  template <class T>
  std::shared_ptr<T> model(const char* field, const QJsonObject& json) const {
    // A missing model is a null pointer, not a model without an id. The table covers both forms:
    // FollowTopic gets no topic at all, UnfollowTopic gets a topic whose id is empty, and both
    // must be refused for topicId.
    return empty.contains(field) ? nullptr : makeModel<T>(json);
  }
};

// Picked pictures; the ones with an id were uploaded.
QList<std::shared_ptr<LocalPhoto>> photos(std::initializer_list<const char*> ids) {
  QList<std::shared_ptr<LocalPhoto>> list;
  int n = 0;
  for (const char* id : ids) {
    // The counter rises before it is used, so the paths run /pictures/1.jpg, /pictures/2.jpg and
    // so on, and differ even between pictures without an id.
    auto photo = std::make_shared<LocalPhoto>(PhotoAsset(QStringLiteral("/pictures/%1.jpg").arg(++n)));
    // An empty id marks a picture that has not been uploaded. The text post row uses {"i1", "",
    // "i3"} and expects the imageList "i1,i3", so such a picture is left out without leaving a gap
    // between the commas.
    photo->setPhotoIdFromServer(QString::fromUtf8(id));
    list.append(photo);
  }
  return list;
}

// A row stands for one variant of a request, so an operation may have several: PostsList has six,
// each with its own path. Rows are filled by position, so a member inserted in the middle shifts
// the values of every row after it.
struct OperationCase {
  // Used only to label failures. The tests that need to know the operation go by the class name of
  // the bean.
  const char* name;
  // Makes a new bean on each call and keeps no state between calls. An empty Fill must give a
  // complete bean that the builder accepts, since the parameter test and the wrong-class test both
  // rely on that.
  std::function<BeanPtr(const Fill&)> make;
  // Written out by hand and compared with what the operation declares. A path alone does not
  // identify an operation: updateuserinfo is read with PUT and written with POST, and newsdetail
  // serves two operations in the same way.
  QString path;
  QString method;
  // Several operations may share one response class, as SearchTopic and TopicList do.
  QString respondClass;
  // The required fields, in the order they are tested, with their refusal when it is not the usual
  // "丢失关键参数 : <field>".
  QList<std::pair<QString, QString>> required;
  // The parameters of a complete bean; nothing for an operation that sends only the public ones.
  std::optional<QVariantMap> params;
};

// Pairs each field with the common refusal text, which ends in the field's own name, and keeps the
// order given. The refusal test depends on that order. Rows whose operation words its refusal
// differently spell out the pairs themselves, as the star posts and welfare detail rows do.
QList<std::pair<QString, QString>> usual(std::initializer_list<const char*> fields) {
  QList<std::pair<QString, QString>> out;
  for (const char* f : fields) out.append({QString::fromUtf8(f), QStringLiteral("丢失关键参数 : ") + f});
  return out;
}

// Shared by the rows whose answer is a user: the logins, registration, reading and updating the
// user, and also UserPassTest, BuyProp and Tip.
const QString kUser = QStringLiteral("LoginNetRespondBean");

// The required list follows the order in which the builder tests its fields, and that may differ
// from the constructor's order. CreateTopic is constructed with icon, name, intro but tested as
// icon, intro, name; DeleteCommentReply takes the post first but tests the comment first. For the
// parameters, an empty map and std::nullopt mean different things: the map is for an operation
// that has a builder which adds nothing, nullopt for one without a builder.
const std::vector<OperationCase>& cases() {
  // Built once, on the first call from a running test, so the encryptionKey values in the
  // OauthLogin rows are computed then and not during static initialization. Some expected values
  // are derived, not copied from the bean: post types 0, 1 and 5 give commentType 0, 2 and -1, the
  // Refresh direction gives forward "true" and More gives "false", and a password is sent as a
  // 32-character text instead of as typed. Fields that do not apply are dropped: the voice post
  // has text and a picture set but expects only the audio parameters.
  static const std::vector<OperationCase> all = {
      // ------------------------------------------------------------ content, topics and banners
      {"PostsList news", [](const Fill&) { return PostsListNetRequestBean::createNewsPostsListNetRequestBeanWithListRequestDirection(ListRequestDirectionEnumMore); },
       "news", "PUT", "PostsListNetRespondBean", {}, QVariantMap{}},
      {"PostsList pictures", [](const Fill&) { return PostsListNetRequestBean::createImagesPostsListNetRequestBeanWithListRequestDirection(ListRequestDirectionEnumRefresh); },
       "galleries", "PUT", "PostsListNetRespondBean", {}, QVariantMap{}},
      {"PostsList star", [](const Fill& f) { return PostsListNetRequestBean::createStarPostsListNetRequestBeanWithListRequestDirection(ListRequestDirectionEnumMore, f.text("params", "star9")); },
       "activities", "PUT", "PostsListNetRespondBean", {{"params", "Star/Topic params 不能为空!"}}, QVariantMap{{"userId", "star9"}}},
      {"PostsList fans", [](const Fill&) { return PostsListNetRequestBean::createUserPostsListNetRequestBeanWithListRequestDirection(ListRequestDirectionEnumMore, "u1"); },
       "followedtopicsactivities", "PUT", "PostsListNetRespondBean", {}, QVariantMap{}},
      {"PostsList topic", [](const Fill& f) { return PostsListNetRequestBean::createTopicPostsListNetRequestBeanWithListRequestDirection(ListRequestDirectionEnumMore, f.text("params", "t3")); },
       "topicactivities", "POST", "PostsListNetRespondBean", {{"params", "Star/Topic params 不能为空!"}}, QVariantMap{{"topicId", "t3"}}},
      {"PostsList pinned", [](const Fill&) { return PostsListNetRequestBean::createTopicTopPostsListNetRequestBeanWithTopicId("t3"); },
       "topictopposts", "PUT", "PostsListNetRespondBean", {}, QVariantMap{{"topicId", "t3"}}},
      {"PostsDetail picture set", [](const Fill& f) { auto b = std::make_shared<PostsDetailNetRequestBean>(f.text("postsId", "g1")); b->setPostsType(1); b->setTopicId("t3"); return b; },
       "gallerydetail", "POST", "PostsDetailNetRespondBean", usual({"postsId"}), QVariantMap{{"postId", "g1"}}},
      {"PostsDetail news", [](const Fill& f) { auto b = std::make_shared<PostsDetailNetRequestBean>(f.text("postsId", "n1")); b->setPostsType(0); return b; },
       "newsdetail", "POST", "PostsDetailNetRespondBean", usual({"postsId"}), QVariantMap{{"postId", "n1"}}},
      {"PostsDetail topic post", [](const Fill& f) { auto b = std::make_shared<PostsDetailNetRequestBean>(f.text("postsId", "f1")); b->setPostsType(4); return b; },
       "activitydetail", "POST", "PostsDetailNetRespondBean", usual({"postsId"}), QVariantMap{{"postId", "f1"}}},
      {"NewsHtmlContent", [](const Fill& f) { return std::make_shared<NewsHtmlContentNetRequestBean>(f.text("postsId", "n1")); },
       "newsdetail", "PUT", "NewsHtmlContentNetRespondBean", usual({"postsId"}), QVariantMap{{"postId", "n1"}}},
      {"TravelList", [](const Fill&) { return std::make_shared<TravelListNetRequestBean>(); }, "travellist", "POST", "TravelListNetRespondBean", {}, std::nullopt},
      {"Homepage", [](const Fill&) { return std::make_shared<HomepageNetRequestBean>(); }, "homepage", "PUT", "HomepageNetRespondBean", {}, std::nullopt},
      {"BannerList", [](const Fill&) { return std::make_shared<BannerListNetRequestBean>(1); }, "banners", "PUT", "BannerListNetRespondBean", {}, QVariantMap{{"bannerType", 1}}},
      {"StarHomePageDetail", [](const Fill& f) { return std::make_shared<StarHomePageDetailNetRequestBean>(f.text("starId", "star9")); },
       "starhomepagedetail", "POST", "StarHomePageDetailNetRespondBean", usual({"starId"}), QVariantMap{{"starId", "star9"}}},
      {"TopicList hot", [](const Fill&) { return std::make_shared<TopicListNetRequestBean>(1, 0); },
       "topiclist", "POST", "TopicListNetRespondBean", {}, QVariantMap{{"offset", 0}, {"limit", 20}, {"sortType", 1}}},
      {"TopicList voice", [](const Fill&) { return std::make_shared<TopicListNetRequestBean>(1, 3); },
       "topiclist", "POST", "TopicListNetRespondBean", {}, QVariantMap{{"offset", 0}, {"limit", 20}, {"sortType", 1}, {"topicType", 3}}},
      {"TopicDetail", [](const Fill& f) { return std::make_shared<TopicDetailNetRequestBean>(f.text("topicId", "t3")); },
       "topicdetail", "POST", "TopicDetailNetRespondBean", usual({"topicId"}), QVariantMap{{"topicId", "t3"}}},
      {"SearchTopic", [](const Fill& f) { return std::make_shared<SearchTopicNetRequestBean>("1700", ListRequestDirectionEnumMore, f.text("keyword", "舞台"), 2); },
       "searchtopic", "POST", "TopicListNetRespondBean", usual({"keyword"}),
       QVariantMap{{"keyword", "舞台"}, {"topicType", 2}, {"time", "1700"}, {"forward", "false"}}},
      {"CreateTopic", [](const Fill& f) { return std::make_shared<CreateTopicNetRequestBean>(f.text("topicIcon", "icon5"), f.text("topicName", "晚安"), f.text("topicIntro", "每晚"), 0); },
       "createtopic", "POST", "CreateTopicNetRespondBean", usual({"topicIcon", "topicIntro", "topicName"}),
       QVariantMap{{"topicIcon", "icon5"}, {"topicIntro", "每晚"}, {"topicName", "晚安"}, {"topicType", 0}}},
      {"FollowTopic", [](const Fill& f) { return std::make_shared<FollowTopicNetRequestBean>(f.model<Topic>("topicId", {{"id", "t3"}})); },
       "followtopic", "POST", "FollowTopicNetRespondBean", usual({"topicId"}), QVariantMap{{"topicId", "t3"}}},
      {"UnfollowTopic", [](const Fill& f) { return std::make_shared<UnfollowTopicNetRequestBean>(makeModel<Topic>({{"id", f.text("topicId", "t3")}})); },
       "unfollowtopic", "POST", "UnfollowTopicNetRespondBean", usual({"topicId"}), QVariantMap{{"topicId", "t3"}}},
      // ------------------------------------------------------------ comments, message boards, messages
      {"CommentList", [](const Fill& f) { return std::make_shared<CommentListNetRequestBean>("1700", ListRequestDirectionEnumRefresh, f.model<Posts>("posts", {{"id", "p7"}})); },
       "commentlist", "POST", "CommentListNetRespondBean", usual({"posts"}), QVariantMap{{"time", "1700"}, {"forward", "true"}, {"postId", "p7"}}},
      {"WriteComment", [](const Fill& f) { return std::make_shared<WriteCommentNetRequestBean>(f.text("content", "好"), f.model<Posts>("sourcePosts", {{"id", "p7"}, {"postsType", 1}})); },
       "writecomment", "POST", "WriteCommentNetRespondBean", usual({"content", "sourcePosts"}),
       QVariantMap{{"content", "好"}, {"postId", "p7"}, {"commentType", 2}}},
      {"ReplyComment", [](const Fill& f) { return std::make_shared<ReplyCommentNetRequestBean>(f.model<Posts>("posts", {{"id", "p7"}, {"postsType", 5}}), f.model<Comment>("comment", {{"id", "c2"}}), f.text("content", "谢谢")); },
       "replycomment", "POST", "ReplyCommentNetRespondBean", usual({"posts", "comment", "content"}),
       QVariantMap{{"postId", "p7"}, {"commentId", "c2"}, {"content", "谢谢"}, {"commentType", -1}}},
      {"DeleteComment", [](const Fill& f) { return std::make_shared<DeleteCommentNetRequestBean>(f.model<Posts>("sourcePosts", {{"id", "p7"}, {"postsType", 0}}), f.text("deleteCommentId", "c2")); },
       "deletecomment", "POST", "DeleteCommentNetRespondBean", usual({"sourcePosts", "deleteCommentId"}),
       QVariantMap{{"commentId", "c2"}, {"postId", "p7"}, {"commentType", 0}}},
      {"DeleteCommentReply", [](const Fill& f) { return std::make_shared<DeleteCommentReplyNetRequestBean>(f.model<Posts>("posts", {{"id", "p7"}, {"postsType", 3}}), f.model<Comment>("comment", {{"id", "c2"}})); },
       "deletecommentreply", "POST", "DeleteCommentReplyNetRespondBean", usual({"comment", "posts"}), QVariantMap{{"commentId", "c2"}, {"postId", "p7"}}},
      {"GuestBookList", [](const Fill& f) { return std::make_shared<GuestBookListNetRequestBean>(40, f.text("userId", "star9")); },
       "guestbooklist", "POST", "GuestBookListNetRespondBean", usual({"userId"}), QVariantMap{{"userId", "star9"}, {"offset", 40}, {"limit", 20}}},
      {"WriteGuestBook", [](const Fill& f) { return std::make_shared<WriteGuestBookNetRequestBean>(f.text("receiver", "star9"), f.text("content", "加油")); },
       "writeguestbook", "POST", "WriteGuestBookNetRespondBean", usual({"receiver", "content"}), QVariantMap{{"receiver", "star9"}, {"content", "加油"}}},
      {"GuestBookReply", [](const Fill& f) { return std::make_shared<GuestBookReplyNetRequestBean>(f.text("guestbookId", "gb1"), f.text("content", "收到")); },
       "guestbookreply", "POST", "GuestBookReplyNetRespondBean", usual({"guestbookId", "content"}), QVariantMap{{"guestbookId", "gb1"}, {"content", "收到"}}},
      {"DeleteGuestBook", [](const Fill& f) { return std::make_shared<DeleteGuestBookNetRequestBean>(f.text("messageBoardMasterId", "star9"), f.text("guestbookId", "gb1")); },
       "deleteguestbook", "POST", "DeleteGuestBookNetRespondBean", usual({"messageBoardMasterId", "guestbookId"}),
       QVariantMap{{"messageBoardMasterId", "star9"}, {"guestbookId", "gb1"}}},
      {"DeleteGuestbookReply", [](const Fill& f) { return std::make_shared<DeleteGuestbookReplyNetRequestBean>(f.text("guestbookId", "gb1")); },
       "deleteguestbookreply", "POST", "DeleteGuestbookReplyNetRespondBean", usual({"guestbookId"}), QVariantMap{{"guestbookId", "gb1"}}},
      {"MessageList", [](const Fill&) { return std::make_shared<MessageListNetRequestBean>(ListRequestDirectionEnumRefresh); },
       "messagelist", "POST", "MessageListNetRespondBean", {}, QVariantMap{}},
      {"NoticeList", [](const Fill&) { return std::make_shared<NoticeListNetRequestBean>(ListRequestDirectionEnumMore); },
       "noticelist", "POST", "NoticeListNetRespondBean", {}, QVariantMap{}},
      {"Heartbeat", [](const Fill&) { auto b = std::make_shared<HeartbeatNetRequestBean>(); b->setMessageId("1700"); b->setNoticeId("1600"); return b; },
       "heartbeat", "POST", "HeartbeatNetRespondBean", {}, QVariantMap{{"lastMessageTime", "1700"}, {"lastNoticeTime", "1600"}}},
      // ------------------------------------------------------------ account and user
      {"Login", [](const Fill& f) { return std::make_shared<LoginNetRequestBean>(f.text("phone", "13800000001"), f.text("password", "123456")); },
       "login", "POST", kUser, usual({"phone", "password"}),
       QVariantMap{{"phone", "13800000001"}, {"password", "e14fcd72fc01736928c70c08a0328de5"}}},
      {"OauthLogin", [](const Fill& f) { return std::make_shared<OauthLoginNetRequestBean>(1, f.text("uid", "wb42"), "tok", "src"); },
       "oauthlogin", "POST", kUser, usual({"uid"}),
       QVariantMap{{"platform", 1}, {"uid", "wb42"}, {"token", "tok"}, {"datasource", "src"}, {"encryptionKey", ProjectHelper::encryptionKey("wb42")}}},
      {"OauthLogin bare", [](const Fill&) { return std::make_shared<OauthLoginNetRequestBean>(2, "qq7", "", ""); },
       "oauthlogin", "POST", kUser, {}, QVariantMap{{"platform", 2}, {"uid", "qq7"}, {"encryptionKey", ProjectHelper::encryptionKey("qq7")}}},
      {"Register", [](const Fill& f) { return std::make_shared<RegisterNetRequestBean>(f.text("phone", "13800000009"), f.text("password", "秘密"), f.text("verifcode", "246810")); },
       "register", "POST", kUser, usual({"phone", "password", "verifcode"}),
       QVariantMap{{"phone", "13800000009"}, {"password", "aa274baf607ae039ad1c0bbcdbf694a2"}, {"verifcode", "246810"}}},
      {"VerificationCode", [](const Fill& f) { return std::make_shared<VerificationCodeNetRequestBean>(f.text("phone", "13800000009")); },
       "verificationcode", "POST", "VerificationCodeNetRespondBean", usual({"phone"}), QVariantMap{{"phone", "13800000009"}}},
      {"ResetPassword", [](const Fill& f) { return std::make_shared<ResetPasswordNetRequestBean>(f.text("phone", "13800000009"), f.text("newpassword", "abc"), f.text("verifcode", "246810")); },
       "resetpassword", "POST", "ResetPasswordNetRespondBean", usual({"phone", "newpassword", "verifcode"}),
       QVariantMap{{"phone", "13800000009"}, {"newpassword", "9098b617171e5464c43a69093fed6963"}, {"verifcode", "246810"}}},
      {"Logout", [](const Fill&) { return std::make_shared<LogoutNetRequestBean>(); }, "logout", "POST", "LogoutNetRespondBean", {}, std::nullopt},
      {"GetUserInfo", [](const Fill& f) { return std::make_shared<GetUserInfoNetRequestBean>(f.text("userId", "u1")); },
       "updateuserinfo", "PUT", kUser, usual({"userId"}), QVariantMap{{"userId", "u1"}}},
      {"UpdateUserInfo", [](const Fill& f) { auto b = std::make_shared<UpdateUserInfoNetRequestBean>(f.text("nickname", "星光"), 2, 852048000000); b->setUserIcon("icon7"); b->setInvitationCode("INV1"); return b; },
       "updateuserinfo", "POST", kUser, usual({"nickname"}),
       QVariantMap{{"nickname", "星光"}, {"userGender", 2}, {"userBirthday", qint64(852048000000)}, {"userIcon", "icon7"}, {"invitationCode", "INV1"}}},
      {"GetQuestions", [](const Fill& f) { return std::make_shared<GetQuestionsNetRequestBean>(f.number("questionsType", 1)); },
       "getquestions", "POST", "GetQuestionsNetRespondBean", usual({"questionsType"}), QVariantMap{{"questionType", 1}}},
      {"UserPassTest", [](const Fill&) { return std::make_shared<UserPassTestNetRequestBean>(); }, "userpasstest", "POST", kUser, {}, std::nullopt},
      {"Signin", [](const Fill&) { return std::make_shared<SigninNetRequestBean>(); }, "signin", "POST", "SigninNetRespondBean", {}, std::nullopt},
      {"IntegralDetailList", [](const Fill&) { return std::make_shared<IntegralDetailListNetRequestBean>(20); },
       "integraldetaillist", "POST", "IntegralDetailListNetRespondBean", {}, QVariantMap{{"offset", 20}, {"limit", 20}}},
      // ------------------------------------------------------------ welfare, gifts, posting and reports
      {"WelfareActivityList", [](const Fill&) { return std::make_shared<WelfareActivityListNetRequestBean>(0); },
       "welfareactivitylist", "POST", "WelfareActivityListNetRespondBean", {}, QVariantMap{{"offset", 0}, {"limit", 20}}},
      {"WelfareActivityDetail", [](const Fill& f) { return std::make_shared<WelfareActivityDetailNetRequestBean>(f.text("activityId", "w1")); },
       "welfareactivitydetail", "POST", "WelfareActivityDetailNetRespondBean", {{"activityId", "activityId 不能为空 !"}}, QVariantMap{{"activityId", "w1"}}},
      {"ParticipateWelfareActivity", [](const Fill& f) { return std::make_shared<ParticipateWelfareActivityNetRequestBean>(f.text("activityId", "w1")); },
       "participatewelfareactivity", "POST", "ParticipateWelfareActivityNetRespondBean", {{"activityId", "activityId 不能为空 !"}}, QVariantMap{{"activityId", "w1"}}},
      {"WelfarePropExchange", [](const Fill& f) { return std::make_shared<WelfarePropExchangeNetRequestBean>(f.model<WelfareActivity>("welfareActivity", {{"id", "w2"}}), 3); },
       "welfarepropexchange", "POST", "WelfarePropExchangeNetRespondBean", usual({"welfareActivity"}), QVariantMap{{"welfareId", "w2"}, {"propNumber", 3}}},
      {"GiveProp", [](const Fill& f) { return std::make_shared<GivePropNetRequestBean>(1001, 5, f.text("receiver", "star9")); },
       "giveprop", "POST", "GivePropNetRespondBean", usual({"receiver"}), QVariantMap{{"propCode", 1001}, {"propNumber", 5}, {"receiver", "star9"}}},
      {"BuyProp", [](const Fill&) { return std::make_shared<BuyPropNetRequestBean>(1001, 2); }, "buyprop", "POST", kUser, {}, QVariantMap{{"propCode", 1001}, {"propNumber", 2}}},
      {"GiveFlowerList", [](const Fill& f) { return std::make_shared<GiveFlowerListNetRequestBean>(f.text("userId", "star9"), 20); },
       "giveflowerlist", "POST", "GiveFlowerListNetRespondBean", usual({"userId"}), QVariantMap{{"userId", "star9"}, {"offset", 20}, {"limit", 20}}},
      {"Tip", [](const Fill& f) { return std::make_shared<TipNetRequestBean>(f.model<Posts>("posts", {{"id", "p7"}})); }, "tip", "POST", kUser, usual({"posts"}), QVariantMap{{"postId", "p7"}}},
      {"SubmitPosts text", [](const Fill& f) { auto b = std::make_shared<SubmitPostsNetRequestBean>(f.text("topicId", "t3"), f.text("topicName", "舞台瞬间"), f.number("topicType", 1)); b->setText("你好"); b->setImageList(photos({"i1", "", "i3"})); return b; },
       "submitactivity", "POST", "SubmitPostsNetRespondBean", {{"topicId", "丢失关键参数 : topicId"}, {"topicName", "丢失关键参数 : topicName"}, {"topicType", "入参 topicType 无效."}},
       QVariantMap{{"topicId", "t3"}, {"topicName", "舞台瞬间"}, {"topicType", 1}, {"text", "你好"}, {"imageList", "i1,i3"}}},
      {"SubmitPosts voice", [](const Fill&) { auto b = std::make_shared<SubmitPostsNetRequestBean>("t6", "唱给星遥听", 3); b->setText("不发"); b->setImageList(photos({"i1"})); b->setAudioFile("/tmp/record.mp3"); b->setAudioIdFromServer("a1"); b->setAudioLength(4); b->setAudioSpectrum({1, 2.5, 3}); return b; },
       "submitactivity", "POST", "SubmitPostsNetRespondBean", {},
       QVariantMap{{"topicId", "t6"}, {"topicName", "唱给星遥听"}, {"topicType", 3}, {"audio", "a1"}, {"audioSpectrum", "1,2.5,3"}, {"audioLength", 4}}},
      {"Report", [](const Fill& f) { return std::make_shared<ReportNetRequestBean>(f.text("postsId", "p7")); }, "reportactivity", "POST", "ReportNetRespondBean", usual({"postsId"}), QVariantMap{{"postId", "p7"}}},
      {"Feedback", [](const Fill&) { auto b = std::make_shared<FeedbackNetRequestBean>(); b->setText("建议"); b->setImageList(photos({"i1", "i2"})); return b; },
       "feedback", "POST", "FeedbackNetRespondBean", {}, QVariantMap{{"text", "建议"}, {"imageList", "i1,i2"}}},
      {"Feedback empty", [](const Fill&) { return std::make_shared<FeedbackNetRequestBean>(); }, "feedback", "POST", "FeedbackNetRespondBean", {}, QVariantMap{}},
      {"UserOnlineTimeReport", [](const Fill& f) { return std::make_shared<UserOnlineTimeReportNetRequestBean>(f.text("userId", "u1")); },
       "useronlinetimereport", "POST", "UserOnlineTimeReportNetRespondBean", usual({"userId"}), QVariantMap{{"userId", "u1"}}},
  };
  // Handed out by reference to the one static table, so callers may hold on to it and to its rows
  // for as long as the tests run.
  return all;
}

// The parameters as the HTTP layer sends them: "name=text" in name order.
std::string asText(const QVariantMap& params) {
  // No sorting is needed, because a QVariantMap iterates in key order. The order in which a row
  // lists its parameters therefore does not matter: offset 20 and limit 20 become
  // "limit=20&offset=20".
  QStringList pairs;
  // Turning each value into text drops its type, so an int 20 and a string "20" compare equal.
  // That suits form fields, but it means these tests do not notice a change from one type to the
  // other.
  for (auto it = params.cbegin(); it != params.cend(); ++it) pairs << it.key() + "=" + it.value().toString();
  // A std::string lets gtest print both sides readably when they differ. The values are not
  // escaped, since the text is only compared and not sent.
  return pairs.join(QLatin1Char('&')).toStdString();
}

// Makes each row's complete bean, looks up the operation declared for it and compares the two. The
// operation's own builder produces the parameters, so nothing is sent over the network here.
TEST(DomainBeanCatalogue, EveryOperationHasItsPathMethodResponseAndParameters) {
  for (const OperationCase& c : cases()) {
    // All rows run through the same lines, so without the trace a failure would not say which row
    // it belongs to.
    SCOPED_TRACE(c.name);
    const BeanPtr bean = c.make(Fill{});
    const DeclaredOperation op = DeclaredOperation::of(bean);
    // Nothing further can be compared for a bean without a declared operation. The assertion
    // leaves the whole test, so the rows after it are not looked at in that run.
    ASSERT_TRUE(op.isDeclared);
    EXPECT_EQ(op.path.toStdString(), c.path.toStdString());
    EXPECT_EQ(op.method.toStdString(), c.method.toStdString());
    EXPECT_EQ(op.respondClass.toStdString(), c.respondClass.toStdString());
    // Starts with an error already set, so that the later comparison with a fresh ErrorBean proves
    // the builder cleared it. Starting from an empty one would pass even if the builder never
    // touched it.
    ErrorBean error = ErrorBean::errorBeanWithErrorCode(7, "stale");
    const std::optional<QVariantMap> params = op.params(&error);
    if (!op.hasBuilder) {
      EXPECT_FALSE(c.params.has_value()) << "an operation without builder sends only the public parameters";
      // There are no built parameters to compare, so the row is finished once it is seen to expect
      // none.
      continue;
    }
    // The value is dereferenced below, so it must exist. When it does not, the refusal text is
    // printed and tells which field the builder missed.
    ASSERT_TRUE(params.has_value()) << error.errorMessage().toStdString();
    EXPECT_EQ(error, ErrorBean()) << "a built request leaves a fresh error";
    // The comparison covers the full set, so an extra parameter fails as well as a missing one. A
    // row with std::nullopt has nothing to compare with, so an operation that gains a builder
    // needs a map in its row for its parameters to be checked.
    if (c.params) { EXPECT_EQ(asText(*params), asText(*c.params)); }
  }
}

// Checks the presence of each test in a builder and their order at the same time, by leaving out a
// shrinking tail of the required fields. The first field is tried with all of them missing, the
// last with only itself missing.
TEST(DomainBeanCatalogue, EachMissingRequiredFieldIsRefusedInTheDeclaredOrder) {
  for (const OperationCase& c : cases()) {
    // A row without required fields goes through this loop zero times and so adds nothing to this
    // test.
    for (qsizetype i = 0; i < c.required.size(); ++i) {
      SCOPED_TRACE(std::string(c.name) + " without " + c.required[i].first.toStdString());
      // This field and every later one missing: the refusal names this one.
      Fill fill;
      // For CreateTopic and i = 1, topicIntro and topicName are left empty while topicIcon is set,
      // and the refusal must name topicIntro. A builder that tested topicName earlier would name
      // that instead and fail, which would go unnoticed if only one field were missing at a time.
      for (qsizetype j = i; j < c.required.size(); ++j) fill.empty.insert(c.required[j].first);
      ErrorBean error;
      EXPECT_FALSE(DeclaredOperation::of(c.make(fill)).params(&error).has_value());
      // A bean of the wrong class is refused with the same code 1005, so the code alone does not
      // show the reason; the exact text in the next check does.
      EXPECT_EQ(error.errorCode(), 1005);
      EXPECT_EQ(error.errorMessage().toStdString(), c.required[i].second.toStdString());
    }
  }
}

// Builders are handed a bare object and have to check its class before they read its fields. This
// test passes each one a foreign bean that is complete in itself, so no empty field can be the
// cause of the refusal.
TEST(DomainBeanCatalogue, EveryBuilderRefusesABeanOfAnotherClass) {
  // Each builder gets the next row's bean of another class.
  const auto& all = cases();
  for (size_t i = 0; i < all.size(); ++i) {
    const DeclaredOperation op = DeclaredOperation::of(all[i].make(Fill{}));
    // Without a builder there is no class check to try.
    if (!op.hasBuilder) continue;
    BeanPtr other;
    // Neighbouring rows are often variants of one class, so the search moves on until the class
    // differs. From the first PostsList row it passes the five other PostsList rows and stops at k
    // = 6, a PostsDetail bean.
    for (size_t k = 1; k < all.size() && !other; ++k) {
      // The modulo wraps past the end of the table, so the last row is given the bean of the first
      // one.
      BeanPtr candidate = all[(i + k) % all.size()].make(Fill{});
      // Compares class names and not row names, because the class is what the builder checks. Two
      // rows of the same class would be accepted by each other's builder.
      if (candidate->className() != all[i].make(Fill{})->className()) other = candidate;
    }
    // The pointer is set by now because the table holds more than one class, so each row finds a
    // partner.
    SCOPED_TRACE(std::string(all[i].name) + " given " + other->className().toStdString());
    ErrorBean error;
    // Takes a raw pointer, so the bean has to be held by the shared pointer for the duration of
    // the call.
    EXPECT_FALSE(op.paramsFor(other.get(), &error).has_value());
    EXPECT_EQ(error.errorCode(), 1005);
    EXPECT_EQ(error.errorMessage().toStdString(), "传入的业务Bean的类型不符 !");
  }

  // The class must match exactly: a feedback bean is a kind of post bean and is still refused.
  const DeclaredOperation postBuilder = DeclaredOperation::of(std::make_shared<SubmitPostsNetRequestBean>("t3", "舞台瞬间", 1));
  const auto feedback = std::make_shared<FeedbackNetRequestBean>();
  // Gives the bean real content, so that its class is the one thing left to object to.
  feedback->setText("建议");
  ErrorBean error;
  // A check that accepted derived classes would let this bean through and build a post without a
  // topic from it. Comparing the exact class prevents that.
  EXPECT_FALSE(postBuilder.paramsFor(feedback.get(), &error).has_value());
  EXPECT_EQ(error.errorMessage().toStdString(), "传入的业务Bean的类型不符 !");
}

// The registry, not the table, says what operations there are: every declared operation needs a row
// above (the whole of CoreLib is linked, so one that no test names is seen too), and every path its
// rows send to needs a route in the sample server.
TEST(DomainBeanCatalogue, EveryDeclaredOperationHasARowAndASampleServerRoute) {
  // Groups the paths of all rows by operation, since several rows can belong to one. PostsList,
  // for example, collects six different paths under a single prefix, among them news, galleries
  // and topictopposts.
  QMap<QString, QStringList> pathsByPrefix;
  for (const OperationCase& c : cases()) {
    const BeanPtr bean = c.make(Fill{});
    // The registry works with prefixes of the request class names, so the bean's class name is
    // translated here to make rows and declarations comparable.
    const auto prefix = DomainBeanRegistry::prefixOfNetRequestBeanClassName(bean->className());
    // Checked before the dereference below. A class name from which the registry gets no prefix
    // would have no entry to be matched with.
    ASSERT_TRUE(prefix.has_value()) << c.name;
    // Takes the path the operation declares for this bean, not the one written in the row. The
    // first test already holds the two against each other.
    pathsByPrefix[*prefix].append(DeclaredOperation::of(bean).path);
  }
  QSet<QString> routes;
  // Only the path is kept, so an operation counts as served when its path has a route, whatever
  // the method of that route is.
  for (const SampleOperationEntry& entry : SampleOperationRegistry::entries()) routes.insert(entry.path);

  const QStringList declared = DomainBeanRegistry::prefixes();
  // Fewer would mean the library's operations were not all linked in, and the walk proves nothing.
  ASSERT_GE(declared.size(), qsizetype(pathsByPrefix.size()));
  // Walks from the registry to the table, so an operation that was declared but given no row is
  // found. Walking the table would only confirm the operations that are already there.
  for (const QString& prefix : declared) {
    SCOPED_TRACE(prefix.toStdString());
    // Expects and does not assert, so that one run lists every operation that lacks a row.
    EXPECT_TRUE(pathsByPrefix.contains(prefix)) << "no row in the catalogue table for this operation";
    // Looks the prefix up without inserting it. An operation without a row gives an empty list
    // here, and its route can still be checked through the fixed path below.
    QStringList paths = pathsByPrefix.value(prefix);
    const std::optional<DomainBeanOperation> operation = DomainBeanRegistry::operationByPrefix(prefix);
    ASSERT_TRUE(operation.has_value());
    // A fixed path is added even when no row uses it. When the operation picks its path by the
    // bean, the fixed one says nothing about where requests go, and only the paths collected from
    // the rows count.
    if (!operation->pathForNetRequestBean) paths.append(operation->path);
    // The two Feedback rows and the fixed path give the same text three times. Reducing them to
    // one means a missing route is reported once.
    paths.removeDuplicates();
    for (const QString& path : paths)
      EXPECT_TRUE(routes.contains(path)) << "no route in the sample server for " << path.toStdString();
  }
}

}  // namespace

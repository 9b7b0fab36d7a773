/*
 * Holds the wording of every share as a table with one row per scene and channel: seven scenes
 * with five channels each. Each scene's function returns its five rows, and builds() joins them
 * into one table on first use. A row's builder is made by reading(), which checks the kind of
 * domain model and hands it to a fill function together with a fresh share model. Channels that
 * word a scene alike share one fill function; the others have their own. Fill functions set only
 * what applies, so a field they skip stays null.
 */
#include "App/Share/ShareModelBuildTable.h"

#include "CoreLib/Services/Session/LoginManager.h"
#include "CoreLib/Utils/isEmpty.h"
#include "Platform/Runtime/Log.h"

using ShareModelBuildTable::kCommunityTag;

namespace {

using ModelPtr = std::shared_ptr<ShareModel>;

// One or two blanks stand in where a row has no body text to give. ShareModel tells a blank text
// from a null one, so putting QString() here would change what the channel receives. The two
// lengths are not interchangeable either, as they are passed on exactly as set.
const QString kBlank = QStringLiteral(" ");
const QString kTwoBlanks = QStringLiteral("  ");
const QString kStarDynamic = QStringLiteral("穆星遥的动态");
const QString kLookMore = QStringLiteral("我在穆星遥官方app里面找到的,还有好多~");
const QString kJoinMe = QStringLiteral("快和我一起参加吧！");
// The %1 in this template and the next is filled per share; arg() returns a new string and leaves
// the constant as it is.
const QString kNameplateTitle = QStringLiteral("%1的粉丝铭牌");
const QString kNameplateText = QStringLiteral("这是我的粉丝铭牌, 编号是%1, 你也快来申请吧");
const QString kGiftTitle = QStringLiteral("澜星送给你一份礼物");
const QString kGiftText = QStringLiteral("快去下载官方APP领取吧，可以偶遇穆星遥哦~！");

// The post's content, or the empty string when it has none.
QString contentOf(const Posts& posts) { return isEmpty::isEmpty(posts.content()) ? QStringLiteral("") : posts.content(); }

// The small picture of the post's first album, when it has one.
void setAlbumImage(ShareModel& model, const Posts& posts) {
  // The emptiness test must come first, since first() on an empty list is undefined. The second
  // test covers a null album entry. When either fails, the picture address stays null.
  if (!posts.imageAlbumList().isEmpty() && posts.imageAlbumList().first()) {
    model.setImage(posts.imageAlbumList().first()->smallImageUrl());
  }
}

void setCoverImage(ShareModel& model, const Posts& posts) {
  // Without a cover the address stays null, unlike a voice post, whose address is set to an empty
  // string.
  if (!isEmpty::isEmpty(posts.coverImageUrl())) model.setImage(posts.coverImageUrl());
}

// A builder for the domain model kind T: the row's body runs only on a model of that kind.
template <typename T>
std::function<ModelPtr(const ShareDomainModel&)> reading(std::function<void(ShareModel&, const T&)> fill) {
  // The fill function is moved into the returned lambda because the lambda lives on in the table
  // long after this call ends. It makes a new model on each run, so two shares never write to the
  // same one.
  return [fill = std::move(fill)](const ShareDomainModel& domainModel) {
    auto model = std::make_shared<ShareModel>();
    // get_if gives null when the variant holds another kind or is still empty, and *held is null
    // when the right kind carries a null pointer. Both cases end in the log line and return a
    // model with nothing set but its default picture.
    const auto* held = std::get_if<std::shared_ptr<T>>(&domainModel);
    if (held && *held) {
      fill(*model, **held);
    } else {
      Log::line(QStringLiteral("share: the domain model is not of the scene's kind, nothing to word"));
    }
    return model;
  };
}

// The four title-and-text channels of a post share these cases.
bool isVoicePost(const Posts& posts) { return posts.topicType() == TopicTypeEnumVoice; }
bool isTextAndPicturePost(const Posts& posts) { return posts.topicType() == TopicTypeEnumTextAndPicture; }
// These two kinds are titled with the topic's name, while a star post gets a fixed title. A post
// of any other kind matches neither test and gets no title from the rows that ask both.
bool isFansOrTopicPost(const Posts& posts) {
  return posts.postsType() == PostsTypeEnumFans || posts.postsType() == PostsTypeEnumTopic;
}
bool isStarPost(const Posts& posts) { return posts.postsType() == PostsTypeEnumStar; }

// A voice post on QQ, QZone or the WeChat timeline: topic name as title, the voice line as text, an
// empty picture address.
void fillVoicePost(ShareModel& model, const Posts& posts) {
  model.setTitle(posts.topicName());
  // The line is worded at the moment of sharing, so it names whoever is logged in then, not when
  // the table was built.
  model.setText(ShareModelBuildTable::voiceLine());
  model.setImage(QStringLiteral(""));
}

// Content when there is some, else `fallback` (a null fallback leaves the text unset).
void setContentText(ShareModel& model, const Posts& posts, const QString& fallback) {
  // Three outcomes: content "hi" sets "hi"; no content with fallback kBlank sets one blank; no
  // content with a null fallback leaves the text null. The last test is isNull(), not an emptiness
  // test, so an empty but non-null fallback would still be set.
  if (!isEmpty::isEmpty(posts.content())) {
    model.setText(posts.content());
  } else if (!fallback.isNull()) {
    model.setText(fallback);
  }
}

// QQ and the WeChat timeline word a post alike; only the star post's title differs.
void fillPostTitleAndContent(ShareModel& model, const Posts& posts, const QString& starPostTitle) {
  // The topic type picks the wording first, and the post type only matters for text-and-picture
  // posts. A post of a third topic type passes through untouched, and its row then sets nothing
  // but the target address.
  if (isVoicePost(posts)) {
    fillVoicePost(model, posts);
  } else if (isTextAndPicturePost(posts)) {
    if (isFansOrTopicPost(posts)) {
      model.setTitle(posts.topicName());
      setContentText(model, posts, kBlank);
    } else if (isStarPost(posts)) {
      model.setTitle(starPostTitle);
      setContentText(model, posts, kBlank);
    } else {
      // The null fallback means that a post of another kind without content keeps a null text,
      // where the two branches above give a blank.
      setContentText(model, posts, QString());
    }
    setAlbumImage(model, posts);
  }
}

std::vector<ShareModelBuild> postsBuilds() {
  return {
      {"POSTS_Wechat_ShareModelBuild", ShareSceneEnumPOSTS, ShareChannelEnumWechat,
       reading<Posts>([](ShareModel& model, const Posts& posts) {
         // This channel carries the whole message in the title and only a blank as text, so the
         // topic name and the content or voice line are joined there.
         if (isVoicePost(posts)) {
           // Both values go in through one arg() call, which replaces the markers in a single
           // pass. With chained calls, a topic name containing "%2" would itself be filled in by
           // the second call. The other rows with several values use the same form for
           // user-written text.
           model.setTitle(QStringLiteral("【%1】%2").arg(posts.topicName(), ShareModelBuildTable::voiceLine()));
           model.setText(kBlank);
           model.setImage(QStringLiteral(""));
         } else if (isTextAndPicturePost(posts)) {
           if (isFansOrTopicPost(posts)) {
             model.setTitle(QStringLiteral("【%1】%2").arg(posts.topicName(), contentOf(posts)));
           } else if (isStarPost(posts)) {
             model.setTitle(QStringLiteral("【穆星遥的动态】%1").arg(contentOf(posts)));
           }
           model.setText(kBlank);
           setAlbumImage(model, posts);
         }
         model.setTargetUrl(posts.shareUrl());
       })},
      {"POSTS_Wechat_Timeline_ShareModelBuild", ShareSceneEnumPOSTS, ShareChannelEnumWechatTimeline,
       reading<Posts>([](ShareModel& model, const Posts& posts) {
         fillPostTitleAndContent(model, posts, QStringLiteral("【穆星遥的动态】"));
         model.setTargetUrl(posts.shareUrl());
       })},
      {"POSTS_QQ_ShareModelBuild", ShareSceneEnumPOSTS, ShareChannelEnumQQ,
       reading<Posts>([](ShareModel& model, const Posts& posts) {
         fillPostTitleAndContent(model, posts, kStarDynamic);
         model.setTargetUrl(posts.shareUrl());
       })},
      {"POSTS_QZone_ShareModelBuild", ShareSceneEnumPOSTS, ShareChannelEnumQZone,
       reading<Posts>([](ShareModel& model, const Posts& posts) {
         // Close to fillPostTitleAndContent but not equal to it: the text is set after the post
         // type is settled, so a post of any kind without content gets a blank here, even one that
         // gets no title.
         if (isVoicePost(posts)) {
           fillVoicePost(model, posts);
         } else if (isTextAndPicturePost(posts)) {
           if (isFansOrTopicPost(posts)) {
             model.setTitle(posts.topicName());
           } else if (isStarPost(posts)) {
             model.setTitle(kStarDynamic);
           }
           setContentText(model, posts, kBlank);
           setAlbumImage(model, posts);
         }
         model.setTargetUrl(posts.shareUrl());
       })},
      {"POSTS_Sina_ShareModelBuild", ShareSceneEnumPOSTS, ShareChannelEnumSina,
       reading<Posts>([](ShareModel& model, const Posts& posts) {
         // Only the content is shortened; the topic name, the tag and the fixed words come on top
         // of the limit.
         const QString content = ShareModelBuildTable::sinaContent(contentOf(posts));
         if (isStarPost(posts)) {
           // With an album and no content, the tag follows the bracketed heading directly. In the
           // other branch a space separates content and tag, and it stays even when the content is
           // empty because the post has neither.
           if (!posts.imageAlbumList().isEmpty() && isEmpty::isEmpty(posts.content())) {
             model.setText(QStringLiteral("【穆星遥的动态】%1  ").arg(kCommunityTag));
           } else {
             model.setText(QStringLiteral("【穆星遥的动态】%1 %2  ").arg(content, kCommunityTag));
           }
         } else {
           // Topic "A" with content "hi" gives "#A#hi", then the tag and two blanks. Voice posts
           // take this path too, as the topic type is not looked at here.
           model.setText(QStringLiteral("#%1#%2%3  ").arg(posts.topicName(), content, kCommunityTag));
         }
         setAlbumImage(model, posts);
         model.setTargetUrl(posts.shareUrl());
       })},
  };
}

std::vector<ShareModelBuild> topicBuilds() {
  // One function object serves three rows; each row stores its own copy. Intro and icon address
  // are set as they come, without a test for empty values.
  const auto titleAndIntro = reading<Topic>([](ShareModel& model, const Topic& topic) {
    model.setTitle(topic.name());
    model.setText(topic.intro());
    model.setImage(topic.iconUrl());
    model.setTargetUrl(topic.shareUrl());
  });
  return {
      {"Topic_QQ_ShareModelBuild", ShareSceneEnumTopic, ShareChannelEnumQQ, titleAndIntro},
      {"Topic_QZone_ShareModelBuild", ShareSceneEnumTopic, ShareChannelEnumQZone, titleAndIntro},
      {"Topic_Wechat_ShareModelBuild", ShareSceneEnumTopic, ShareChannelEnumWechat, titleAndIntro},
      {"Topic_Wechat_Timeline_ShareModelBuild", ShareSceneEnumTopic, ShareChannelEnumWechatTimeline,
       reading<Topic>([](ShareModel& model, const Topic& topic) {
         // Name and intro are merged into the title here, so the text is only a blank.
         model.setTitle(QStringLiteral("【%1】%2").arg(topic.name(), topic.intro()));
         model.setText(kBlank);
         model.setImage(topic.iconUrl());
         model.setTargetUrl(topic.shareUrl());
       })},
      {"Topic_Sina_ShareModelBuild", ShareSceneEnumTopic, ShareChannelEnumSina,
       reading<Topic>([](ShareModel& model, const Topic& topic) {
         model.setText(QStringLiteral("#%1#%2%3  ").arg(topic.name(), topic.intro(), kCommunityTag));
         model.setImage(topic.iconUrl());
         model.setTargetUrl(topic.shareUrl());
       })},
  };
}

// A news post: its title and a blank text (`text`), its cover when it has one.
std::function<ModelPtr(const ShareDomainModel&)> newsTitle(QString text) {
  // The text is captured by value, as the builder outlives this call. It is copied from the
  // constants while the table is being built, so builds() must not be called from another file's
  // static initialiser, which could run before those constants exist.
  return reading<Posts>([text = std::move(text)](ShareModel& model, const Posts& posts) {
    model.setTitle(posts.title());
    model.setText(text);
    setCoverImage(model, posts);
    model.setTargetUrl(posts.shareUrl());
  });
}

std::vector<ShareModelBuild> newsDetailBuilds() {
  return {
      {"NewsDetail_QQ_ShareModelBuild", ShareSceneEnumNewsDetail, ShareChannelEnumQQ, newsTitle(kBlank)},
      {"NewsDetail_QZone_ShareModelBuild", ShareSceneEnumNewsDetail, ShareChannelEnumQZone, newsTitle(kBlank)},
      {"NewsDetail_Wechat_ShareModelBuild", ShareSceneEnumNewsDetail, ShareChannelEnumWechat, newsTitle(kTwoBlanks)},
      {"NewsDetail_Wechat_Timeline_ShareModelBuild", ShareSceneEnumNewsDetail, ShareChannelEnumWechatTimeline,
       newsTitle(kBlank)},
      {"NewsDetail_Sina_ShareModelBuild", ShareSceneEnumNewsDetail, ShareChannelEnumSina,
       reading<Posts>([](ShareModel& model, const Posts& posts) {
         model.setText(QStringLiteral("【%1】%2  ").arg(posts.title(), kCommunityTag));
         setCoverImage(model, posts);
         model.setTargetUrl(posts.shareUrl());
       })},
  };
}

std::vector<ShareModelBuild> imagesDetailBuilds() {
  // Same shape as the news rows, but with a fixed sentence as the text instead of a blank.
  const auto titleAndLookMore = reading<Posts>([](ShareModel& model, const Posts& posts) {
    model.setTitle(posts.title());
    model.setText(kLookMore);
    setCoverImage(model, posts);
    model.setTargetUrl(posts.shareUrl());
  });
  return {
      {"ImagesDetail_QQ_ShareModelBuild", ShareSceneEnumImagesDetail, ShareChannelEnumQQ, titleAndLookMore},
      {"ImagesDetail_QZone_ShareModelBuild", ShareSceneEnumImagesDetail, ShareChannelEnumQZone, titleAndLookMore},
      {"ImagesDetail_Wechat_ShareModelBuild", ShareSceneEnumImagesDetail, ShareChannelEnumWechat, titleAndLookMore},
      {"ImagesDetail_Wechat_Timeline_ShareModelBuild", ShareSceneEnumImagesDetail, ShareChannelEnumWechatTimeline,
       reading<Posts>([](ShareModel& model, const Posts& posts) {
         model.setTitle(QStringLiteral("【%1】这组图不错吧~").arg(posts.title()));
         model.setText(kTwoBlanks);
         setCoverImage(model, posts);
         model.setTargetUrl(posts.shareUrl());
       })},
      {"ImagesDetail_Sina_ShareModelBuild", ShareSceneEnumImagesDetail, ShareChannelEnumSina,
       reading<Posts>([](ShareModel& model, const Posts& posts) {
         model.setText(QStringLiteral("【%1】这个穆星遥的图集不错呦~%2  ").arg(posts.title(), kCommunityTag));
         // Set even when empty, unlike the other picture-set channels.
         model.setImage(posts.coverImageUrl());
         model.setTargetUrl(posts.shareUrl());
       })},
  };
}

void setBannerImage(ShareModel& model, const WelfareDetailShareFields& welfare) {
  // Only the first banner is used; with an empty list the picture address stays null.
  const QStringList banners = welfare.bannerList();
  if (!banners.isEmpty()) model.setImage(banners.first());
}

std::vector<ShareModelBuild> welfareBuilds() {
  const auto titleAndJoinMe = reading<WelfareDetailShareFields>([](ShareModel& model, const WelfareDetailShareFields& welfare) {
    model.setTitle(welfare.title());
    model.setText(kJoinMe);
    setBannerImage(model, welfare);
    model.setTargetUrl(welfare.shareUrl());
  });
  return {
      {"Welfare_QQ_ShareModelBuild", ShareSceneEnumWelfare, ShareChannelEnumQQ, titleAndJoinMe},
      {"Welfare_QZone_ShareModelBuild", ShareSceneEnumWelfare, ShareChannelEnumQZone, titleAndJoinMe},
      {"Welfare_Wechat_ShareModelBuild", ShareSceneEnumWelfare, ShareChannelEnumWechat, titleAndJoinMe},
      {"Welfare_Wechat_Timeline_ShareModelBuild", ShareSceneEnumWelfare, ShareChannelEnumWechatTimeline,
       reading<WelfareDetailShareFields>([](ShareModel& model, const WelfareDetailShareFields& welfare) {
         // The invitation to join moves into the title on this channel, so the text that carries
         // it elsewhere becomes a blank.
         model.setTitle(QStringLiteral("【%1】快和我一起参加吧！").arg(welfare.title()));
         model.setText(kBlank);
         setBannerImage(model, welfare);
         model.setTargetUrl(welfare.shareUrl());
       })},
      {"Welfare_Sina_ShareModelBuild", ShareSceneEnumWelfare, ShareChannelEnumSina,
       reading<WelfareDetailShareFields>([](ShareModel& model, const WelfareDetailShareFields& welfare) {
         model.setText(QStringLiteral("【%1】快和我一起参加吧！ %2 ").arg(welfare.title(), kCommunityTag));
         setBannerImage(model, welfare);
         model.setTargetUrl(welfare.shareUrl());
       })},
  };
}

std::vector<ShareModelBuild> nameplateBuilds() {
  // The plate travels as a ready picture, not as an address. Nickname "Lin" and number "12" put
  // "Lin" at the front of the title and "12" into the text.
  const auto plateAndNumber = reading<NameplateShareModel>([](ShareModel& model, const NameplateShareModel& plate) {
    model.setTitle(kNameplateTitle.arg(plate.nickname()));
    model.setText(kNameplateText.arg(plate.codeNumber()));
    model.setImageBitmap(plate.image());
    model.setTargetUrl(plate.targetUrl());
  });
  return {
      {"Nameplate_QQ_ShareModelBuild", ShareSceneEnumNameplate, ShareChannelEnumQQ, plateAndNumber},
      {"Nameplate_QZone_ShareModelBuild", ShareSceneEnumNameplate, ShareChannelEnumQZone, plateAndNumber},
      {"Nameplate_Wechat_ShareModelBuild", ShareSceneEnumNameplate, ShareChannelEnumWechat,
       reading<NameplateShareModel>([](ShareModel& model, const NameplateShareModel& plate) {
         // Name, number and appeal all go into the title, which leaves two blanks for the text.
         model.setTitle(QStringLiteral("【%1的粉丝铭牌】, 这是我的粉丝铭牌, 编号是%2你也快来申请吧")
                            .arg(plate.nickname(), plate.codeNumber()));
         model.setText(kTwoBlanks);
         model.setImageBitmap(plate.image());
         model.setTargetUrl(plate.targetUrl());
       })},
      {"Nameplate_Wechat_Timeline_ShareModelBuild", ShareSceneEnumNameplate, ShareChannelEnumWechatTimeline,
       plateAndNumber},
      {"Nameplate_Sina_ShareModelBuild", ShareSceneEnumNameplate, ShareChannelEnumSina,
       reading<NameplateShareModel>([](ShareModel& model, const NameplateShareModel& plate) {
         model.setText(QStringLiteral("【%1的粉丝铭牌】, 这是我的粉丝铭牌, 编号是%2你也快来申请吧%3  ")
                           .arg(plate.nickname(), plate.codeNumber(), kCommunityTag));
         model.setImageBitmap(plate.image());
         model.setTargetUrl(plate.targetUrl());
       })},
  };
}

std::vector<ShareModelBuild> inviteBuilds() {
  // No row of this scene sets a picture, so both picture fields stay null and the model has only
  // its default image.
  const auto giftAndDownload = reading<InvitationShareModel>([](ShareModel& model, const InvitationShareModel& invitation) {
    model.setTitle(kGiftTitle);
    model.setText(kGiftText);
    model.setTargetUrl(invitation.targetUrl());
  });
  return {
      {"Invite_QQ_ShareModelBuild", ShareSceneEnumInvite, ShareChannelEnumQQ, giftAndDownload},
      {"Invite_QZone_ShareModelBuild", ShareSceneEnumInvite, ShareChannelEnumQZone, giftAndDownload},
      {"Invite_Wechat_ShareModelBuild", ShareSceneEnumInvite, ShareChannelEnumWechat, giftAndDownload},
      {"Invite_Wechat_Timeline_ShareModelBuild", ShareSceneEnumInvite, ShareChannelEnumWechatTimeline,
       reading<InvitationShareModel>([](ShareModel& model, const InvitationShareModel& invitation) {
         // Title and text of the other channels become one title, joined by a full-width comma.
         model.setTitle(kGiftTitle + QStringLiteral("，") + kGiftText);
         model.setText(kBlank);
         model.setTargetUrl(invitation.targetUrl());
       })},
      {"Invite_Sina_ShareModelBuild", ShareSceneEnumInvite, ShareChannelEnumSina,
       reading<InvitationShareModel>([](ShareModel& model, const InvitationShareModel& invitation) {
         // The heading in brackets is worded differently from kGiftTitle, so changing that
         // constant does not change this row.
         model.setText(QStringLiteral("【%1】%2%3 #穆星遥APP#")
                           .arg(QStringLiteral("送澜星的一份礼物"), kGiftText, kCommunityTag));
         model.setTargetUrl(invitation.targetUrl());
       })},
  };
}

}  // namespace

const std::vector<ShareModelBuild>& ShareModelBuildTable::builds() {
  // Built once, on the first call, and const from then on. ShareManage keeps pointers to the rows,
  // so the vector must neither be rebuilt nor grow after this point, or those pointers would
  // dangle.
  static const std::vector<ShareModelBuild> table = [] {
    std::vector<ShareModelBuild> all;
    // Row order has no effect on lookup, which goes by scene and channel; a new scene needs its
    // group added to this list.
    for (auto group : {postsBuilds(), topicBuilds(), newsDetailBuilds(), imagesDetailBuilds(), welfareBuilds(),
                       nameplateBuilds(), inviteBuilds()}) {
      all.insert(all.end(), group.begin(), group.end());
    }
    return all;
  }();
  return table;
}

QString ShareModelBuildTable::sinaContent(const QString& content) {
  // The limit counts UTF-16 units, not characters. If it were 10, a content of 10 units would pass
  // unchanged and one of 12 would become its first 10 units plus three dots, so a shortened result
  // can be longer than the limit.
  if (content.size() <= kSinaContentLimit) return content;
  int cut = kSinaContentLimit;
  // A high surrogate as the last unit kept would send half a character.
  if (content.at(cut - 1).isHighSurrogate()) --cut;
  return content.left(cut) + QStringLiteral("...");
}

QString ShareModelBuildTable::voiceLine() {
  // The session is read on each call, because the login can change between shares.
  const LoginManager& session = LoginManager::sharedInstance();
  if (session.isHasLoginUser()) {
    const auto user = session.latestLoginNetRespondBean();
    // A null user gives a null name, which replaces %1 with nothing; the sentence then reads the
    // same as the one for no login below.
    return QStringLiteral("%1发给你一条语音, 请在穆星遥App内收听").arg(user ? user->nickname() : QString());
  }
  return QStringLiteral("发给你一条语音, 请在穆星遥App内收听");
}

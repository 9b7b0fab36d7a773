/*
 * Checks how domain models are turned into share texts, pictures and links. A table of cases names
 * a builder, a domain model and the expected fields; one test runs each row, and another uses the
 * same table to prove that no builder goes unchecked. The remaining tests cover the logged-in
 * user's name, the cutting of long Sina posts and domain models of the wrong kind. Voice texts
 * depend on the session held by LoginManager, which is a shared instance, so the fixture clears it
 * around each test.
 */
#include "ShareDomainFixtures.h"

#include "App/Share/ShareManage.h"
#include "App/Share/ShareModelBuildTable.h"
#include "CoreLib/Models/LoginNetRespondBean.h"
#include "CoreLib/Services/Session/LoginManager.h"

#include <gtest/gtest.h>

#include <QSet>

#include <functional>

using namespace ShareDomainFixtures;

namespace {

// A field the builder leaves unset.
const QString U;
const QString kTag = QStringLiteral("@穆星遥全球澜星社区");
// The wording while nobody is logged in. With a user in the session, the nickname goes directly in
// front of this same sentence.
const QString kVoiceAnonymous = QStringLiteral("发给你一条语音, 请在穆星遥App内收听");
// Used where this sentence is a field of its own; the timeline and Sina rows spell it out inside a
// longer text.
const QString kJoin = QStringLiteral("快和我一起参加吧！");
const QString kLookMore = QStringLiteral("我在穆星遥官方app里面找到的,还有好多~");
const QString kGift = QStringLiteral("澜星送给你一份礼物");
const QString kDownload = QStringLiteral("快去下载官方APP领取吧，可以偶遇穆星遥哦~！");

const QString kTopicUrl = QStringLiteral("http://share.test/topic/7");
const QString kTopicIcon = QStringLiteral("http://img.test/topic.png");
const QString kArticleUrl = QStringLiteral("http://share.test/article/1");
const QString kCover = QStringLiteral("http://img.test/cover.jpg");
const QString kBanner = QStringLiteral("http://img.test/b1.jpg");
const QString kWelfareUrl = QStringLiteral("http://share.test/welfare/3");
const QString kPlateUrl = QStringLiteral("http://share.test/plate/9");
const QString kInviteUrl = QStringLiteral("http://share.test/invite/5");

// One row of the table. In the expected strings, null and empty mean different things: U says the
// builder must not set the field, while "" says it must set it to an empty string. For example, a
// voice post on QQ expects the image "", but an invitation on QQ expects U.
struct BuildCase {
  const char* builder;
  const char* what;
  // A function instead of a finished model, so the model is made when its row runs and rows that
  // name the same function do not share an object.
  std::function<ShareDomainModel()> domainModel;
  QString title;
  QString text;
  QString image;
  QString targetUrl;
  // Defaults to false, so only the nameplate rows need to give it. When true, the model must carry
  // the bitmap from plateImage().
  bool bitmap = false;
};

// This post and the next two share the topic type and the album. They differ in the kind of post,
// which decides the heading: fans and topic posts are headed by the topic's name, star posts by a
// fixed phrase.
ShareDomainModel fansPost() { return post(TopicTypeEnumTextAndPicture, PostsTypeEnumFans, QStringLiteral("今天好开心")); }
ShareDomainModel topicPost() { return post(TopicTypeEnumTextAndPicture, PostsTypeEnumTopic, QStringLiteral("今天好开心")); }
ShareDomainModel starPost() { return post(TopicTypeEnumTextAndPicture, PostsTypeEnumStar, QStringLiteral("新年快乐")); }
// The content is null and the album is present. Sina puts the tag directly after the heading here,
// whereas the post below gets a space between them.
ShareDomainModel starPictureOnly() { return post(TopicTypeEnumTextAndPicture, PostsTypeEnumStar, QString()); }
// Despite the name there is no text either: the content is empty but not null, and there is no
// album. The image is therefore expected to stay unset.
ShareDomainModel starTextOnly() { return post(TopicTypeEnumTextAndPicture, PostsTypeEnumStar, QStringLiteral(""), false); }
// A kind of post that is neither fans, topic nor star, inside an ordinary text-and-picture topic.
// The post builders then give no heading, and what remains is the link, plus a single space as
// text on WeChat friend and QZone.
ShareDomainModel newsKindPost() { return post(TopicTypeEnumTextAndPicture, PostsTypeEnumImages, QString(), false); }
// Sina is the exception for this model: it words a voice post like a text post. As the content is
// null, only the topic's name and the tag come out, and the image stays unset instead of being set
// to empty.
ShareDomainModel voicePost() {
  return post(TopicTypeEnumVoice, PostsTypeEnumTopic, QString(), false, QStringLiteral("澜星语音"));
}
// The topic type is neither voice nor plain text-and-picture. Content and album are filled in on
// purpose: the rows expect the link alone, which shows that the topic type is what holds the rest
// back.
ShareDomainModel otherTopicPost() {
  return post(TopicTypeEnumTextAndPictureWithoutWeibo, PostsTypeEnumFans, QStringLiteral("今天好开心"));
}
ShareDomainModel news() { return article(PostsTypeEnumNews, QStringLiteral("穆星遥新歌首发"), kCover); }
// The cover is empty, not null. The news rows for QQ and Sina expect the image to stay unset in
// this case.
ShareDomainModel newsWithoutCover() { return article(PostsTypeEnumNews, QStringLiteral("穆星遥新歌首发"), QStringLiteral("")); }
ShareDomainModel pictures() { return article(PostsTypeEnumImages, QStringLiteral("机场街拍"), kCover); }
// The same empty cover gives two results for picture sets: QZone leaves the image unset, while
// Sina sets it to an empty string.
ShareDomainModel picturesWithoutCover() { return article(PostsTypeEnumImages, QStringLiteral("机场街拍"), QStringLiteral("")); }
ShareDomainModel welfareWithBanners() { return welfare(); }
// The braces pass an empty list. Calling welfare() without an argument would give the two default
// banners.
ShareDomainModel welfareWithoutBanners() { return welfare({}); }
ShareDomainModel plate() { return nameplate(); }
ShareDomainModel invite() { return invitation(); }

// Short names keep each row of the table on one line.
const QString P = kPostsUrl;
const QString A = kAlbumSmall;

// Every builder at least once, and each branch of the post builders; expected texts written out.
const std::vector<BuildCase>& cases() {
  // Built on the first call, when a test is already running, so the string constants above are
  // initialised by then. Later calls return the same table.
  static const std::vector<BuildCase> table = {
      // Posts on WeChat friend.
      {"POSTS_Wechat_ShareModelBuild", "voice", voicePost, "【澜星语音】" + kVoiceAnonymous, " ", "", P},
      {"POSTS_Wechat_ShareModelBuild", "fans post", fansPost, "【澜星日常】今天好开心", " ", A, P},
      {"POSTS_Wechat_ShareModelBuild", "topic post", topicPost, "【澜星日常】今天好开心", " ", A, P},
      {"POSTS_Wechat_ShareModelBuild", "star post", starPost, "【穆星遥的动态】新年快乐", " ", A, P},
      {"POSTS_Wechat_ShareModelBuild", "star post without text", starTextOnly, "【穆星遥的动态】", " ", U, P},
      {"POSTS_Wechat_ShareModelBuild", "picture-set kind", newsKindPost, U, " ", U, P},
      {"POSTS_Wechat_ShareModelBuild", "other topic type", otherTopicPost, U, U, U, P},
      // Posts on the WeChat timeline.
      {"POSTS_Wechat_Timeline_ShareModelBuild", "voice", voicePost, "澜星语音", kVoiceAnonymous, "", P},
      {"POSTS_Wechat_Timeline_ShareModelBuild", "fans post", fansPost, "澜星日常", "今天好开心", A, P},
      {"POSTS_Wechat_Timeline_ShareModelBuild", "star post", starPost, "【穆星遥的动态】", "新年快乐", A, P},
      {"POSTS_Wechat_Timeline_ShareModelBuild", "star picture only", starPictureOnly, "【穆星遥的动态】", " ", A, P},
      {"POSTS_Wechat_Timeline_ShareModelBuild", "picture-set kind, no text", newsKindPost, U, U, U, P},
      {"POSTS_Wechat_Timeline_ShareModelBuild", "other topic type", otherTopicPost, U, U, U, P},
      // Posts on QQ.
      {"POSTS_QQ_ShareModelBuild", "voice", voicePost, "澜星语音", kVoiceAnonymous, "", P},
      {"POSTS_QQ_ShareModelBuild", "topic post", topicPost, "澜星日常", "今天好开心", A, P},
      {"POSTS_QQ_ShareModelBuild", "star post", starPost, "穆星遥的动态", "新年快乐", A, P},
      {"POSTS_QQ_ShareModelBuild", "star picture only", starPictureOnly, "穆星遥的动态", " ", A, P},
      {"POSTS_QQ_ShareModelBuild", "picture-set kind, no text", newsKindPost, U, U, U, P},
      {"POSTS_QQ_ShareModelBuild", "other topic type", otherTopicPost, U, U, U, P},
      // Posts on QZone.
      {"POSTS_QZone_ShareModelBuild", "voice", voicePost, "澜星语音", kVoiceAnonymous, "", P},
      {"POSTS_QZone_ShareModelBuild", "fans post", fansPost, "澜星日常", "今天好开心", A, P},
      {"POSTS_QZone_ShareModelBuild", "star post", starPost, "穆星遥的动态", "新年快乐", A, P},
      {"POSTS_QZone_ShareModelBuild", "picture-set kind, no text", newsKindPost, U, " ", U, P},
      {"POSTS_QZone_ShareModelBuild", "other topic type", otherTopicPost, U, U, U, P},
      // Posts on Sina Weibo.
      {"POSTS_Sina_ShareModelBuild", "star picture only", starPictureOnly, U, "【穆星遥的动态】" + kTag + "  ", A, P},
      {"POSTS_Sina_ShareModelBuild", "star post", starPost, U, "【穆星遥的动态】新年快乐 " + kTag + "  ", A, P},
      {"POSTS_Sina_ShareModelBuild", "star post without text or picture", starTextOnly, U, "【穆星遥的动态】 " + kTag + "  ", U, P},
      {"POSTS_Sina_ShareModelBuild", "fans post", fansPost, U, "#澜星日常#今天好开心" + kTag + "  ", A, P},
      {"POSTS_Sina_ShareModelBuild", "voice like text", voicePost, U, "#澜星语音#" + kTag + "  ", U, P},
      // Topics.
      {"Topic_QQ_ShareModelBuild", "", topic, "澜星日常", "每天一张图", kTopicIcon, kTopicUrl},
      {"Topic_QZone_ShareModelBuild", "", topic, "澜星日常", "每天一张图", kTopicIcon, kTopicUrl},
      {"Topic_Wechat_ShareModelBuild", "", topic, "澜星日常", "每天一张图", kTopicIcon, kTopicUrl},
      {"Topic_Wechat_Timeline_ShareModelBuild", "", topic, "【澜星日常】每天一张图", " ", kTopicIcon, kTopicUrl},
      {"Topic_Sina_ShareModelBuild", "", topic, U, "#澜星日常#每天一张图" + kTag + "  ", kTopicIcon, kTopicUrl},
      // News.
      {"NewsDetail_QQ_ShareModelBuild", "", news, "穆星遥新歌首发", " ", kCover, kArticleUrl},
      {"NewsDetail_QQ_ShareModelBuild", "empty cover", newsWithoutCover, "穆星遥新歌首发", " ", U, kArticleUrl},
      {"NewsDetail_QZone_ShareModelBuild", "", news, "穆星遥新歌首发", " ", kCover, kArticleUrl},
      {"NewsDetail_Wechat_ShareModelBuild", "", news, "穆星遥新歌首发", "  ", kCover, kArticleUrl},
      {"NewsDetail_Wechat_Timeline_ShareModelBuild", "", news, "穆星遥新歌首发", " ", kCover, kArticleUrl},
      {"NewsDetail_Sina_ShareModelBuild", "", news, U, "【穆星遥新歌首发】" + kTag + "  ", kCover, kArticleUrl},
      {"NewsDetail_Sina_ShareModelBuild", "empty cover", newsWithoutCover, U, "【穆星遥新歌首发】" + kTag + "  ", U, kArticleUrl},
      // Picture sets.
      {"ImagesDetail_QQ_ShareModelBuild", "", pictures, "机场街拍", kLookMore, kCover, kArticleUrl},
      {"ImagesDetail_QZone_ShareModelBuild", "", pictures, "机场街拍", kLookMore, kCover, kArticleUrl},
      {"ImagesDetail_QZone_ShareModelBuild", "empty cover", picturesWithoutCover, "机场街拍", kLookMore, U, kArticleUrl},
      {"ImagesDetail_Wechat_ShareModelBuild", "", pictures, "机场街拍", kLookMore, kCover, kArticleUrl},
      {"ImagesDetail_Wechat_Timeline_ShareModelBuild", "", pictures, "【机场街拍】这组图不错吧~", "  ", kCover, kArticleUrl},
      {"ImagesDetail_Sina_ShareModelBuild", "", pictures, U, "【机场街拍】这个穆星遥的图集不错呦~" + kTag + "  ", kCover, kArticleUrl},
      {"ImagesDetail_Sina_ShareModelBuild", "empty cover is still set", picturesWithoutCover, U,
       "【机场街拍】这个穆星遥的图集不错呦~" + kTag + "  ", "", kArticleUrl},
      // Welfare activities.
      {"Welfare_QQ_ShareModelBuild", "", welfareWithBanners, "签名照抽奖", kJoin, kBanner, kWelfareUrl},
      {"Welfare_QZone_ShareModelBuild", "", welfareWithBanners, "签名照抽奖", kJoin, kBanner, kWelfareUrl},
      {"Welfare_Wechat_ShareModelBuild", "", welfareWithBanners, "签名照抽奖", kJoin, kBanner, kWelfareUrl},
      {"Welfare_Wechat_ShareModelBuild", "no banners", welfareWithoutBanners, "签名照抽奖", kJoin, U, kWelfareUrl},
      {"Welfare_Wechat_Timeline_ShareModelBuild", "", welfareWithBanners, "【签名照抽奖】快和我一起参加吧！", " ", kBanner, kWelfareUrl},
      {"Welfare_Sina_ShareModelBuild", "", welfareWithBanners, U, "【签名照抽奖】快和我一起参加吧！ " + kTag + " ", kBanner, kWelfareUrl},
      // Nameplates: the picture goes as a bitmap.
      {"Nameplate_QQ_ShareModelBuild", "", plate, "小澜的粉丝铭牌", "这是我的粉丝铭牌, 编号是000123, 你也快来申请吧", U, kPlateUrl, true},
      {"Nameplate_QZone_ShareModelBuild", "", plate, "小澜的粉丝铭牌", "这是我的粉丝铭牌, 编号是000123, 你也快来申请吧", U, kPlateUrl, true},
      {"Nameplate_Wechat_ShareModelBuild", "", plate, "【小澜的粉丝铭牌】, 这是我的粉丝铭牌, 编号是000123你也快来申请吧", "  ", U, kPlateUrl, true},
      {"Nameplate_Wechat_Timeline_ShareModelBuild", "", plate, "小澜的粉丝铭牌", "这是我的粉丝铭牌, 编号是000123, 你也快来申请吧", U, kPlateUrl, true},
      {"Nameplate_Sina_ShareModelBuild", "", plate, U, "【小澜的粉丝铭牌】, 这是我的粉丝铭牌, 编号是000123你也快来申请吧" + kTag + "  ", U, kPlateUrl, true},
      // Invitations: never a picture.
      {"Invite_QQ_ShareModelBuild", "", invite, kGift, kDownload, U, kInviteUrl},
      {"Invite_QZone_ShareModelBuild", "", invite, kGift, kDownload, U, kInviteUrl},
      {"Invite_Wechat_ShareModelBuild", "", invite, kGift, kDownload, U, kInviteUrl},
      {"Invite_Wechat_Timeline_ShareModelBuild", "", invite, kGift + "，" + kDownload, " ", U, kInviteUrl},
      {"Invite_Sina_ShareModelBuild", "", invite, U, "【送澜星的一份礼物】" + kDownload + kTag + " #穆星遥APP#", U, kInviteUrl},
  };
  return table;
}

// Looks a builder up by its exact name and returns nullptr if there is none. The result points
// into the table that builds() returns, so it is valid only as long as that table is.
const ShareModelBuild* buildNamed(const QString& name) {
  for (const ShareModelBuild& build : ShareModelBuildTable::builds()) {
    if (build.name == name) return &build;
  }
  return nullptr;
}

// Both the text and whether it was set at all.
void expectField(const char* field, const QString& actual, const QString& expected) {
  // QString treats a null and an empty string as equal, so the comparison below would accept ""
  // where U is expected. Comparing isNull() on both sides tells the two apart.
  EXPECT_EQ(actual.isNull(), expected.isNull()) << field << (expected.isNull() ? " should be unset" : " should be set");
  EXPECT_EQ(actual, expected) << field;
}

// Starts and ends each test with nobody logged in. The voice rows expect the anonymous wording, so
// a user left in the session by another test would put a nickname in front of it and fail them.
class ShareModelBuilds : public ::testing::Test {
 protected:
  void SetUp() override { LoginManager::sharedInstance().setLatestLoginNetRespondBean(nullptr); }
  void TearDown() override { LoginManager::sharedInstance().setLatestLoginNetRespondBean(nullptr); }
};

TEST_F(ShareModelBuilds, WordEachDomainModelForItsChannel) {
  for (const BuildCase& row : cases()) {
    // Names the row in failure messages, since the checks below are the same lines for each row.
    SCOPED_TRACE(std::string(row.builder) + " " + row.what);
    const ShareModelBuild* build = buildNamed(QString::fromLatin1(row.builder));
    // A missing builder or model ends the whole test, because the lines that follow dereference
    // it. A wrong field is only reported, and the remaining rows still run.
    ASSERT_NE(build, nullptr);
    const std::shared_ptr<ShareModel> model = build->buildShareModelFromDomainModel(row.domainModel());
    ASSERT_NE(model, nullptr);
    expectField("title", model->title(), row.title);
    expectField("text", model->text(), row.text);
    expectField("image", model->image(), row.image);
    expectField("targetUrl", model->targetUrl(), row.targetUrl);
    // Checked for each row, so a builder that adds a bitmap where none is expected fails as well.
    EXPECT_EQ(model->imageBitmap().isNull(), !row.bitmap);
    if (row.bitmap) {
      EXPECT_EQ(model->imageBitmap(), plateImage());
    }
  }
}

// Walks all pairs of 7 scenes and 5 channels, 35 in total, and compares what buildFor() finds with
// both the builder table and the cases above. A new builder needs a row in cases() and the counts
// here need raising, or this test fails.
TEST_F(ShareModelBuilds, TheTableHoldsOneBuilderPerSceneAndChannelAndEveryOneIsChecked) {
  const QList<int> scenes = {2000, 2001, 2002, 2003, 2004, 2005, 2006};
  // The numbers are not consecutive: 1007 is left out, and a check below expects it to have no
  // builder.
  const QList<int> channels = {1004, 1005, 1006, 1008, 1009};
  QSet<QString> checked;
  // Several rows may name the same builder; the set keeps each name once.
  for (const BuildCase& row : cases()) checked.insert(QString::fromLatin1(row.builder));
  QSet<QString> found;
  for (int scene : scenes) {
    for (int channel : channels) {
      const ShareModelBuild* build = ShareManage::sharedInstance().buildFor(scene, channel);
      ASSERT_NE(build, nullptr) << scene << " " << channel;
      // Confirms that the entry found was registered for this very pair and was not returned for
      // another one.
      EXPECT_EQ(int(build->scene), scene);
      EXPECT_EQ(int(build->channel), channel);
      EXPECT_TRUE(checked.contains(build->name)) << build->name.toStdString() << " has no case";
      found.insert(build->name);
    }
  }
  // 35 different names from 35 pairs means that no builder serves two pairs. With the table's size
  // also 35, it holds no entry that the walk did not reach.
  EXPECT_EQ(found.size(), 35);
  EXPECT_EQ(ShareModelBuildTable::builds().size(), 35u);
  EXPECT_EQ(ShareManage::sharedInstance().buildFor(0, 1008), nullptr) << "a panel without a scene has no builder";
  EXPECT_EQ(ShareManage::sharedInstance().buildFor(2000, 1007), nullptr);
  // The key is the scene's digits followed by the channel's, so 2004 and 1008 give 20041008. With
  // four digits each, two different pairs cannot produce the same key.
  EXPECT_EQ(ShareManage::keyFor(2004, 1008), QStringLiteral("20041008"));
}

// The counterpart of the anonymous voice rows: the same post and builder, but with a user in the
// session.
TEST_F(ShareModelBuilds, AVoicePostNamesTheLoggedInUser) {
  auto user = std::make_shared<LoginNetRespondBean>();
  user->setNickname(QStringLiteral("小澜"));
  // Must come before the build, because the builder takes the nickname from the session while it
  // makes the text. TearDown clears the user again, even if a check fails.
  LoginManager::sharedInstance().setLatestLoginNetRespondBean(user);
  const auto model = buildNamed("POSTS_QZone_ShareModelBuild")->buildShareModelFromDomainModel(voicePost());
  EXPECT_EQ(model->text(), QStringLiteral("小澜发给你一条语音, 请在穆星遥App内收听"));
}

// The limit counts UTF-16 units, which is also what QString counts, so a character outside the
// basic plane uses up two of the 80.
TEST_F(ShareModelBuilds, SinaCutsLongPostsAt80UnitsWithoutSplittingACharacter) {
  const QString lan = QStringLiteral("澜");
  const QString smile = QStringLiteral("\U0001F600");  // two UTF-16 units
  struct Cut {
    const char* what;
    QString content;
    QString sent;
  };
  // The rows sit on both sides of the limit. 78 characters and a pair make 80 units, so nothing is
  // cut. 79 and a pair make 81, and a cut at 80 would keep just the first half of the pair; the
  // builder is expected to stop at 79 instead. The dots come on top of the limit, so 81 plain
  // characters are sent as 80 units and three dots.
  const std::vector<Cut> cuts = {
      {"exactly 80 units stay whole", lan.repeated(80), lan.repeated(80)},
      {"81 units keep 80 and an ellipsis", lan.repeated(81), lan.repeated(80) + "..."},
      {"a pair ending at unit 80 stays whole", lan.repeated(78) + smile, lan.repeated(78) + smile},
      {"a pair across the cut is left out whole", lan.repeated(79) + smile, lan.repeated(79) + "..."},
  };
  const ShareModelBuild* sina = buildNamed("POSTS_Sina_ShareModelBuild");
  for (const Cut& cut : cuts) {
    SCOPED_TRACE(cut.what);
    const auto model = sina->buildShareModelFromDomainModel(post(TopicTypeEnumTextAndPicture, PostsTypeEnumFans, cut.content));
    // The limit applies to the post's content alone. The topic's name in front and the tag behind
    // are added in full, so the whole text may be longer than 80 units.
    EXPECT_EQ(model->text(), "#澜星日常#" + cut.sent + kTag + "  ");
  }
}

// A builder given a model it cannot use must still return a share model, so callers get an object
// with unset fields instead of a null pointer. It is tried with a topic handed to a post builder
// and with a default-constructed domain model.
TEST_F(ShareModelBuilds, ADomainModelOfAnotherKindGivesAnEmptyShareModel) {
  const auto fromTopic = buildNamed("POSTS_Sina_ShareModelBuild")->buildShareModelFromDomainModel(topic());
  ASSERT_NE(fromTopic, nullptr);
  // Tests for null, not just empty: the builder must not have touched the field, so not even the
  // tag that Sina otherwise appends may appear.
  EXPECT_TRUE(fromTopic->text().isNull());
  EXPECT_TRUE(fromTopic->targetUrl().isNull());
  const auto fromNothing = buildNamed("Invite_QQ_ShareModelBuild")->buildShareModelFromDomainModel(ShareDomainModel{});
  ASSERT_NE(fromNothing, nullptr);
  EXPECT_TRUE(fromNothing->title().isNull());
}

}  // namespace

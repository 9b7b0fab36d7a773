/*
 * Follows a share from its model to one platform's channel, with recording channels in place of
 * the services. The adapter tests hand UMShareSDK a finished model and look at what was registered
 * and posted; the ShareManage tests begin a step earlier, with a scene and its domain object. Two
 * tests also put up a screen to look for toasts. Completions are counted in a captured local,
 * which shows whether the caller hears back at once or after the service answers.
 */
#include "RecordingShareChannel.h"
#include "ShareDomainFixtures.h"
#include "support/ScreenFixture/ScreenFixture.h"

#include "App/Share/ShareManage.h"
#include "App/Share/ShareModel.h"
#include "App/Share/UMShareSDK.h"
#include "Platform/UI/IImageLoader.h"
#include "Platform/UI/ImageLoaderRegistry.h"
#include "Platform/UI/ProgressHUD.h"

#include <gtest/gtest.h>

#include <QHash>

namespace {

// A picture loader whose disk cache holds what the test puts there; it counts downloads asked of it.
class DiskCacheOnlyLoader : public IImageLoader {
 public:
  // The completion is dropped uncalled and the returned handle does nothing, so from this loader a
  // picture can come from the cache alone.
  Disposable loadImageWithURL(const QUrl&, ImageLoadCompletion) override {
    ++downloads;
    return Disposable([] {});
  }
  // Lookups go by cache key, not by raw address, so a test must insert its pictures under
  // cacheKeyForURL too.
  bool diskImageExistsWithURL(const QUrl& url) override { return cached.contains(cacheKeyForURL(url)); }
  // A key that is not held gives a null QImage, the default of QHash::value.
  QImage imageFromDiskCacheForKey(const QString& key) override { return cached.value(key); }

  QHash<QString, QImage> cached;
  int downloads = 0;
};

QImage filled(const QColor& color) {
  // QImage's == compares size and format as well as pixels, so expected and actual pictures made
  // here match whenever their colours do.
  QImage image(8, 8, QImage::Format_ARGB32);
  // A new QImage holds uninitialised pixels; without the fill two pictures of one colour could
  // differ.
  image.fill(color);
  return image;
}

std::shared_ptr<ShareModel> model(const QString& title, const QString& text, const QString& link) {
  auto shareModel = std::make_shared<ShareModel>();
  shareModel->setTitle(title);
  shareModel->setText(text);
  shareModel->setTargetUrl(link);
  return shareModel;
}

TEST(UMShareSDK, RegistersAndPostsEachChannelAsItsServiceTakesIt) {
  struct ChannelCase {
    ShareChannelEnum channel;
    SharePlatformType platform;
    QString appId;  // null: nothing registered
    QString appKey;
    // Also says where the link is expected: in the registration when true, in the post's
    // urlResource when false.
    bool passesTitle;
  };
  const std::vector<ChannelCase> cases = {
      {ShareChannelEnumSina, SharePlatformTypeSina, QString(), QString(), false},
      {ShareChannelEnumQZone, SharePlatformTypeQzone, "1402968735", "Tq3ZxW7pHd2KsRa9", true},
      {ShareChannelEnumQQ, SharePlatformTypeQQ, "1402968735", "Tq3ZxW7pHd2KsRa9", true},
      {ShareChannelEnumWechat, SharePlatformTypeWechatSession, "wx7e19c2b80f4d6a53", "0b4e9c2d71a83f5620de4b9a1c7f3e08", true},
      {ShareChannelEnumWechatTimeline, SharePlatformTypeWechatTimeline, "wx7e19c2b80f4d6a53",
       "0b4e9c2d71a83f5620de4b9a1c7f3e08", true},
  };
  const QString link = QStringLiteral("http://share.test/posts/2");
  for (const ChannelCase& row : cases) {
    SCOPED_TRACE(int(row.channel));
    // Made anew for each row, before the share: with recorders kept across rows, the posts of
    // earlier rows would count as posts elsewhere.
    ScopedRecordingShareChannels services;
    UMShareSDK().shareWithController(nullptr, row.channel, model("标题", "正文", link), {});
    RecordingShareChannel& service = services[row.platform];
    // Fatal, because posts[0] is read next.
    ASSERT_EQ(service.posts.size(), 1u);
    const ShareContent& sent = service.posts[0].content;
    EXPECT_EQ(sent.text, QStringLiteral("正文"));
    if (row.passesTitle) {
      EXPECT_EQ(sent.title, QStringLiteral("标题"));
      EXPECT_TRUE(sent.urlResource.isNull()) << "the link travels with the registration";
      ASSERT_EQ(service.registrations.size(), 1u);
      EXPECT_EQ(service.registrations[0].appId, row.appId);
      EXPECT_EQ(service.registrations[0].appKey, row.appKey);
      EXPECT_EQ(service.registrations[0].url, link);
    } else {
      EXPECT_TRUE(sent.title.isNull()) << "Sina Weibo takes no title";
      EXPECT_EQ(sent.urlResource, link);
      EXPECT_TRUE(service.registrations.empty());
    }
    // Adds up the posts on the other platforms. QQ and QZone share one app id and key, so a QQ
    // post gone to QZone would show up in this sum.
    int postsElsewhere = 0;
    for (SharePlatformType other : ScopedRecordingShareChannels::kPlatforms) {
      if (other != row.platform) postsElsewhere += int(services[other].posts.size());
    }
    EXPECT_EQ(postsElsewhere, 0);
  }
}

TEST(UMShareSDK, PicksTheReadyPictureThenTheCachedOneThenTheDefault) {
  auto loader = std::make_shared<DiskCacheOnlyLoader>();
  const QString cachedAddress = QStringLiteral("http://img.test/cached.jpg");
  // Green is held for this one address; the red bitmap and the default picture differ from it, so
  // the result tells which source was used.
  loader->cached.insert(IImageLoader::cacheKeyForURL(QUrl(cachedAddress)), filled(Qt::green));
  ImageLoaderRegistry::setDefault(loader);

  const QImage defaultImage = ShareModel().defaultImage();
  // Were the default null, the last three rows would compare null with null and prove nothing.
  ASSERT_FALSE(defaultImage.isNull()) << "about.png is among the app's pictures";
  struct PictureCase {
    const char* what;
    QImage bitmap;
    QString image;
    QImage expected;
  };
  // The first row gives both sources, red as bitmap and an address cached as green, and expects
  // red. The never-loaded address is absent from the cache and must fall through to the default,
  // as the empty and the null address do.
  const std::vector<PictureCase> cases = {
      {"the bitmap wins over the address", filled(Qt::red), cachedAddress, filled(Qt::red)},
      {"a cached address", QImage(), cachedAddress, filled(Qt::green)},
      {"an address never loaded", QImage(), QStringLiteral("http://img.test/never.jpg"), defaultImage},
      {"an empty address", QImage(), QStringLiteral(""), defaultImage},
      {"no address", QImage(), QString(), defaultImage},
  };
  for (const PictureCase& row : cases) {
    SCOPED_TRACE(row.what);
    ShareModel shareModel;
    shareModel.setImageBitmap(row.bitmap);
    shareModel.setImage(row.image);
    EXPECT_EQ(UMShareSDK::pictureForShareModel(shareModel), row.expected);
  }
  // Read after the whole table, so it also covers the address that is not cached, where a download
  // would be the tempting way out.
  EXPECT_EQ(loader->downloads, 0) << "sharing never downloads a picture";
  // The registry's default is shared by the process; clearing it keeps this loader out of later
  // tests.
  ImageLoaderRegistry::setDefault(nullptr);
}

// No recording channels are in scope here, so the adapter finds no service to post through.
TEST(UMShareSDK, AServiceMissingHereSaysSoInAToastAndStillCompletes) {
  ScreenFixture screen;
  struct Missing {
    ShareChannelEnum channel;
    QString toast;
  };
  const std::vector<Missing> cases = {
      {ShareChannelEnumWechat, QStringLiteral("本平台暂不支持分享到微信好友")},
      {ShareChannelEnumWechatTimeline, QStringLiteral("本平台暂不支持分享到微信朋友圈")},
      {ShareChannelEnumQQ, QStringLiteral("本平台暂不支持分享到QQ")},
      {ShareChannelEnumQZone, QStringLiteral("本平台暂不支持分享到QQ空间")},
      {ShareChannelEnumSina, QStringLiteral("本平台暂不支持分享到新浪微博")},
  };
  for (const Missing& row : cases) {
    SCOPED_TRACE(int(row.channel));
    int completions = 0;
    UMShareSDK().shareWithController(nullptr, row.channel, model("标题", "正文", "http://share.test/1"),
                                     [&completions] { ++completions; });
    // Checked before the clock moves: the completion has run by the time the call returns and does
    // not wait for the toast to go.
    EXPECT_EQ(completions, 1);
    const QList<ProgressHUD*> toasts = screen.window().findChildren<ProgressHUD*>();
    ASSERT_EQ(toasts.size(), 1);
    EXPECT_EQ(toasts.first()->detailsLabelText(), row.toast);
    // Lets the toast run out; one still up would make the next row find two.
    screen.advance(3000);
  }
}

// The first call has a known channel but no model, the second a model but a channel cast from a
// bare number. Both must call back, hence two completions.
TEST(UMShareSDK, ANothingToShareCompletesWithoutPostingOrToast) {
  ScreenFixture screen;
  ScopedRecordingShareChannels services;
  int completions = 0;
  UMShareSDK().shareWithController(nullptr, ShareChannelEnumQQ, nullptr, [&completions] { ++completions; });
  UMShareSDK().shareWithController(nullptr, ShareChannelEnum(1007), model("t", "x", "l"), [&completions] { ++completions; });
  EXPECT_EQ(completions, 2);
  for (SharePlatformType platform : ScopedRecordingShareChannels::kPlatforms) EXPECT_TRUE(services[platform].posts.empty());
  EXPECT_TRUE(screen.window().findChildren<ProgressHUD*>().isEmpty());
}

TEST(ShareManage, BuildsWithTheBuilderOfTheSceneAndChannelAndPostsThroughTheAdapter) {
  ScopedRecordingShareChannels services;
  int completions = 0;
  ShareManage::sharedInstance().shareWithController(nullptr, ShareSceneEnumWelfare, ShareChannelEnumWechat,
                                                    ShareDomainFixtures::welfare(), [&completions] { ++completions; });
  RecordingShareChannel& wechat = services[SharePlatformTypeWechatSession];
  ASSERT_EQ(wechat.posts.size(), 1u);
  EXPECT_EQ(wechat.posts[0].content.title, QStringLiteral("签名照抽奖"));
  EXPECT_EQ(wechat.posts[0].content.text, QStringLiteral("快和我一起参加吧！"));
  ASSERT_EQ(wechat.registrations.size(), 1u);
  EXPECT_EQ(wechat.registrations[0].url, QStringLiteral("http://share.test/welfare/3"));
  // Unlike a missing service, a present one holds the completion back until it answers; finish()
  // below plays that answer.
  EXPECT_EQ(completions, 0) << "the service has not answered yet";
  wechat.finish(ShareResponseCodeSuccess);
  EXPECT_EQ(completions, 1);
}

TEST(ShareManage, APanelWithoutASceneSharesNothingButStillCompletes) {
  ScopedRecordingShareChannels services;
  int completions = 0;
  ShareManage::sharedInstance().shareWithController(nullptr, ShareSceneEnum(0), ShareChannelEnumQQ,
                                                    ShareDomainFixtures::invitation(), [&completions] { ++completions; });
  EXPECT_TRUE(services[SharePlatformTypeQQ].posts.empty());
  // Completed with no finish() call: with no scene to build for, nothing is left waiting on a
  // service.
  EXPECT_EQ(completions, 1);
}

}  // namespace

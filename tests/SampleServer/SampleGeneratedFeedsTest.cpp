// The long session's generated data set: each of the four feeds pages to its end through the
// server's own operations with every generated post once, a commented post's comments page to their
// end, and every picture address is one of its own that the server serves.
#include "AnswerJson.h"
#include "support/SampleServerFixture/SampleServerFixture.h"

#include "SampleServer/SampleGeneratedFeeds.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSet>
#include <QUrl>

#include <httplib.h>

namespace {

// Passed to the generator and expected back from each feed, so the two cannot drift apart.
constexpr int kPostsPerFeed = 24;
const char kFollowingFan[] = "5a3c9e1d7b2f40c8e6d10001";  // follows topic 3, where the fans' posts go

// The fixture shares its name with the generator it tests, so the generator is written with a
// leading :: throughout.
class SampleGeneratedFeeds : public SampleServerFixture {
 protected:
  void SetUp() override {
    // The base set-up comes first, before server() is used to add the generated posts to the
    // sample data.
    SampleServerFixture::SetUp();
    server().updateData([](SampleData& data) { ::SampleGeneratedFeeds::add(data, kPostsPerFeed); });
  }

  // Every item of a list, paged by time to its last page as the app pages it.
  QJsonArray pageToTheEnd(const std::string& path, const std::string& query) {
    httplib::Client c("127.0.0.1", server().port());
    QJsonArray all;
    std::string anchor;
    // The limit ends the loop if the server never reports a last page; that case is recorded as a
    // failure below, not left to run on.
    for (int page = 0; page < 100; ++page) {
      const auto answer = c.Get("/" + path + "?" + query + anchor);
      // A failed request returns what has been gathered so far, and the callers notice it by the
      // count.
      if (!answer) return all;
      const QJsonObject data = json(answer->body)["data"].toObject();
      const QJsonArray items = data["list"].toArray();
      for (const QJsonValue& item : items) all.append(item);
      if (data["isLastPage"].toBool() || items.isEmpty()) return all;
      // The next page is asked for from the last item's time: a createTime of 5000 adds
      // "&forward=false&time=5000". Each page replaces the anchor of the one before. toInteger
      // keeps 64-bit times whole.
      anchor = "&forward=false&time=" + std::to_string(items.last()["createTime"].toInteger());
    }
    ADD_FAILURE() << path << " never reached its last page";
    return all;
  }
};

TEST_F(SampleGeneratedFeeds, EachFeedPagesToItsEndWithEveryGeneratedPostOnceAndItsOwnPictures) {
  const struct {
    const char* path;
    std::string query;
    // Ids with this prefix are the feed's generated posts; other posts in the feed are skipped.
    const char* prefix;
  } feeds[] = {{"news", "", "gn"},
               {"galleries", "", "gg"},
               {"activities", "userId=5a3c9e1d7b2f40c8e6d19a47", "gs"},
               {"followedtopicsactivities", std::string("token=") + kFollowingFan, "gf"}};
  httplib::Client c("127.0.0.1", server().port());
  // Shared by all the feeds, so a picture used in two different feeds is found as well as one used
  // twice in the same feed.
  QSet<QString> pictures;
  int voicePosts = 0;
  for (const auto& feed : feeds) {
    SCOPED_TRACE(feed.path);
    QSet<QString> generated;
    for (const QJsonValue& item : pageToTheEnd(feed.path, feed.query)) {
      const QJsonObject post = item.toObject();
      const QString id = post["id"].toString();
      if (!id.startsWith(QLatin1String(feed.prefix))) continue;
      EXPECT_FALSE(generated.contains(id)) << id.toStdString() << " came twice";
      generated.insert(id);
      voicePosts += post["topicType"].toInt() == 3 && !post["audioUrl"].toString().isEmpty();
      // A post's own addresses are first gathered in a set, so a cover that is also in its album
      // is no clash; only sharing between posts is. The empty address of a post without a cover is
      // removed, or two such posts would seem to share a picture.
      QSet<QString> own{post["coverImageUrl"].toString()};
      for (const QJsonValue& picture : post["imageAlbumList"].toArray()) own.insert(picture["smallImageUrl"].toString());
      own.remove(QString());
      for (const QString& address : own) EXPECT_FALSE(pictures.contains(address)) << address.toStdString() << " is another post's too";
      pictures.unite(own);
    }
    EXPECT_EQ(generated.size(), kPostsPerFeed);
  }
  // The voice posts are summed over all the feeds, yet the total expected is what a single feed's
  // number of posts yields.
  EXPECT_EQ(voicePosts, kPostsPerFeed / ::SampleGeneratedFeeds::kVoiceEvery);
  ASSERT_FALSE(pictures.isEmpty());
  const QUrl first(*pictures.begin());
  // Only path and query are passed on, as the client is already bound to the host and port. The
  // query belongs to the picture's address and has to go along.
  const auto served = c.Get((first.path() + "?" + first.query()).toStdString());
  ASSERT_TRUE(served);
  EXPECT_EQ(served->status, 200) << "the picture's own address is served";
}

TEST_F(SampleGeneratedFeeds, ACommentedPostsCommentsPageToTheirEndAndItsDetailCountsThem) {
  // The post's comments are counted by paging through them here, and below by the number its
  // detail reports; both must give the generator's constant.
  const QJsonArray comments = pageToTheEnd("commentlist", "postId=gs1");
  EXPECT_EQ(comments.size(), ::SampleGeneratedFeeds::kCommentsOfACommentedPost);
  httplib::Client c("127.0.0.1", server().port());
  const auto detail = c.Post("/activitydetail", "postId=gs1", "application/x-www-form-urlencoded");
  ASSERT_TRUE(detail);
  EXPECT_EQ(json(detail->body)["data"].toObject()["posts"].toObject()["commentNum"].toInt(), ::SampleGeneratedFeeds::kCommentsOfACommentedPost);
}

}  // namespace

// The star posts' list read head first: what a start shows, what reads the rest, and what the rest
// keeps of what was shown.
#include "CoreLib/DomainBeans/Base/ListRequestDirectionEnum.h"
#include "CoreLib/DomainBeans/Content/PostsListNetRespondBean.h"
#include "CoreLib/Models/Posts.h"
#include "CoreLib/Services/Caches/CacheManageSingleton.h"
#include "CoreLib/Services/Caches/CacheTagEnum.h"
#include "CoreLib/Services/Storage/GlobalDataCacheForDisk.h"
#include "CoreLib/ViewModels/DynamicViewModel.h"
#include "Platform/Runtime/NotificationCenter.h"
#include "Platform/Runtime/VirtualScheduler.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QObject>

#include <functional>

namespace starpostsheadfirst {

// Must be larger than kHead, or a list read head first could not be told from one read whole.
constexpr int kPosts = 50;
constexpr int kHead = CacheManageSingleton::kStarPostsHeadCount;
const QString kListFile = QStringLiteral("StarPostsList");
const QString kHeadFile = QStringLiteral("StarPostsListHead");

CacheManageSingleton& cache() { return CacheManageSingleton::sharedInstance(); }

// Looks at the list as it is, without reading the rest; that lets the tests see the head alone.
// The cast gives null if the tag holds no list of this type.
std::shared_ptr<PostsListNetRespondBean> shownList() {
  return std::dynamic_pointer_cast<PostsListNetRespondBean>(cache().cacheByTag(CacheTagEnumStarPostsList));
}

QString pathOf(const QString& file) { return QDir(GlobalDataCacheForDisk::cacheDirectoryPath()).filePath(file); }

// kPosts posts, newest first, the last page of the star's posts, written as the app writes its lists.
void archivePosts() {
  // The order matters: old files go first, the upgrade step then runs on the removed folder, and
  // the reload drops lists still in memory, so the posts are added to an empty list.
  QDir(GlobalDataCacheForDisk::cacheDirectoryPath()).removeRecursively();
  GlobalDataCacheForDisk::newVersionUpgradeHandle();
  cache().reloadFromDevice();
  auto& items = shownList()->mutableList();
  for (int i = 0; i < kPosts; ++i) {
    auto post = std::make_shared<Posts>();
    post->setPostsId(QStringLiteral("p%1").arg(i));
    // Times fall by one per post: p0 has 1000000 and p49, the oldest, 999951. The anchors checked
    // below are these numbers.
    post->setCreateTime(1000000 - i);
    items.append(post);
  }
  shownList()->setIsLastPage(true);
  // Writes the whole list and its head as two archives; later tests remove or damage one of them
  // at a time.
  cache().storeAllCacheToDevice();
}

class StarPostsHeadFirst : public ::testing::Test {
 protected:
  // The archived posts read as a start reads them.
  void SetUp() override {
    archivePosts();
    // archivePosts leaves all 50 posts in memory, so without this second read the tests would not
    // start from the head.
    cache().reloadFromDevice(CacheManageSingleton::ListRead::StarPostsHeadFirst);
  }
  void TearDown() override {
    // Notifications still waiting are delivered while the clock exists. The plain reload then
    // takes the shared cache out of its head-first state, which would otherwise reach later tests.
    clock.runPending();
    cache().reloadFromDevice();
  }
  ScopedVirtualScheduler clock;
};

TEST_F(StarPostsHeadFirst, AStartShowsTheHeadAndTheRestJoinsItKeepingThePostsShown) {
  const auto list = shownList();
  ASSERT_EQ(list->list().size(), kHead);
  EXPECT_TRUE(list->isLastPage()) << "the head carries the whole list's flag";
  EXPECT_TRUE(cache().isHasCacheByTag(CacheTagEnumStarPostsList));
  // A refresh is asked for after the newest post, which the head holds: nothing more is read.
  EXPECT_EQ(cache().listAnchorIdByTag(CacheTagEnumStarPostsList, ListRequestDirectionEnumRefresh), "1000000");
  EXPECT_EQ(list->list().size(), kHead);
  const auto shownPost = list->listOf<Posts>().first();
  // Changes the post in memory only. The archive has no such content, so finding it after the join
  // proves that the shown object was kept and not replaced by its archived copy.
  shownPost->setContent(QStringLiteral("liked while only the head was read"));

  int posted = 0;
  QObject owner;
  NotificationCenter::defaultCenter().addObserver(&owner, CacheManageSingleton::kListReadWhollyNotification, list.get(),
                                                  [&](const Notification&) { ++posted; });
  // The observer above is registered for this one list object, so the join has to extend that
  // object in place; a new list would leave the observer and other holders behind.
  cache().readRestOfStarPostsList();
  EXPECT_EQ(shownList(), list) << "the same list object, so whoever holds it finds the whole list";
  ASSERT_EQ(list->list().size(), kPosts);
  // With 50 posts the last one is p49, so the rest was appended in order behind the head and
  // without repeating it.
  EXPECT_EQ(list->listOf<Posts>().last()->postsId(), QStringLiteral("p%1").arg(kPosts - 1));
  EXPECT_EQ(list->listOf<Posts>().first(), shownPost);
  EXPECT_EQ(shownPost->content(), QStringLiteral("liked while only the head was read"));
  EXPECT_EQ(posted, 0) << "heard only after whatever read the rest is done with the list";
  clock.runPending();
  EXPECT_EQ(posted, 1);
  cache().readRestOfStarPostsList();
  clock.runPending();
  EXPECT_EQ(posted, 1) << "the rest is read once";
}

TEST_F(StarPostsHeadFirst, WhateverNeedsTheWholeListReadsTheRestFirst) {
  const std::pair<const char*, std::function<void()>> needs[] = {
      {"the anchor of an older page",
       [] {
         // The oldest post's time, 1000000 - 50 + 1 = 999951. If only the head were consulted, the
         // answer would be the time of the head's last post, and the next page would overlap posts
         // already archived.
         EXPECT_EQ(cache().listAnchorIdByTag(CacheTagEnumStarPostsList, ListRequestDirectionEnumMore),
                   QString::number(1000000 - kPosts + 1));
       }},
      {"the count", [] { EXPECT_EQ(cache().cachedItemCountByTag(CacheTagEnumStarPostsList), kPosts); }},
      {"a merge of an answer", [] { EXPECT_EQ(cache().starPostsList()->list().size(), kPosts); }},
      {"a write of the archives", [] { cache().storeAllCacheToDevice(); }},
  };
  for (const auto& [name, need] : needs) {
    SCOPED_TRACE(name);
    // Every need starts from the head alone, since the previous round ended with the rest unread
    // but may have left other state behind.
    cache().reloadFromDevice(CacheManageSingleton::ListRead::StarPostsHeadFirst);
    ASSERT_EQ(shownList()->list().size(), kHead);
    need();
    EXPECT_EQ(shownList()->list().size(), kPosts);
    // What is on disk is still the whole list, and its head.
    cache().reloadFromDevice();
    // This matters most for the write of the archives: storing while only the head is in memory
    // would replace 50 archived posts with the head's few.
    EXPECT_EQ(shownList()->list().size(), kPosts);
    cache().reloadFromDevice(CacheManageSingleton::ListRead::StarPostsHeadFirst);
    EXPECT_EQ(shownList()->list().size(), kHead);
  }
}

TEST_F(StarPostsHeadFirst, AHeadWithoutItsListIsKeptAndAListWithoutItsHeadIsReadWhole) {
  struct Case {
    const char* name;
    QString file;
    QByteArray bytes;  // empty: the file is removed
    int shownAtStart;
    int shownWhole;
  };
  // Without a usable list the head is all there is, and asking for the rest must not empty it.
  // Without a usable head the start falls back to the full list, so both counts are 50.
  const Case cases[] = {
      {"the list's archive missing", kListFile, {}, kHead, kHead},
      {"the list's archive damaged", kListFile, "not an archive", kHead, kHead},
      {"the head missing (written before heads were)", kHeadFile, {}, kPosts, kPosts},
      {"the head damaged", kHeadFile, "not an archive", kPosts, kPosts},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both archives are written anew for each case, as the case before removed or damaged one of
    // them.
    archivePosts();
    QFile file(pathOf(c.file));
    if (c.bytes.isEmpty()) {
      ASSERT_TRUE(file.remove());
    } else {
      // Truncating leaves nothing of the real archive behind the short replacement text.
      ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
      file.write(c.bytes);
      // Closed before the reload, since buffered bytes might not be on disk yet.
      file.close();
    }
    cache().reloadFromDevice(CacheManageSingleton::ListRead::StarPostsHeadFirst);
    EXPECT_EQ(shownList()->list().size(), c.shownAtStart);
    cache().readRestOfStarPostsList();
    EXPECT_EQ(shownList()->list().size(), c.shownWhole);
    // Anything this round scheduled is delivered before the next round rebuilds the lists.
    clock.runPending();
  }
}

TEST_F(StarPostsHeadFirst, TheFeedShowingTheHeadRebuildsItsRowsWhenTheRestComes) {
  DynamicViewModel feed(QStringLiteral("star"));
  int rebuilt = 0;
  feed.keptRowsRebuilt().subscribe([&](const int&) { ++rebuilt; });
  // Builds the first rows from the head. This does not count as a rebuild, as the total is still 1
  // after the rest has come.
  feed.transformViewModel();
  ASSERT_EQ(feed.starList().size(), kHead);

  cache().readRestOfStarPostsList();
  // The feed hears of the completed list through a notification that waits for the scheduler, so
  // its rows change only once pending work has run.
  clock.runPending();
  EXPECT_EQ(rebuilt, 1);
  EXPECT_EQ(feed.starList().size(), kPosts);

  // Another list read wholly is not this feed's.
  NotificationCenter::defaultCenter().postNotification(CacheManageSingleton::kListReadWhollyNotification, &feed);
  // The notification above names the feed itself as its object instead of the star list, so the
  // count stays at 1.
  EXPECT_EQ(rebuilt, 1);
}

}  // namespace starpostsheadfirst

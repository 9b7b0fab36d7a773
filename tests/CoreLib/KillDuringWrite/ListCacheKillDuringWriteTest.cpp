// The list cache's archives (the home page, the itinerary, the news with their read marks, the
// picture, star, fans' and topics' feeds, the star feed's head, the messages, the notices and the
// banners), written the way the app writes them, by a writer killed in the middle of each: every
// archive reads back through the cache as the lists before the write under way or as that write's,
// never damaged or empty, and start-up finds no leftover.
//
// A kill is cheap: the writer is a process sharing this one's memory (SharedMemoryWriter), killed
// just before the one of its file writing calls (FileCommitCalls: write, sync, link, rename) that a
// seeded generator picked, so that call never runs. The picks go round the archives, each among the calls
// after the commit of the archive before it, up to and with its own commit (counted in one whole
// write first), until each archive had KILL_TEST_ARCHIVE_KILLS (200) kills in its write;
// KILL_TEST_SEED repeats a run.

#include "FileCommitCalls.h"
#include "KillTestGenerations.h"
#include "SharedMemoryWriter.h"

#include "CoreLib/DomainBeans/Content/BannerListNetRequestBean.h"
#include "CoreLib/DomainBeans/Content/BannerListNetRespondBean.h"
#include "CoreLib/DomainBeans/Content/HomepageNetRespondBean.h"
#include "CoreLib/DomainBeans/Content/PostsListNetRespondBean.h"
#include "CoreLib/DomainBeans/Content/TravelListNetRespondBean.h"
#include "CoreLib/DomainBeans/Conversation/MessageListNetRespondBean.h"
#include "CoreLib/DomainBeans/Conversation/NoticeListNetRespondBean.h"
#include "CoreLib/Models/Banner.h"
#include "CoreLib/Models/Base/ModelArchive.h"
#include "CoreLib/Models/Message.h"
#include "CoreLib/Models/Notice.h"
#include "CoreLib/Models/Posts.h"
#include "CoreLib/Models/Travel.h"
#include "CoreLib/Services/Caches/CacheManageSingleton.h"
#include "CoreLib/Services/Caches/CacheTagEnum.h"
#include "CoreLib/Services/Storage/GlobalDataCacheForDisk.h"
#include "CoreLib/Services/Storage/SaveFileLeftovers.h"
#include "support/ScopedFreshAppFolders/ScopedFreshAppFolders.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QSet>

#include <array>
#include <cstdio>
#include <functional>
#include <optional>
#include <random>

#include <sys/resource.h>

namespace ListCacheKill {

using KillTestGenerations::generationOf;
using KillTestGenerations::payload;

// In the order storeAllCacheToDevice writes them.
enum Archive { Homepage, Itinerary, News, Images, StarPosts, StarPostsHead, FansPosts, TopicPosts, Messages, Notices,
               Banners, ArchiveCount };
const char* const kArchiveNames[ArchiveCount] = {"Homepage",      "TravelList",    "NewsPostsList", "ImagesPostsList",
                                                 "StarPostsList", "StarPostsListHead", "FansPostsList",
                                                 "TopicPostsList", "MessageList",  "NoticeList",    "BannerList"};
constexpr int kTextLength = 40;
// One more than the head holds, so the head and the whole feed differ.
constexpr int kStarPosts = CacheManageSingleton::kStarPostsHeadCount + 1;
// Items of every other list: few, as each kill reads every archive back.
constexpr int kItems = 3;
const QStringList kTopicIds = {QStringLiteral("t1"), QStringLiteral("t2")};

CacheManageSingleton& cache() { return CacheManageSingleton::sharedInstance(); }

// A news post is read or not by its place and the generation, so a list whose marks came from
// another write, or were lost, never reads as a whole generation.
bool isReadMark(int place, qint64 generation) { return (place + generation) % 3 == 0; }

ListNetRespondBean::Items posts(const QString& idPrefix, int count, qint64 generation) {
  ListNetRespondBean::Items items;
  for (int i = 0; i < count; ++i) {
    auto post = std::make_shared<Posts>();
    post->setPostsId(idPrefix + QString::number(i));
    post->setContent(payload(generation, kTextLength));
    post->setIsRead(isReadMark(i, generation));
    items.append(post);
  }
  return items;
}

QJsonArray jsonItems(int count, const std::function<QJsonObject(int)>& item) {
  QJsonArray items;
  for (int i = 0; i < count; ++i) items.append(item(i));
  return items;
}

void setList(int tag, ListNetRespondBean::Items items) {
  auto* list = dynamic_cast<ListNetRespondBean*>(cache().cacheByTag(tag).get());
  ASSERT_TRUE(list) << "no list under tag " << tag;
  list->setList(std::move(items));
}

// Every list of the cache holds generation `generation` (the banners through their answer's side
// effect, the only way in).
void fillCache(qint64 generation) {
  const QString text = payload(generation, kTextLength);
  const QJsonObject travel{{"id", "tr"}, {"event", text}, {"time", 1765710000000LL}};
  cache().setHomepageNetRespondBean(makeModel<HomepageNetRespondBean>(
      {{"isHasNextTravel", true}, {"travel", travel}, {"headerlinesbannerList", QJsonArray{QJsonObject{{"content", text}}}}}));
  const auto month = [&](qint64 start) {
    return jsonItems(3, [&](int i) {
      return QJsonObject{{"id", QStringLiteral("tr%1-%2").arg(start).arg(i)}, {"event", text}, {"time", start + 3600000LL * (3 - i)}};
    });
  };
  auto itinerary = makeModel<TravelListNetRespondBean>(
      {{"list", QJsonObject{{"1759248000000", month(1759248000000LL)}, {"1761926400000", month(1761926400000LL)}}}});
  itinerary->sortTravel();
  cache().setTravelListNetRespondBean(itinerary);
  setList(CacheTagEnumNewsPostsList, posts(QStringLiteral("n"), 2 * kItems, generation));
  setList(CacheTagEnumImagesPostsList, posts(QStringLiteral("i"), kItems, generation));
  setList(CacheTagEnumStarPostsList, posts(QStringLiteral("s"), kStarPosts, generation));
  setList(CacheTagEnumFansPostsList, posts(QStringLiteral("f"), kItems, generation));
  for (const QString& topic : kTopicIds) cache().cacheByTag(CacheTagEnumTopicPostsList, topic)->setList(posts(topic, kItems, generation));
  ListNetRespondBean::Items messages;
  ListNetRespondBean::Items notices;
  for (int i = 0; i < kItems; ++i) {
    messages.append(makeModel<Message>({{"id", QStringLiteral("m%1").arg(i)}, {"commentContent", text}}));
    notices.append(makeModel<Notice>({{"id", QStringLiteral("o%1").arg(i)}, {"text", text}}));
  }
  setList(CacheTagEnumMessageList, messages);
  setList(CacheTagEnumNoticeList, notices);
  const auto banners = makeModel<BannerListNetRespondBean>(
      {{"list", jsonItems(kItems, [&](int) { return QJsonObject{{"category", 0}, {"content", text}}; })}});
  cache().cacheNetRespondBean(banners, std::make_shared<BannerListNetRequestBean>(1), QString(), 1);
}

// The one generation all the texts name; nullopt when there are none or they differ.
std::optional<qint64> oneGeneration(const QStringList& texts) {
  QSet<std::optional<qint64>> generations;
  for (const QString& text : texts) generations.insert(generationOf(text, kTextLength));
  if (generations.size() != 1) return std::nullopt;
  return *generations.begin();
}

// The posts' generation, when the list has exactly `count` of them in their order (and, for the
// news, the read marks of that generation).
std::optional<qint64> postsGeneration(const ListNetRespondBean* list, const QString& idPrefix, int count, bool readMarks) {
  if (!list || list->list().size() != count) return std::nullopt;
  QStringList texts;
  const auto all = list->listOf<Posts>();
  for (qsizetype i = 0; i < all.size(); ++i) {
    if (all[i]->postsId() != idPrefix + QString::number(i)) return std::nullopt;
    texts << all[i]->content();
  }
  const auto generation = oneGeneration(texts);
  if (!generation || !readMarks) return generation;
  for (qsizetype i = 0; i < all.size(); ++i)
    if (all[i]->isRead() != isReadMark(int(i), *generation)) return std::nullopt;
  return generation;
}

template <class T>
std::optional<qint64> itemsGeneration(int tag, int count, const std::function<QString(const T&)>& text) {
  const auto* list = dynamic_cast<const ListNetRespondBean*>(cache().cacheByTag(tag).get());
  if (!list || list->list().size() != count) return std::nullopt;
  QStringList texts;
  for (const auto& item : list->template listOf<T>()) texts << text(*item);
  return oneGeneration(texts);
}

const ListNetRespondBean* listOfTag(int tag) { return dynamic_cast<const ListNetRespondBean*>(cache().cacheByTag(tag).get()); }

// The generation each archive holds, read back the way a new process reads it; nullopt for an
// archive that does not read as one whole generation.
std::array<std::optional<qint64>, ArchiveCount> readArchives() {
  std::array<std::optional<qint64>, ArchiveCount> read{};
  // The star feed's head on its own, as the cache reads it first (the rest of the feed read after it
  // keeps the head's posts), then every archive as the cache reads it whole.
  std::shared_ptr<PostsListNetRespondBean> head;
  GlobalDataCacheForDisk::readArchiveInPlace(QString::fromLatin1(kArchiveNames[StarPostsHead]), [&head](QByteArrayView bytes) {
    head = ModelArchive::unarchive<std::shared_ptr<PostsListNetRespondBean>>(bytes).value_or(nullptr);
  });
  read[StarPostsHead] = postsGeneration(head.get(), QStringLiteral("s"), CacheManageSingleton::kStarPostsHeadCount, false);
  cache().reloadFromDevice(CacheManageSingleton::ListRead::Whole);
  read[StarPosts] = postsGeneration(listOfTag(CacheTagEnumStarPostsList), QStringLiteral("s"), kStarPosts, false);

  if (const auto homepage = std::dynamic_pointer_cast<HomepageNetRespondBean>(cache().cacheByTag(CacheTagEnumHomepage));
      homepage && homepage->travel() && homepage->headerlinesbannerList().size() == 1 && homepage->isHasNextTravel())
    read[Homepage] = oneGeneration({homepage->travel()->event(), homepage->headerlinesbannerList().first()->content()});
  if (const auto itinerary = std::dynamic_pointer_cast<TravelListNetRespondBean>(cache().cacheByTag(CacheTagEnumTravelList));
      itinerary && itinerary->travelMonthList() == itinerary->list().keys() && itinerary->list().size() == 2) {
    QStringList texts;
    bool sorted = true;
    for (const auto& month : itinerary->list()) {
      if (month.size() != 3) sorted = false;
      for (qsizetype i = 0; i < month.size(); ++i) {
        texts << month[i]->event();
        if (i > 0 && month[i - 1]->time() > month[i]->time()) sorted = false;
      }
    }
    if (sorted) read[Itinerary] = oneGeneration(texts);
  }
  read[News] = postsGeneration(listOfTag(CacheTagEnumNewsPostsList), QStringLiteral("n"), 2 * kItems, true);
  read[Images] = postsGeneration(listOfTag(CacheTagEnumImagesPostsList), QStringLiteral("i"), kItems, false);
  read[FansPosts] = postsGeneration(listOfTag(CacheTagEnumFansPostsList), QStringLiteral("f"), kItems, false);
  QSet<std::optional<qint64>> topics;
  for (const QString& topic : kTopicIds) {
    topics.insert(cache().isHasCacheByTag(CacheTagEnumTopicPostsList, topic)
                      ? postsGeneration(cache().cacheByTag(CacheTagEnumTopicPostsList, topic).get(), topic, kItems, false)
                      : std::nullopt);
  }
  if (topics.size() == 1) read[TopicPosts] = *topics.begin();
  read[Messages] = itemsGeneration<Message>(CacheTagEnumMessageList, kItems, [](const Message& m) { return m.commentContent(); });
  read[Notices] = itemsGeneration<Notice>(CacheTagEnumNoticeList, kItems, [](const Notice& n) { return n.text(); });
  const auto banners = cache().bannerListByTag(CacheTagEnumPostBarBannerList);
  QStringList bannerTexts;
  for (const auto& banner : banners) bannerTexts << banner->content();
  if (banners.size() == kItems) read[Banners] = oneGeneration(bannerTexts);
  return read;
}

double cpuSeconds() {
  double seconds = 0;
  for (const int who : {RUSAGE_SELF, RUSAGE_CHILDREN}) {
    rusage usage{};
    ::getrusage(who, &usage);
    seconds += double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  }
  return seconds;
}

}  // namespace ListCacheKill

TEST(KillDuringWrite, ListCacheArchivesReadAsOldOrNewAfterKillsInEachWrite) {
  using namespace ListCacheKill;
  const int killsPerArchive = SharedMemoryWriter::killsPerKind();
  const unsigned seed = SharedMemoryWriter::killSeed();
  RecordProperty("seed", std::to_string(seed));
  SCOPED_TRACE("KILL_TEST_SEED=" + std::to_string(seed));
  std::mt19937 random(seed);
  const double cpuAtStart = cpuSeconds();
  const ScopedFreshAppFolders folders;  // only this test's archives in the folder it checks
  const SharedMemoryWriter::UncheckedLeaks unchecked;  // the lists the killed writers held

  // Generation 0 of every archive, and the archive folder's version marker, before any writer.
  GlobalDataCacheForDisk::newVersionUpgradeHandle();
  fillCache(0);
  cache().storeAllCacheToDevice();
  const auto first = readArchives();
  for (int archive = 0; archive < ArchiveCount; ++archive) {
    SCOPED_TRACE(kArchiveNames[archive]);
    ASSERT_EQ(first[archive], 0) << "the first write does not read back";
  }
  std::array<qint64, ArchiveCount> onDisk{};
  // Generation 1, written here with its calls counted: where each archive's commit (its rename) falls.
  fillCache(1);
  FileCommitCalls::startCounting();
  cache().storeAllCacheToDevice();
  const std::vector<long> commits = FileCommitCalls::renames();
  FileCommitCalls::stopCounting();
  ASSERT_EQ(commits.size(), size_t(ArchiveCount)) << "each archive is committed by one rename";
  onDisk.fill(1);
  qint64 next = 2;

  std::array<int, ArchiveCount> killsIn{};
  int kills = 0;
  int leftoversRemoved = 0;
  for (int archive = 0; *std::min_element(killsIn.begin(), killsIn.end()) < killsPerArchive; archive = (archive + 1) % ArchiveCount) {
    ASSERT_LT(kills, 3 * killsPerArchive * ArchiveCount) << "the kills do not land in every archive's write";
    SCOPED_TRACE("kill " + std::to_string(kills + 1) + ", aimed at " + kArchiveNames[archive]);
    // Any call after the previous archive's commit, up to and with this one's.
    const long from = archive == 0 ? 0 : commits[archive - 1] + 1;
    const long killAt = std::uniform_int_distribution<long>(from, commits[archive])(random);
    const qint64 underWay = next++;
    fillCache(underWay);
    ASSERT_TRUE(SharedMemoryWriter::runKilledBeforeCall([] { cache().storeAllCacheToDevice(); }, killAt))
        << "the writer did not die before call " << killAt;
    ++kills;

    // The archives written before the one under way hold the new generation, it holds either, and
    // those after it the old one.
    const auto read = readArchives();
    int killedIn = ArchiveCount;
    for (int i = 0; i < ArchiveCount; ++i) {
      SCOPED_TRACE(kArchiveNames[i]);
      ASSERT_TRUE(read[i].has_value()) << "the archive does not read as one whole generation";
      EXPECT_TRUE(*read[i] == onDisk[i] || *read[i] == underWay) << "read " << *read[i] << ", expected " << onDisk[i] << " or " << underWay;
      if (*read[i] != underWay && killedIn == ArchiveCount) killedIn = i;
      if (i > killedIn) {
        EXPECT_EQ(*read[i], onDisk[i]) << "written after the archive the writer was killed in";
      }
      onDisk[i] = *read[i];
    }
    if (killedIn < ArchiveCount) ++killsIn[killedIn];

    leftoversRemoved += SaveFileLeftovers::removeAppLeftovers();
    // Nothing beside an archive that a kill left: "<archive>.XXXXXX" linked and never renamed.
    QStringList unexpected;
    for (const QString& name : QDir(GlobalDataCacheForDisk::cacheDirectoryPath()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
      for (const char* archiveName : kArchiveNames)
        if (name.startsWith(QString::fromLatin1(archiveName) + QLatin1Char('.'))) unexpected << name;
    EXPECT_EQ(unexpected.join(", ").toStdString(), "");
    if (HasFailure()) break;
  }
  for (int archive = 0; archive < ArchiveCount; ++archive) {
    RecordProperty(std::string("killsIn") + kArchiveNames[archive], killsIn[archive]);
    std::printf("%s: %d kills in its write\n", kArchiveNames[archive], killsIn[archive]);
  }
  std::printf("%d kills, %d unfinished writes removed, %.1f s of CPU\n", kills, leftoversRemoved, cpuSeconds() - cpuAtStart);
}

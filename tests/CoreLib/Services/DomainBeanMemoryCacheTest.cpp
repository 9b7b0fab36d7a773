/*
 * These tests check a memory cache that holds records up to a byte limit and lets the least
 * recently used go first. The first fixture gives each test a fresh cache and sizes its limit in
 * whole records, so the expected survivors can be worked out by hand. Both storing and finding a
 * record make it the most recent, which the order cases rely on. The second fixture writes and
 * reads through the layer above, where the disk cache must still answer for records that memory
 * has dropped or never took.
 */
#include "CoreLib/DomainBeans/Base/ListNetRequestBean.h"
#include "CoreLib/Models/Topic.h"
#include "CoreLib/Services/Caches/DomainBeanCacheLayerSingleton.h"
#include "CoreLib/Services/Caches/DomainBeanDiskCacheSingleton.h"
#include "CoreLib/Services/Caches/DomainBeanMemoryCacheSingleton.h"
#include "Platform/Runtime/VirtualScheduler.h"

#include <gtest/gtest.h>

namespace {

// A record whose answer is `length` characters long.
std::shared_ptr<DomainBeanCacheModel> recordOf(const QString& key, int length) {
  return std::make_shared<DomainBeanCacheModel>(key, QString(length, QLatin1Char('x')), QStringLiteral("1456833600"));
}

// Lookups and removals here go by key alone, so the answer and the date stay empty.
DomainBeanCacheModel probe(const QString& key) { return DomainBeanCacheModel(key, {}, {}); }

// A memory cache of its own, as a new process has, whatever limit a test gives it.
class DomainBeanMemoryCacheTest : public testing::Test {
 protected:
  // Room for `records` records of an answer of 1,000 characters, and not one byte more.
  void limitTo(int records) { memory.setLimitBytes(records * oneRecordBytes); }
  // The keys held, of those given, in their order: "a c d".
  std::string held(const QStringList& keys) {
    // Each query counts as a use and so changes which record leaves next. Call this after the last
    // update whose outcome matters.
    QStringList found;
    for (const QString& key : keys)
      if (memory.query(probe(key))) found.append(key);
    return found.join(' ').toStdString();
  }

  // Members are built in the order declared, so the fresh cache is in place before the reference
  // below binds to the shared instance.
  ScopedFreshSingleton<DomainBeanMemoryCacheSingleton> fresh;
  DomainBeanMemoryCacheSingleton& memory = DomainBeanMemoryCacheSingleton::sharedInstance();
  // Measured on a real record, so the limits follow costOf if its formula changes. The key has
  // three characters, as r-0 to r-4 do.
  const qint64 oneRecordBytes = DomainBeanMemoryCacheSingleton::costOf(*recordOf("k-0", 1000));
};

TEST_F(DomainBeanMemoryCacheTest, StaysWithinItsLimitUnderManyRecordsAndKeepsTheNewest) {
  limitTo(20);
  for (int i = 0; i < 3000; ++i) {
    const QString key = QStringLiteral("k-%1").arg(i);
    // Lengths run from 100 to 1,999 and wrap round: i = 51 gives 1,987 and i = 52 gives 124, so
    // large and small records keep replacing each other.
    memory.update(recordOf(key, 100 + (i * 37) % 1900));
    ASSERT_LE(memory.totalBytes(), memory.limitBytes()) << "after record " << i;
    ASSERT_NE(memory.query(probe(key)), nullptr) << "the newest record " << i << " is held";
  }
  // Guards against dropping too much: no answer reaches twice 1,000 characters, so room for twenty
  // such records should hold at least ten.
  EXPECT_GE(memory.count(), 10);

  // A key stored again counts once, at its new size.
  memory.clear();
  // The lengths go 1, 8, 15 and so on up to 1,996, the last step that is not above 2,000. If the
  // replaced size were not taken off, the total would be the sum of them all.
  for (int length = 1; length <= 2000; length += 7) memory.update(recordOf("same", length));
  EXPECT_EQ(memory.count(), 1);
  EXPECT_EQ(memory.totalBytes(), DomainBeanMemoryCacheSingleton::costOf(*recordOf("same", 1996)));

  // A smaller limit lets records go at once.
  limitTo(3);
  for (int i = 0; i < 5; ++i) memory.update(recordOf(QStringLiteral("r-%1").arg(i), 1000));
  // No update follows, so setLimitBytes itself has to drop the older records until only r-4 is
  // left.
  memory.setLimitBytes(oneRecordBytes);
  EXPECT_EQ(memory.count(), 1);
  EXPECT_EQ(held({"r-4"}), "r-4");
}

TEST_F(DomainBeanMemoryCacheTest, TheLeastRecentlyUsedRecordLeavesFirst) {
  struct Case {
    const char* name;
    QStringList found;     // read after a, b and c were stored, in this order
    QStringList restored;  // then stored again, in this order
    std::string kept;      // of a, b, c and d, once d was stored
  };
  // Worked example for the fourth case: a, b, c becomes a, c, b once b is found, then c, b, a once
  // a is found, so d pushes out c. The kept string follows the order of the keys asked for, not
  // the order of use.
  const QList<Case> cases = {
      {"none used: the oldest leaves", {}, {}, "b c d"},
      {"the oldest found: the next leaves", {"a"}, {}, "a c d"},
      {"the oldest stored again: the next leaves", {}, {"a"}, "a c d"},
      {"two found: the one left alone leaves", {"b", "a"}, {}, "a b d"},
      {"a key not held found: nothing changes", {"z"}, {}, "b c d"},
  };
  limitTo(3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case must start from an empty cache, or the use order left by the previous one would
    // decide what leaves. The limit set before the loop stays in force.
    memory.clear();
    for (const char* key : {"a", "b", "c"}) memory.update(recordOf(key, 1000));
    for (const QString& key : c.found) memory.query(probe(key));
    // The record comes back at the same size, so only its place in the order changes.
    for (const QString& key : c.restored) memory.update(recordOf(key, 1000));
    memory.update(recordOf("d", 1000));
    EXPECT_EQ(held({"a", "b", "c", "d"}), c.kept);
  }
}

TEST_F(DomainBeanMemoryCacheTest, ARecordFoundStaysWholeInItsHoldersHandsAfterItLeaves) {
  limitTo(2);
  memory.update(std::make_shared<DomainBeanCacheModel>("shown", R"({"id":"t-7"})", "1456833600"));
  const std::shared_ptr<DomainBeanCacheModel> inHand = memory.query(probe("shown"));
  ASSERT_NE(inHand, nullptr);
  // Being found made the record the most recent, yet fifty newer ones in room for two still push
  // it out. The shared pointer in hand must keep its contents whole.
  for (int i = 0; i < 50; ++i) memory.update(recordOf(QStringLiteral("k-%1").arg(i), 1000));

  EXPECT_EQ(memory.query(probe("shown")), nullptr);
  EXPECT_EQ(inHand->primaryKey(), "shown");
  EXPECT_EQ(inHand->respondData(), R"({"id":"t-7"})");
  EXPECT_EQ(inHand->lastDate(), "1456833600");
}

TEST_F(DomainBeanMemoryCacheTest, ARecordLargerThanTheLimitIsNotKeptAndSendsNothingAway) {
  limitTo(3);
  memory.update(recordOf("a", 1000));
  memory.update(recordOf("b", 1000));
  // At 4,000 characters it cannot fit even in an empty cache. Making room before checking that
  // would lose a and b for nothing.
  memory.update(recordOf("huge", 4000));
  EXPECT_EQ(held({"a", "b", "huge"}), "a b");
  EXPECT_LE(memory.totalBytes(), memory.limitBytes());
}

// Through the layer: a record that left memory is still an answer, from the disk that holds them all.
class DomainBeanMemoryCacheOverflowTest : public DomainBeanMemoryCacheTest {
 protected:
  // The disk cache is not replaced by a fresh one, so the records written by a test are removed by
  // key to keep them from later tests.
  void TearDown() override {
    for (const QString& key : written) disk.remove(probe(key));
  }
  QVariantMap paramsOf(int page) { return {{"page", QString::number(page)}}; }
  QString write(int page, const QString& answer) {
    layer.writeNetRespondBeanWithRequestBeanClass(ListNetRequestBean::staticClassInfo(), paramsOf(page), answer);
    // The key is built from the same class name and parameters as the write, so that a probe with
    // it finds that very record.
    written.append(
        layer.cacheRecordPrimaryKeyWithRequestBeanClassName(ListNetRequestBean::staticClassInfo().name(), paramsOf(page)));
    return written.last();
  }
  // Gives null both when the layer has no answer and when the answer is not a Topic.
  std::shared_ptr<Topic> read(int page) {
    return std::dynamic_pointer_cast<Topic>(layer.readNetRespondBeanWithRequestBeanClass(
        ListNetRequestBean::staticClassInfo(), Topic::staticClassInfo(), paramsOf(page)));
  }
  static QString answerOf(int page, int length) {
    const QString head = QStringLiteral(R"({"id":"t-%1","name":")").arg(page);
    // Pads the name so that the whole answer has the wanted length. For page 1 and length 1000 the
    // head takes 20 characters and the ending 2, leaving 978 for the name. A length too short for
    // both gives an empty name, still valid JSON.
    return head + QString(std::max<qsizetype>(0, length - head.size() - 2), QLatin1Char('n')) + QStringLiteral("\"}");
  }

  ScopedVirtualScheduler clock{QDateTime(QDate(2016, 3, 1), QTime(12, 0), Qt::UTC)};
  DomainBeanCacheLayerSingleton& layer = DomainBeanCacheLayerSingleton::sharedInstance();
  DomainBeanDiskCacheSingleton& disk = DomainBeanDiskCacheSingleton::sharedInstance();
  QStringList written;
};

TEST_F(DomainBeanMemoryCacheOverflowTest, AnAnswerThatLeftMemoryIsReadFromDisk) {
  limitTo(3);
  const QString first = write(1, answerOf(1, 1000));
  for (int page = 2; page <= 10; ++page) write(page, answerOf(page, 1000));
  const QString huge = write(11, answerOf(11, 5000));
  // Without these two checks the reads below could be answered from memory and prove nothing about
  // the disk.
  ASSERT_EQ(memory.query(probe(first)), nullptr);
  ASSERT_EQ(memory.query(probe(huge)), nullptr);

  // Page 1 was pushed out, page 11 was too large to be held, and page 10 was the last one written
  // that fits.
  for (int page : {1, 11, 10}) {
    SCOPED_TRACE(page);
    const auto topic = read(page);
    ASSERT_NE(topic, nullptr);
    EXPECT_EQ(topic->topicId(), QStringLiteral("t-%1").arg(page));
  }
  // Reading from disk may put records back into memory, and the limit has to hold then too.
  EXPECT_LE(memory.totalBytes(), memory.limitBytes());
}

}  // namespace

/*
 * Tests the cache of server answers, in which a layer writes each answer to memory and to an
 * SQLite file and later turns the stored JSON back into a response bean. A record is found by a
 * key made from the request's class name and parameters, and its age is judged against a clock the
 * tests can set. The three singletons and the file outlive a test, so the fixture removes its own
 * record from both stores first. A second connection to the file shows what is really on disk and
 * can plant a record there.
 */
#include "CoreLib/DomainBeans/Base/ListNetRequestBean.h"
#include "CoreLib/Models/Topic.h"
#include "CoreLib/Services/Caches/DomainBeanCacheLayerSingleton.h"
#include "CoreLib/Services/Caches/DomainBeanDiskCacheSingleton.h"
#include "CoreLib/Services/Caches/DomainBeanMemoryCacheSingleton.h"
#include "Platform/Runtime/VirtualScheduler.h"

#include <gtest/gtest.h>

#include <QFile>

#include <sqlite3.h>

namespace {

// A fixed moment in UTC, 1456833600 seconds since the epoch, so ages and stored dates don't depend
// on the machine's clock or time zone.
const QDateTime kStoredAt(QDate(2016, 3, 1), QTime(12, 0), Qt::UTC);
const QVariantMap kParams{{"page", "2"}, {"sort", "1"}};
const QString kAnswer = R"({"id":"t-7","name":"澜星日常"})";

// The database file through a connection of its own, as another run of the app would see it.
class RawDatabase {
 public:
  RawDatabase() { sqlite3_open(QFile::encodeName(DomainBeanDiskCacheSingleton::databasePath()).constData(), &db_); }
  ~RawDatabase() { sqlite3_close(db_); }
  // Each row of the query's first column as text, in order.
  QStringList column(const char* sql) const {
    QStringList values;
    sqlite3_stmt* statement = nullptr;
    // A query that can't be prepared gives an empty list, which fails the caller's comparison. The
    // statement is then still null, and SQLite accepts finalizing null.
    if (sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) == SQLITE_OK) {
      while (sqlite3_step(statement) == SQLITE_ROW) {
        values.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))));
      }
    }
    sqlite3_finalize(statement);
    return values;
  }
  bool exec(const QString& sql) { return sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK; }

 private:
  sqlite3* db_ = nullptr;
};

class DomainBeanCacheTest : public testing::Test {
 protected:
  // Forgets this suite's record only, so the file keeps what its opening put there.
  void SetUp() override { forget(); }
  // Both stores have to be cleared, because a record left on disk would still be found after
  // memory is emptied. Removal needs only the key, so the other values stay blank.
  void forget() {
    memory.clear();
    disk.remove(DomainBeanCacheModel(key(), {}, {}));
  }
  // Asks the layer for the key instead of repeating its rule, so direct access to either store
  // meets the record the layer wrote.
  QString key() const {
    return layer.cacheRecordPrimaryKeyWithRequestBeanClassName(ListNetRequestBean::staticClassInfo().name(), kParams);
  }
  std::shared_ptr<Topic> read() {
    return std::dynamic_pointer_cast<Topic>(layer.readNetRespondBeanWithRequestBeanClass(
        ListNetRequestBean::staticClassInfo(), Topic::staticClassInfo(), kParams));
  }

  DomainBeanCacheLayerSingleton& layer = DomainBeanCacheLayerSingleton::sharedInstance();
  DomainBeanMemoryCacheSingleton& memory = DomainBeanMemoryCacheSingleton::sharedInstance();
  DomainBeanDiskCacheSingleton& disk = DomainBeanDiskCacheSingleton::sharedInstance();
};

TEST_F(DomainBeanCacheTest, KeyIsTheDigestOfClassNameThenEachKeyAndValue) {
  // md5("TopicListNetRequestBeanpage2sort1"), computed outside the app.
  EXPECT_EQ(layer.cacheRecordPrimaryKeyWithRequestBeanClassName("TopicListNetRequestBean", kParams),
            "c703c9af6cd41437c5acc6765d17916d");
  // Equal parameters of two request classes must not share a record, or one request would be given
  // the other's answer.
  EXPECT_NE(layer.cacheRecordPrimaryKeyWithRequestBeanClassName("PostsListNetRequestBean", kParams),
            layer.cacheRecordPrimaryKeyWithRequestBeanClassName("TopicListNetRequestBean", kParams));
}

TEST_F(DomainBeanCacheTest, FileHoldsTheTableAndOnePlaceholderRow) {
  ASSERT_TRUE(disk.isOpen());
  RawDatabase file;
  EXPECT_EQ(file.column("SELECT sql FROM sqlite_master WHERE name = 'DomainBeanCache'"),
            QStringList{"CREATE TABLE 'DomainBeanCache' (id TEXT PRIMARY KEY, 'RespondData' TEXT, 'LastDate' TEXT)"});
  // Real keys are MD5 digests of 32 characters, so asking for ids of length 7 leaves them out and
  // finds the placeholder alone.
  EXPECT_EQ(file.column("SELECT RespondData FROM DomainBeanCache WHERE length(id) = 7"), QStringList{"{000}"});
}

// The limit belongs to the fresh side: 604800 seconds, which is 7 * 24 * 3600, is still used, and
// 604801 is not.
TEST_F(DomainBeanCacheTest, AnswerIsReadBackAsANewResponseBeanUntilSevenDaysHavePassed) {
  struct Case {
    const char* name;
    qint64 ageSeconds;
    bool used;
  };
  const QList<Case> cases = {
      {"just stored", 0, true},
      {"exactly seven days old", 604800, true},
      {"one second older", 604801, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedVirtualScheduler clock(kStoredAt);
    layer.writeNetRespondBeanWithRequestBeanClass(ListNetRequestBean::staticClassInfo(), kParams, kAnswer);
    // The answer was stored at the fixed time, and moving the clock afterwards is what gives it
    // its age.
    clock.setWallClock(kStoredAt.addSecs(c.ageSeconds));

    const auto topic = read();
    const DomainBeanCacheModel probe(key(), {}, {});
    if (c.used) {
      ASSERT_NE(topic, nullptr);
      EXPECT_EQ(topic->topicId(), "t-7");
      EXPECT_EQ(topic->name(), "澜星日常");
      EXPECT_NE(read(), topic) << "each read makes a new bean";
      EXPECT_NE(disk.query(probe), nullptr);
    } else {
      EXPECT_EQ(topic, nullptr);
      // The read above does the removing, so it has to come before these two queries.
      EXPECT_EQ(memory.query(probe), nullptr) << "an expired record leaves memory";
      EXPECT_EQ(disk.query(probe), nullptr) << "and the disk";
    }
  }
}

TEST_F(DomainBeanCacheTest, RecordOnDiskIsReadWhenMemoryHasNone) {
  ScopedVirtualScheduler clock(kStoredAt);
  layer.writeNetRespondBeanWithRequestBeanClass(ListNetRequestBean::staticClassInfo(), kParams, kAnswer);
  {
    RawDatabase file;
    EXPECT_EQ(file.column(QStringLiteral("SELECT LastDate FROM DomainBeanCache WHERE id = '%1'").arg(key()).toUtf8()),
              QStringList{QString::number(kStoredAt.toSecsSinceEpoch())});
  }

  // As after a restart: only the file knows the answer, here one an earlier run left.
  forget();
  // The planted row can be inserted only because forget() removed the earlier one, as the id is
  // the primary key. Its id t-9 differs from the t-7 written before, so the result proves that the
  // read came from the file.
  RawDatabase file;
  ASSERT_TRUE(file.exec(QStringLiteral("INSERT INTO DomainBeanCache VALUES ('%1', '{\"id\":\"t-9\"}', '%2')")
                            .arg(key())
                            .arg(kStoredAt.toSecsSinceEpoch() - 60)));
  const auto topic = read();
  ASSERT_NE(topic, nullptr);
  EXPECT_EQ(topic->topicId(), "t-9");
}

// The date is text from the file: any number must be told fresh or expired without overflowing.
TEST_F(DomainBeanCacheTest, StoredDateOfAnyNumberIsFreshOrExpired) {
  struct Case {
    QString lastDate;
    bool used;
  };
  // Subtracting the smallest 64-bit number from the current time would overflow, yet it has to
  // count as expired. The largest lies in the future and counts as fresh. Text that is no number
  // counts as expired.
  const QList<Case> cases = {
      {QString::number(kStoredAt.toSecsSinceEpoch() - 60), true},
      {"-9223372036854775808", false},
      {"9223372036854775807", true},
      {"not a date", false},
  };
  ScopedVirtualScheduler clock(kStoredAt);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lastDate.toStdString());
    // The record goes straight into memory, since the layer's own write would stamp it with the
    // current time.
    memory.update(std::make_shared<DomainBeanCacheModel>(key(), kAnswer, c.lastDate));
    EXPECT_EQ(read() != nullptr, c.used);
  }
}

TEST_F(DomainBeanCacheTest, AnswerThatIsNotAJsonObjectReadsAsNothing) {
  ScopedVirtualScheduler clock(kStoredAt);
  // The first two are valid JSON but not objects, the others don't parse at all. A bean can be
  // filled only from an object, so each of them must read as if nothing were cached.
  for (const QString answer : {"[1,2]", "\"text\"", "{broken", ""}) {
    SCOPED_TRACE(answer.toStdString());
    layer.writeNetRespondBeanWithRequestBeanClass(ListNetRequestBean::staticClassInfo(), kParams, answer);
    EXPECT_EQ(read(), nullptr);
  }
}

}  // namespace

/*
 * Runs SimpleAreaQueryTools against real SQLite files: none in place, a valid one, a damaged one,
 * and one still being opened. A test prepares the file at databasePath(), then openAndWait()
 * starts initialize() on the shared instance and waits for the queue's worker, after which the
 * queries can be checked. The fixture gives each test its own instance and removes the file
 * afterwards, so no test inherits an open database.
 */
#include "CoreLib/Utils/SimpleAreaQueryTools.h"

#include "Platform/Runtime/GlobalQueue.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

namespace {

// A file that cannot be opened reads as empty bytes, the same as an empty file.
QByteArray readAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// ASSERT macros return from the function they stand in, so this has to be void, and a failure ends
// the helper but not the calling test.
void writeFile(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(bytes);
}

// A database of our own at the app's path, so a test can tell it from the shipped one.
void writeOneRowDatabase(const QString& path) {
  // sqlite3_open would open a file left in place, and "create table area" would then fail on a
  // table that exists.
  QFile::remove(path);
  QDir().mkpath(QFileInfo(path).absolutePath());
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
  // ParentId 100000 makes the row one that provinces() returns, and the NULL MergerName feeds the
  // check of how a NULL text reads.
  ASSERT_EQ(sqlite3_exec(db,
                         "create table area (ID integer primary key, ParentId integer, Name text, Pinyin text,"
                         " ShortName text, MergerName text, lng text, Lat text);"
                         "insert into area values (7, 100000, 'Test', 'test', 'T', NULL, '1.5', '2.5');",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  // Closing releases the file before the tools under test open it by themselves.
  sqlite3_close(db);
}

void openAndWait() {
  SimpleAreaQueryTools::sharedInstance().initialize();
  GlobalQueue::waitForIdle();
}

QStringList names(const QList<std::shared_ptr<Area>>& areas) {
  QStringList out;
  for (const auto& area : areas) out << area->name();
  return out;
}

// Each test starts as a process that never opened the database: with an instance of its own, which
// goes (once its worker is done) with the database file the test left.
class SimpleAreaQueryToolsTest : public ::testing::Test {
 protected:
  // The wait comes first: a worker still copying or opening could otherwise use the file during
  // its removal, or put it back afterwards.
  void TearDown() override {
    GlobalQueue::waitForIdle();
    QFile::remove(SimpleAreaQueryTools::databasePath());
  }

  // As a member it is destroyed after TearDown, so the instance is still there while the worker
  // finishes.
  ScopedFreshSingleton<SimpleAreaQueryTools> fresh;
};

TEST_F(SimpleAreaQueryToolsTest, AnswersNothingBeforeTheDatabaseIsOpen) {
  auto& tools = SimpleAreaQueryTools::sharedInstance();
  EXPECT_FALSE(tools.isInitSuccessed());
  EXPECT_TRUE(tools.provinces().isEmpty());
  EXPECT_EQ(tools.queryAreaByID(110000), nullptr);
}

TEST_F(SimpleAreaQueryToolsTest, CopiesTheShippedDatabaseWhenMissingAndOpensIt) {
  const QString path = SimpleAreaQueryTools::databasePath();
  QFile::remove(path);
  openAndWait();
  auto& tools = SimpleAreaQueryTools::sharedInstance();
  ASSERT_TRUE(tools.isInitSuccessed());
  // Compares the copy byte for byte with the database in the Qt resources.
  EXPECT_EQ(readAll(path), readAll(":/area.sqlite"));

  const auto provinces = tools.provinces();
  ASSERT_EQ(provinces.size(), 34);
  for (const auto& province : provinces) EXPECT_EQ(province->parentId(), 100000) << province->name().toStdString();
  EXPECT_TRUE(names(provinces).contains("广东省"));
  EXPECT_TRUE(names(provinces).contains("澳门特别行政区"));
}

TEST_F(SimpleAreaQueryToolsTest, QueriesByParentAndById) {
  QFile::remove(SimpleAreaQueryTools::databasePath());
  openAndWait();
  auto& tools = SimpleAreaQueryTools::sharedInstance();

  // QStringList equality includes the order, so this pins the order of the rows as well as their
  // names.
  EXPECT_EQ(names(tools.queryByParentId(440000)), (QStringList{"广州市", "深圳市", "珠海市", "佛山市", "东莞市"}));
  EXPECT_TRUE(tools.queryByParentId(999999).isEmpty());

  const auto shenzhen = tools.queryAreaByID(440300);
  ASSERT_NE(shenzhen, nullptr);
  const Area expected(440300, 440000, "深圳市", "Shenzhen", "深圳", "中国,广东省,深圳市", "114.085947", "22.547");
  EXPECT_EQ(*shenzhen, expected);
  // The fields are compared one by one too, so the result does not rest on which of them Area's ==
  // looks at.
  EXPECT_EQ(std::tuple(shenzhen->parentId(), shenzhen->name(), shenzhen->pinyin(), shenzhen->shortName(),
                       shenzhen->mergerName(), shenzhen->lng(), shenzhen->lat()),
            std::tuple(expected.parentId(), expected.name(), expected.pinyin(), expected.shortName(),
                       expected.mergerName(), expected.lng(), expected.lat()));
  EXPECT_EQ(tools.queryAreaByID(999999), nullptr);
}

TEST_F(SimpleAreaQueryToolsTest, OpensAFileAlreadyInPlaceWithoutCopying) {
  // The row "Test" tells the files apart: a copy of the shipped database would give 34 provinces
  // instead of this one.
  writeOneRowDatabase(SimpleAreaQueryTools::databasePath());
  openAndWait();
  auto& tools = SimpleAreaQueryTools::sharedInstance();
  ASSERT_TRUE(tools.isInitSuccessed());
  const auto only = tools.provinces();
  ASSERT_EQ(names(only), QStringList{"Test"});
  EXPECT_EQ(only.first()->mergerName(), QString()) << "a NULL text reads as empty";
}

TEST_F(SimpleAreaQueryToolsTest, ReplacesADamagedCopyWithTheShippedOne) {
  // SQLite reads the header lazily, so opening 4096 bytes of 'x' may succeed and the damage show
  // up with the first statement.
  writeFile(SimpleAreaQueryTools::databasePath(), QByteArray(4096, 'x'));
  openAndWait();
  auto& tools = SimpleAreaQueryTools::sharedInstance();
  EXPECT_TRUE(tools.isInitSuccessed());
  EXPECT_EQ(tools.provinces().size(), 34);
}

TEST_F(SimpleAreaQueryToolsTest, QueriesWhileAnotherThreadOpensSeeNothingOrEverything) {
  QFile::remove(SimpleAreaQueryTools::databasePath());
  auto& tools = SimpleAreaQueryTools::sharedInstance();
  // There is no wait here, so the 200 queries below race with the opening. A count from 1 to 33
  // would mean that a query saw a half-ready database.
  tools.initialize();
  for (int i = 0; i < 200; ++i) {
    const qsizetype count = tools.provinces().size();
    ASSERT_TRUE(count == 0 || count == 34) << count;
  }
  GlobalQueue::waitForIdle();
  // The loop would also pass with zeros throughout; this check makes sure the opening did succeed.
  EXPECT_EQ(tools.provinces().size(), 34);
}

}  // namespace

/*
 * Checks an encrypted key-value store from two sides: through its own methods, and by decrypting
 * its file with the openssl tool, so that an error made alike in writing and reading still shows.
 * The tests share one store object and one file path. The fixture removes the file before each
 * test but leaves the content in memory, so every test first opens a session or sets the content
 * itself. A rule that returns throughout is that an empty store is written as a lone placeholder
 * entry, which goes once a real entry exists.
 */
#include "CoreLib/Services/Storage/ApolloDB.h"

#include "CoreLib/Utils/AES256.h"
#include "support/OpenSslCli/OpenSslCli.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

#include <functional>

namespace {

const QString kPasscode = QString::fromLatin1(ApolloDB::kStorePasscode);

// A file that is missing or cannot be opened gives empty bytes, the same as an empty file.
QByteArray fileBytes() {
  QFile file(ApolloDB::filePath());
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The folder is made first, since a test may write before the store has created it. The assertion
// ends only this helper, so after a failed open the calling test carries on.
void writeFile(const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(ApolloDB::filePath()).absolutePath());
  QFile file(ApolloDB::filePath());
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

// The file as the openssl tool reads it with the app's passcode.
QByteArray decryptedFile() { return OpenSslCli::decrypt(fileBytes(), kPasscode).value_or("<not decryptable>"); }

class ApolloDBTest : public testing::Test {
 protected:
  void SetUp() override { QFile::remove(ApolloDB::filePath()); }
  ApolloDB& store = ApolloDB::sharedManager();
};

TEST_F(ApolloDBTest, FirstOpenCreatesAFileHoldingOnlyThePlaceholder) {
  ASSERT_TRUE(store.startSessionWithPasscode(kPasscode));
  const QByteArray cipher = fileBytes();
  EXPECT_EQ(cipher.size() % 16, 0);
  EXPECT_EQ(decryptedFile(), R"({"apdbStatus":"blank"})");
  // The placeholder is in memory too, not just in the file, so it can be read like any other
  // entry.
  EXPECT_EQ(store.objectForKey("apdbStatus").toString(), "blank");
}

TEST_F(ApolloDBTest, EveryChangeRewritesTheFileWithThePlaceholderRule) {
  using Change = std::function<void(ApolloDB&)>;
  struct Case {
    const char* name;
    QJsonObject before;  // the content in memory before the change, set without writing
    Change change;
    QByteArray file;  // what the file then decrypts to
  };
  const QJsonObject placeholder{{"apdbStatus", "blank"}};
  // setObjects pairs objects and keys by position. Three objects with four keys leave the last key
  // unused, but two objects with one key are refused as a whole, so the file still holds the stale
  // content. The rows with apdbStatus show that it stays only when nothing stands beside it.
  const QList<Case> cases = {
      {"first entry replaces the placeholder", placeholder, [](ApolloDB& s) { s.setObject("v", "k"); },
       R"({"k":"v"})"},
      {"removing the last entry brings it back", {{"k", "v"}}, [](ApolloDB& s) { s.removeObjectForKey("k"); },
       R"({"apdbStatus":"blank"})"},
      {"one user entry is kept as it is", {{"k", "v"}}, [](ApolloDB& s) { s.saveData(); }, R"({"k":"v"})"},
      {"placeholder beside an entry goes", {{"apdbStatus", "blank"}, {"n", 1}}, [](ApolloDB& s) { s.saveData(); },
       R"({"n":1})"},
      {"placeholder alone stays", placeholder, [](ApolloDB& s) { s.saveData(); }, R"({"apdbStatus":"blank"})"},
      {"several at once, in order", {},
       [](ApolloDB& s) { s.setObjects({"x", 2, QJsonArray{true, QJsonValue()}}, {"a", "b", "c", "unused"}); },
       R"({"a":"x","b":2,"c":[true,null]})"},
      {"no objects only saves", {}, [](ApolloDB& s) { s.setObjects({}, {}); }, R"({"apdbStatus":"blank"})"},
      {"fewer keys than objects sets and writes nothing", {{"k", "v"}},
       [](ApolloDB& s) { s.setObjects({1, 2}, {"a"}); }, R"({"stale":true})"},
      {"removing several", {{"a", 1}, {"b", 2}, {"c", 3}}, [](ApolloDB& s) { s.removeObjectsForKeys({"a", "c"}); },
       R"({"b":2})"},
      {"text stays UTF-8", {}, [](ApolloDB& s) { s.setObject("澜星", "名字"); }, R"({"名字":"澜星"})"},
  };
  ASSERT_TRUE(store.startSessionWithPasscode(kPasscode));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A file that no case writes, so a change that forgets to save shows.
    writeFile(*AES256::AES256EncryptWithKey(R"({"stale":true})", kPasscode));
    store.setDbData(c.before);
    c.change(store);
    EXPECT_EQ(decryptedFile().toStdString(), c.file.toStdString());
  }
}

TEST_F(ApolloDBTest, ReopeningReadsBackWhatWasStored) {
  ASSERT_TRUE(store.startSessionWithPasscode(kPasscode));
  const QJsonObject nested{{"list", QJsonArray{1, "two", 3.5}}, {"flag", false}};
  store.setObject(nested, "nested");
  store.setObject("text", "plain");
  store.setDbData({});  // forget the memory copy; only the file remains

  ASSERT_TRUE(store.startSessionWithPasscode(kPasscode));
  EXPECT_EQ(store.objectForKey("nested").toObject(), nested);
  // A key without an entry gives Undefined in its own place, so the results still line up with the
  // keys asked for.
  EXPECT_EQ(store.objectsForKeys({"plain", "absent"}), (QList<QJsonValue>{"text", QJsonValue::Undefined}));
  // Exactly the two stored entries: the placeholder from the first open is gone.
  EXPECT_EQ(store.allData().size(), 2);
  store.allData().insert("direct", 1);  // allData is the store's own dictionary
  EXPECT_EQ(store.objectForKey("direct").toInt(), 1);
}

TEST_F(ApolloDBTest, AFileThatCannotBeOpenedLeavesTheStoreEmpty) {
  const auto encrypted = [](const QByteArray& plain) { return *AES256::AES256EncryptWithKey(plain, kPasscode); };
  // Same length, last block changed: only the padding check can tell.
  const auto lastBlockDamaged = [](QByteArray cipher) { return cipher.replace(cipher.size() - 4, 4, "XXXX"); };
  struct Case {
    const char* name;
    QByteArray file;
    QString passcode;
  };
  // The rows fail at different steps. 15 bytes are less than one AES block of 16. The longer JSON
  // text has 24 bytes and so fills two blocks, of which only the second is damaged. The last two
  // rows decrypt well but do not hold a JSON object.
  const QList<Case> cases = {
      {"another passcode", encrypted(R"({"k":"v"})"), "11111111111"},
      {"cut short", encrypted(R"({"k":"v"})").left(15), kPasscode},
      {"damaged last block", lastBlockDamaged(encrypted(R"({"key":"a longer value"})")), kPasscode},
      {"empty file", QByteArray(), kPasscode},
      {"not JSON", encrypted("hello"), kPasscode},
      {"JSON but no object", encrypted("[1,2]"), kPasscode},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeFile(c.file);
    // Old content in memory shows that a failed open also clears it, so entries of an earlier
    // session cannot pass for those of this file.
    store.setDbData({{"left", "over"}});
    EXPECT_FALSE(store.startSessionWithPasscode(c.passcode));
    EXPECT_TRUE(store.allData().isEmpty());
    EXPECT_EQ(fileBytes(), c.file) << "opening alone never rewrites an existing file";
  }
}

TEST_F(ApolloDBTest, RefusesAPasscodeLongerThan32Bytes) {
  ASSERT_TRUE(store.startSessionWithPasscode(kPasscode));
  store.setObject("v", "k");
  const QByteArray before = fileBytes();

  // Ten characters of three UTF-8 bytes each make 30, and "ab" brings it to 32. The limit counts
  // bytes, as the text has only 12 characters.
  const QString longest = QString(10, QChar(0x5BC6)) + "ab";  // 32 bytes in UTF-8
  // With 33 bytes the passcode is refused before anything changes: the earlier passcode and the
  // file both stay.
  EXPECT_FALSE(store.startSessionWithPasscode(longest + "c"));
  EXPECT_EQ(store.passcode(), kPasscode);
  EXPECT_EQ(fileBytes(), before);

  // The existing file was encrypted with the other passcode and would not open with this one, so
  // the store has to start a new file.
  QFile::remove(ApolloDB::filePath());
  EXPECT_TRUE(store.startSessionWithPasscode(longest));
  EXPECT_EQ(OpenSslCli::decrypt(fileBytes(), longest), R"({"apdbStatus":"blank"})");
}

}  // namespace

namespace {

// The store read from bytes, as the fuzz target reads it: the same content as from the file, and no
// file written or changed on the way.
TEST_F(ApolloDBTest, FileBytesReadAndWriteWithoutTouchingTheFile) {
  ASSERT_TRUE(store.startSessionWithPasscode(kPasscode));
  store.setObject(QJsonArray{1, "两"}, "list");
  store.setObject("text", "plain");
  const QByteArray onDisk = fileBytes();
  QFile::remove(ApolloDB::filePath());

  // With the file removed and the memory emptied, the content read next can only come from the
  // bytes passed in.
  store.setDbData({});
  ASSERT_TRUE(store.startSessionWithFileBytes(onDisk, kPasscode));
  EXPECT_EQ(QJsonDocument(store.allData()).toJson(QJsonDocument::Compact).toStdString(), R"({"list":[1,"两"],"plain":"text"})");
  const std::optional<QByteArray> again = store.fileBytes();
  ASSERT_TRUE(again);
  EXPECT_EQ(OpenSslCli::decrypt(*again, kPasscode), OpenSslCli::decrypt(onDisk, kPasscode)) << "what a save would write";

  // Bytes that cannot be decrypted empty the store, just as a damaged file does.
  EXPECT_FALSE(store.startSessionWithFileBytes(onDisk.left(15), kPasscode));
  EXPECT_TRUE(store.allData().isEmpty());
  EXPECT_FALSE(QFile::exists(ApolloDB::filePath())) << "reading bytes never writes the file";
}

}  // namespace

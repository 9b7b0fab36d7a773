// The sample data the catalogue's operations answer from hangs together: every picture and voice
// clip it names is a file the server serves, and every record it points at exists.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QSet>

#include "SampleServer/SampleData.h"

namespace {

class SampleCatalogueData : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running, so no test judges data that did not
  // load.
  void SetUp() override {
    QString error;
    ASSERT_TRUE(data.loadFolder(SampleData::defaultFolder(), &error)) << error.toStdString();
  }

  // Gathers the ids of one data set for membership checks. A record without an id adds an empty
  // string, and a value that is no array gives an empty set.
  QSet<QString> idsOf(const char* file) const {
    QSet<QString> ids;
    for (const QJsonValue& v : data.value(file).toArray()) ids.insert(v.toObject().value("id").toString());
    return ids;
  }

  SampleData data;
};

// Walks arrays and objects to any depth and appends the strings that contain "/files/". Object
// keys are not looked at, and repeated addresses stay in the list.
void collectFileAddresses(const QJsonValue& value, QStringList& out) {
  if (value.isString() && value.toString().contains("/files/")) out << value.toString();
  if (value.isArray())
    for (const QJsonValue& v : value.toArray()) collectFileAddresses(v, out);
  if (value.isObject())
    for (const QJsonValue& v : value.toObject()) collectFileAddresses(v, out);
}

TEST_F(SampleCatalogueData, EveryPictureAndVoiceClipItNamesIsServed) {
  QStringList addresses;
  for (const char* file : {"users", "posts", "topics", "notices", "banners", "travel", "props", "welfare"})
    collectFileAddresses(data.value(file), addresses);
  // Without a lower bound the loop below would pass on an empty list, for instance if the data
  // sets were renamed.
  ASSERT_GT(addresses.size(), 100);
  const QDir folder(SampleData::defaultFolder());
  for (const QString& address : addresses) {
    // The + 1 drops the slash before "files", so "{site}/files/pictures/p1.jpg" becomes
    // "files/pictures/p1.jpg". With the slash kept, QDir would take the path as absolute and not
    // look in the sample folder.
    const QString path = address.mid(address.indexOf("/files/") + 1);
    EXPECT_TRUE(QFileInfo(folder.filePath(path)).isFile()) << address.toStdString();
  }
}

// A user of level 2 or more owns the fan nameplate: a number of nine characters, its issue date and
// the link shared with it. Below level 2 there is none yet.
TEST_F(SampleCatalogueData, EveryUserOfLevelTwoOrMoreHasANameplate) {
  int owners = 0;
  for (const QJsonValue& v : data.value("users").toArray()) {
    const QJsonObject user = v.toObject();
    SCOPED_TRACE(user.value("nickname").toString().toStdString());
    // A user whose userType is 1 counts as a non-owner at any level, and must then have an empty
    // codeNumber like those below level 2.
    const bool owns = user.value("level").toInt() >= 2 && user.value("userType").toInt() != 1;
    owners += owns;
    const QString code = user.value("codeNumber").toString();
    if (owns) {
      EXPECT_EQ(code.size(), 9) << code.toStdString();
      // Read as a double because toInt gives 0 for a number outside the range of int.
      EXPECT_GT(user.value("codeNumberIssueDate").toDouble(), 0);
      EXPECT_TRUE(user.value("nameplateShareUrl").toString().endsWith("nameplate?id=" + user.value("id").toString()));
    } else {
      EXPECT_TRUE(code.isEmpty()) << code.toStdString();
    }
  }
  // Keeps the test from passing on data in which nobody owns a nameplate.
  EXPECT_GE(owners, 2) << "the star and a fan";
}

TEST_F(SampleCatalogueData, EveryRecordItPointsAtExists) {
  const QSet<QString> users = idsOf("users"), posts = idsOf("posts"), topics = idsOf("topics");
  for (const QJsonValue& v : data.value("posts").toArray()) {
    const QJsonObject p = v.toObject();
    // A post may lack a publisher or a topic, so each is checked only when present. The comments
    // and topics below get no such allowance: a missing reference reads as an empty string, which
    // has to be a known id too.
    if (p.contains("publisher")) { EXPECT_TRUE(users.contains(p.value("publisher").toString())) << p.value("id").toString().toStdString(); }
    if (p.contains("topicId")) { EXPECT_TRUE(topics.contains(p.value("topicId").toString())) << p.value("id").toString().toStdString(); }
  }
  for (const QJsonValue& v : data.value("comments").toArray()) {
    EXPECT_TRUE(posts.contains(v.toObject().value("postId").toString()));
    EXPECT_TRUE(users.contains(v.toObject().value("publisher").toString()));
  }
  for (const QJsonValue& v : data.value("topics").toArray()) EXPECT_TRUE(users.contains(v.toObject().value("creator").toString()));
  for (const QJsonValue& v : data.value("users").toArray())
    for (const QJsonValue& t : v.toObject().value("topicList").toArray()) EXPECT_TRUE(topics.contains(t.toString()));
  for (const QJsonValue& v : data.value("welfare").toArray()) {
    for (const QJsonValue& p : v.toObject().value("postsIds").toArray()) EXPECT_TRUE(posts.contains(p.toString()));
    EXPECT_TRUE(topics.contains(v.toObject().value("topicId").toString()));
  }
  // Unlike the other sets read here, "flowers" is an object, with its records in the "givers"
  // array.
  for (const QJsonValue& g : data.value("flowers").toObject().value("givers").toArray())
    EXPECT_TRUE(users.contains(g.toObject().value("giverId").toString()));
}

}  // namespace

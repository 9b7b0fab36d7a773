// Every server-filled model, one JSON field at a time, given each kind of value a misbehaving
// server could send: the model must come out usable (copied, archived and read back, dumped).

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>

#include "CoreLib/Models/Base/ModelArchive.h"
#include "CoreLib/Models/Posts.h"
#include "CoreLib/Models/Topic.h"

namespace {

// These names are looked up in the class registry at run time, so each must match a registered
// class exactly. A new server-filled model is covered only once its name is added here.
const char* const kServerModels[] = {
    "LoginNetRespondBean", "Prop",     "Posts",        "Album",          "TipInfo",
    "Topic",               "Comment",  "GuestBook",    "Message",        "Notice",
    "Banner",              "Travel",   "WelfareActivity", "GiveFlower", "FlowerListThisWeek",
    "FlowerGiverInfoThisWeek", "Question", "QuestionOption", "IntegralDetail",
};

// Besides null, texts and a negative number, 1e300 is far beyond any 64-bit integer, and the two
// arrays mix usable elements with ones of the wrong kind, for fields that hold lists.
QList<QJsonValue> hostileValues() {
  return {QJsonValue(QJsonValue::Null), QJsonValue(QStringLiteral("abc")), QJsonValue(QStringLiteral("")),
          QJsonValue(-1), QJsonValue(1e300), QJsonValue(true), QJsonArray{1, QJsonValue(QJsonValue::Null), "x"},
          QJsonObject{{"id", QJsonArray{}}}, QJsonArray{QJsonObject{{"id", 5}}, QJsonArray{}}};
}

TEST(HostileFillTest, EveryFieldOfEveryModelSurvivesAnyKindOfValue) {
  for (const char* name : kServerModels) {
    const ClassInfo* info = ClassInfo::classNamed(QString::fromUtf8(name));
    ASSERT_NE(info, nullptr) << name << " is not registered";
    for (const FieldInfo* field : info->jsonFields()) {
      for (const QJsonValue& value : hostileValues()) {
        // QJsonDocument takes only an array or object at the top, so the value is wrapped in an
        // array to be printed.
        SCOPED_TRACE(testing::Message() << name << "." << field->jsonKey().toStdString() << " = "
                                        << QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact).toStdString());
        // The dictionary holds a single member, so a failure points to one field and one value.
        const auto model = std::dynamic_pointer_cast<BaseModel>(info->createWithDictionary(QJsonObject{{field->jsonKey(), value}}));
        ASSERT_NE(model, nullptr);
        EXPECT_FALSE(model->description().isEmpty());
        ASSERT_NE(model->copy(), nullptr);
        const auto restored = ModelArchive::unarchiveObject<BaseModel>(ModelArchive::archivedData(model));
        ASSERT_NE(restored, nullptr);
        // The archive is read back as plain BaseModel, which would accept any model; this check
        // makes sure the original class was restored.
        EXPECT_TRUE(restored->isMemberOfClass(*info));
        EXPECT_EQ(restored->description(), model->description());
      }
    }
  }
}

// The derived readings keep working on whatever was stored.
TEST(HostileFillTest, DerivedValuesOfHostileFieldsStayUsable) {
  for (const QJsonValue& value : hostileValues()) {
    const auto post = makeModel<Posts>(QJsonObject{{"audioSpectrum", value}, {"commentNum", value}, {"id", value}});
    // The value -1 is among those sent, so a negative comment count must not be kept as it is.
    EXPECT_GE(post->commentNum(), 0);
    EXPECT_TRUE(post->isEqual(post.get()));
    const QList<float> levels = post->audioSpectrumList();
    // No hostile value, not even the three-element array, may yield more than one level.
    EXPECT_LE(levels.size(), 1);

    const auto topic = makeModel<Topic>(QJsonObject{{"isFollowed", value}, {"topicFollowStateEnum", value}});
    const TopicFollowStateEnum state = topic->topicFollowStateEnum();
    // The same value is sent under both keys, yet the state has to agree with isFollowed alone.
    EXPECT_EQ(state, topic->isFollowed() ? TopicFollowStateEnumFollowed : TopicFollowStateEnumNotFollowed);
  }
}

}  // namespace

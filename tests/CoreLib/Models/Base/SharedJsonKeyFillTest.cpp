// Filling stops looking keys up once every member of the object has gone to a field; fields that
// share a key, and fields declared after the last member found, must still be filled.
#include <gtest/gtest.h>

#include <QJsonDocument>

#include "CoreLib/Models/Base/BaseModel.h"
#include "CoreLib/Models/Base/FieldDeclaration.h"

namespace {

class TwoReadersOfOneKey : public BaseModel {
  DECLARED_CLASS(TwoReadersOfOneKey)
 public:
  QString idText_;
  QString title_;
  qint64 idNumber_ = -1;
  QString name_;
};

}  // namespace

DEFINE_DECLARED_CLASS(TwoReadersOfOneKey, BaseModel,
    field("idText", &TwoReadersOfOneKey::idText_).jsonKey("id"),
    field("title", &TwoReadersOfOneKey::title_),
    field("idNumber", &TwoReadersOfOneKey::idNumber_).jsonKey("id"),
    field("name", &TwoReadersOfOneKey::name_))

namespace {

std::shared_ptr<TwoReadersOfOneKey> filled(const char* text) {
  return makeModel<TwoReadersOfOneKey>(QJsonDocument::fromJson(text).object());
}

TEST(SharedJsonKeyFillTest, EveryFieldOfAKeyIsFilledEvenAfterAllMembersAreClaimed) {
  const struct {
    const char* json;
    QString idText;
    QString title;
    qint64 idNumber;
    QString name;
  } cases[] = {
      {R"({"id": "42"})", "42", "", 42, ""},
      {R"({"title": "t", "id": 7})", "7", "t", 7, ""},
      {R"({"name": "last"})", "", "", -1, "last"},
      {R"({"unknown": 1, "name": "n"})", "", "", -1, "n"},
      {R"({"id": "9", "title": "t", "name": "n", "extra": true})", "9", "t", 9, "n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    const auto model = filled(c.json);
    EXPECT_EQ(model->idText_, c.idText);
    EXPECT_EQ(model->title_, c.title);
    EXPECT_EQ(model->idNumber_, c.idNumber);
    EXPECT_EQ(model->name_, c.name);
  }
}

}  // namespace

/*
 * Pins down when two models count as equal. Models known by id are equal when both their exact
 * class and their id match, and their hash is built from the id; the remaining models are equal
 * only to themselves. The first group runs through a table of factories, so the same checks apply
 * to each class and each class is also compared with the others.
 */
#include <gtest/gtest.h>

#include <functional>

#include "CoreLib/Models/Comment.h"
#include "CoreLib/Models/GuestBook.h"
#include "CoreLib/Models/Message.h"
#include "CoreLib/Models/Notice.h"
#include "CoreLib/Models/Posts.h"
#include "CoreLib/Models/Topic.h"
#include "CoreLib/Models/Travel.h"
#include "CoreLib/Models/WelfareActivity.h"
#include "JsonText.h"

namespace {

// A kind of post the app might add later: same id, but not the same class.
class PinnedPosts : public Posts {};

// The factory returns the base type, so one loop can build and compare models of different
// classes.
struct IdentifiedClass {
  const char* name;
  std::function<std::shared_ptr<BaseModel>(const QJsonObject&)> make;
};

// A class listed here is checked against every other one in the table, so adding an entry extends
// both kinds of check.
const IdentifiedClass kIdentifiedClasses[] = {
    {"Posts", [](const QJsonObject& json) { return makeModel<Posts>(json); }},
    {"Topic", [](const QJsonObject& json) { return makeModel<Topic>(json); }},
    {"Message", [](const QJsonObject& json) { return makeModel<Message>(json); }},
    {"Notice", [](const QJsonObject& json) { return makeModel<Notice>(json); }},
    {"Travel", [](const QJsonObject& json) { return makeModel<Travel>(json); }},
};

TEST(ModelEqualityTest, ModelsKnownByIdAreEqualByExactClassAndId) {
  const QJsonObject idA = jsonObject(R"({"id": "42", "title": "one"})");
  // The numeric 42 fills the id as the text "42", so it must match the first model although the
  // titles differ.
  const QJsonObject idAAgain = jsonObject(R"({"id": 42, "title": "another"})");
  const QJsonObject idB = jsonObject(R"({"id": "43"})");
  const QJsonObject noId = jsonObject(R"({"title": "no id"})");
  for (const auto& kind : kIdentifiedClasses) {
    SCOPED_TRACE(kind.name);
    const auto a = kind.make(idA);
    const auto sameId = kind.make(idAAgain);
    EXPECT_TRUE(a->isEqual(sameId.get()));
    EXPECT_TRUE(sameId->isEqual(a.get()));
    EXPECT_EQ(a->hash(), sameId->hash());
    // The hash is 31 plus the hash of the id text, whichever JSON kind the id came in.
    EXPECT_EQ(a->hash(), qHash(QStringLiteral("42")) + 31);
    EXPECT_FALSE(a->isEqual(kind.make(idB).get()));
    EXPECT_FALSE(a->isEqual(nullptr));

    const auto withoutId = kind.make(noId);
    EXPECT_TRUE(withoutId->isEqual(withoutId.get()));
    // Two models without an id are not equal, though each equals itself. Both still hash to 31,
    // which is allowed: equal hashes do not imply equality.
    EXPECT_FALSE(withoutId->isEqual(kind.make(noId).get()));
    EXPECT_EQ(withoutId->hash(), 31u);
    const auto emptyId = kind.make(jsonObject(R"({"id": ""})"));
    EXPECT_FALSE(emptyId->isEqual(withoutId.get())) << "an empty id is not a missing one, either way";
    EXPECT_FALSE(withoutId->isEqual(emptyId.get()));

    for (const auto& other : kIdentifiedClasses) {
      // Entries are compared by address to skip the class itself; every other class with the same
      // id must be unequal.
      if (&other == &kind) continue;
      EXPECT_FALSE(a->isEqual(other.make(idA).get())) << "against " << other.name;
    }
  }
}

// Both directions are checked because a test that accepted subclasses would make equality
// one-sided. Two objects of the subclass with the same id are still equal.
TEST(ModelEqualityTest, ASubclassWithTheSameIdIsNotEqual) {
  Posts post;
  post.setPostsId("p1");
  PinnedPosts pinned;
  pinned.setPostsId("p1");
  EXPECT_FALSE(post.isEqual(&pinned));
  EXPECT_FALSE(pinned.isEqual(&post));
  PinnedPosts pinnedAgain;
  pinnedAgain.setPostsId("p1");
  EXPECT_TRUE(pinned.isEqual(&pinnedAgain));
}

// Each pair is built from the same JSON, id included, so only object identity can tell the two
// apart.
TEST(ModelEqualityTest, OtherModelsAreEqualOnlyToThemselves) {
  const QJsonObject json = jsonObject(R"({"id": "7", "content": "same"})");
  const std::shared_ptr<BaseModel> pairs[][2] = {
      {makeModel<Comment>(json), makeModel<Comment>(json)},
      {makeModel<GuestBook>(json), makeModel<GuestBook>(json)},
      {makeModel<WelfareActivity>(json), makeModel<WelfareActivity>(json)},
      {makeModel<LoginNetRespondBean>(json), makeModel<LoginNetRespondBean>(json)},
  };
  for (const auto& pair : pairs) {
    SCOPED_TRACE(pair[0]->className().toStdString());
    EXPECT_TRUE(pair[0]->isEqual(pair[0].get()));
    EXPECT_FALSE(pair[0]->isEqual(pair[1].get()));
  }
}

}  // namespace

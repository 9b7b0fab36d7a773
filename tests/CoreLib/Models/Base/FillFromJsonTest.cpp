/*
 * Checks how models are filled from JSON through their declared fields, and how classes are found
 * by name. The tests parse a literal, build a model from it and look at single fields, mostly with
 * input of the wrong type or shape. Such input is converted where a number or text can be read
 * from it, and otherwise leaves the field at its initial value or drops the list element. The last
 * tests turn to the registry, which holds one class description for a name.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>

#include "SampleModels.h"

namespace {

// Text that does not parse gives an empty object and no error, so a slip in a test's JSON shows up
// as fields left at their initial values.
QJsonObject json(const char* text) { return QJsonDocument::fromJson(text).object(); }

TEST(FillFromJsonTest, KnownKeysSetExtraKeysIgnoredMissingKeepInitialValues) {
  const auto post = makeModel<SamplePost>(json(R"({"id": "p1", "title": "hello", "unknown": 5, "createTime": 1500})"));
  EXPECT_EQ(post->postId_, "p1");
  EXPECT_EQ(post->title_, "hello");
  EXPECT_EQ(post->createTime(), 1500);  // inherited field
  // This field starts at -1, which tells a field left alone from one filled with 0.
  EXPECT_EQ(post->rank_, -1);
  EXPECT_FALSE(post->isTop_);
  EXPECT_EQ(post->author_, nullptr);
}

TEST(FillFromJsonTest, IdComesOnlyFromItsJsonKey) {
  const auto post = makeModel<SamplePost>(json(R"({"postId": "wrong", "id": 42})"));
  EXPECT_EQ(post->postId_, "42");  // a numeric id still becomes its text
}

TEST(FillFromJsonTest, ScalarsTakeNumbersAndNumericTexts) {
  // One value goes into an integer, a boolean and a real field at once. A text is read as a number
  // from its start, past spaces, up to the first character that does not fit: "  -12abc" gives
  // -12. Words such as "Yes" are true as a boolean but 0 as a number, and a text too large for 64
  // bits stops at the largest qint64.
  const struct {
    const char* value;
    qint64 integer;
    bool boolean;
    double real;
  } cases[] = {
      {"7", 7, true, 7},
      {"\"7\"", 7, true, 7},
      {"\"  -12abc\"", -12, true, -12},
      {"\"abc\"", 0, false, 0},
      {"3.9", 3, true, 3.9},
      {"\"0\"", 0, false, 0},
      {"\"007\"", 7, true, 7},
      {"\"Yes\"", 0, true, 0},
      {"\"true\"", 0, true, 0},
      {"\"no\"", 0, false, 0},
      {"true", 1, true, 1},
      {"false", 0, false, 0},
      {"\"99999999999999999999\"", std::numeric_limits<qint64>::max(), true, 1e20},
  };
  for (const auto& c : cases) {
    const QByteArray text = QByteArray(R"({"commentNum": )") + c.value + R"(, "isTop": )" + c.value +
                            R"(, "score": )" + c.value + "}";
    const auto post = makeModel<SamplePost>(json(text.constData()));
    // The field's setter raises negative numbers to 0, so the -12 of the table is seen here as 0.
    EXPECT_EQ(post->commentNum_, std::max<qint64>(c.integer, 0)) << c.value;
    EXPECT_EQ(post->isTop_, c.boolean) << c.value;
    EXPECT_DOUBLE_EQ(post->score_, c.real) << c.value;
  }
}

TEST(FillFromJsonTest, ValuesOfTheWrongKindAreTakenAsAbsent) {
  for (const char* hostile : {"null", "[1, 2]", R"({"a": 1})"}) {
    // An array is the right kind for tags, so that field gets 7 in the array's round. In the other
    // rounds it gets the same value as the rest.
    const QByteArray text = QByteArray(R"({"rank": )") + hostile + R"(, "isTop": )" + hostile + R"(, "title": )" +
                            hostile + R"(, "kind": )" + hostile + R"(, "tags": )" + (hostile[0] == '[' ? "7" : hostile) + "}";
    const auto post = makeModel<SamplePost>(json(text.constData()));
    EXPECT_EQ(post->rank_, -1) << hostile;
    EXPECT_FALSE(post->isTop_) << hostile;
    EXPECT_TRUE(post->title_.isNull()) << hostile;
    EXPECT_EQ(post->kind_, SampleKindEnumPlain) << hostile;
    EXPECT_TRUE(post->tags_.isEmpty()) << hostile;
  }
  // A text where a nested model or a list of models belongs.
  const auto post = makeModel<SamplePost>(json(R"({"author": "me", "tippers": {"id": "x"}})"));
  EXPECT_EQ(post->author_, nullptr);
  EXPECT_TRUE(post->tippers_.isEmpty());
}

TEST(FillFromJsonTest, NestedObjectsAndArraysBecomeModels) {
  const auto post = makeModel<SamplePost>(json(R"({
      "author": {"id": "u1", "nickname": "Ann", "level": "3"},
      "tippers": [{"id": "u2"}, 5, null, {"id": "u3"}],
      "tags": ["a", 2, null, "b"],
      "likerIds": [1, "2", "x", {"no": 1}],
      "kind": 3,
      "extra": {"any": [1, "two"]},
      "anything": [1, {"a": "b"}],
      "ratio": "0.25",
      "authorsByMonth": {"1500000000000": [{"id": "u4"}], "bad": [{"id": "u5"}]}})"));
  ASSERT_NE(post->author_, nullptr);
  EXPECT_EQ(post->author_->authorId_, "u1");
  EXPECT_EQ(post->author_->level_, 3);
  // Two of the four elements are objects; the number and the null are dropped, so "u3" moves up
  // from index 3 to 1.
  ASSERT_EQ(post->tippers_.size(), 2);
  EXPECT_EQ(post->tippers_[1]->authorId_, "u3");
  EXPECT_EQ(post->tags_, QStringList({"a", "2", "b"}));
  // The text "x" counts as a number and reads as 0, while the object is dropped: four elements
  // give three.
  EXPECT_EQ(post->likerIds_, QList<qint64>({1, 2, 0}));
  EXPECT_EQ(post->kind_, SampleKindEnumVoice);
  EXPECT_EQ(post->extra_.toObject().value("any").toArray().size(), 2);
  EXPECT_EQ(post->anything_.toList().value(1).toMap().value("a"), "b");
  EXPECT_FLOAT_EQ(post->ratio_, 0.25f);
  // Integer map keys come from the member names; a name that is no number reads as 0.
  EXPECT_EQ(post->authorsByMonth_.keys(), QList<qint64>({0, 1500000000000}));
}

TEST(FillFromJsonTest, SetterDeclaredForAFieldIsUsedWhenFilling) {
  EXPECT_EQ(makeModel<SamplePost>(json(R"({"commentNum": -4})"))->commentNum_, 0);
}

TEST(FillFromJsonTest, UndeclaredForJsonFieldsAreNotFilled) {
  EXPECT_EQ(makeModel<SamplePost>(json(R"({"localMark": 9})"))->localMark_, 0);
}

TEST(FillFromJsonTest, ListResponseMakesItemsOfItsDeclaredClass) {
  const auto page = makeModel<SamplePostList>(
      json(R"({"isLastPage": "1", "list": [{"id": "a"}, "junk", {"id": "b", "author": {"id": "u"}}]})"));
  EXPECT_TRUE(page->isLastPage());
  const auto posts = page->listOf<SamplePost>();
  // The text "junk" makes no item, so "b" is at index 1.
  ASSERT_EQ(posts.size(), 2);
  EXPECT_EQ(posts[0]->postId_, "a");
  EXPECT_EQ(posts[1]->author_->authorId_, "u");
}

TEST(FillFromJsonTest, ClassesAreFoundByName) {
  const ClassInfo* info = ClassInfo::classNamed("SamplePost");
  ASSERT_NE(info, nullptr);
  EXPECT_TRUE(info->isSubclassOf(ListItem::staticClassInfo()));
  // The relation runs one way: a superclass is not a subclass of its own subclass.
  EXPECT_FALSE(ListItem::staticClassInfo().isSubclassOf(*info));
  const auto object = info->createWithDictionary(json(R"({"id": "p"})"));
  ASSERT_NE(object, nullptr);
  EXPECT_TRUE(object->isMemberOfClass(SamplePost::staticClassInfo()));
  EXPECT_EQ(std::static_pointer_cast<SamplePost>(object)->postId_, "p");
  EXPECT_EQ(ClassInfo::classNamed("NoSuchClass"), nullptr);
}

}  // namespace

namespace {

// The engine finds response classes by name only; a class no code mentions must still be registered.
TEST(ClassRegistryTest, ClassesNoCodeMentionsAreRegistered) {
  const ClassInfo* info = ClassInfo::classNamed("DetailNetRespondBeanBase");
  ASSERT_NE(info, nullptr);
  // Shows that the class is registered together with its field table. The number has to follow
  // when a field is added or removed.
  EXPECT_EQ(info->fields().size(), 5u);
}

TEST(ClassRegistryTest, RegisteringAClassAgainKeepsItAndAnotherOfTheSameNameIsRefused) {
  EXPECT_TRUE(ClassInfo::registerClass(SamplePost::staticClassInfo()));
  // A separate object with the same name. The registry tells classes apart by the address of their
  // ClassInfo and hands that address out, so accepting this local one would leave a dangling
  // pointer after the test.
  const ClassInfo impostor("SamplePost", nullptr, nullptr, {}, nullptr);
  EXPECT_FALSE(ClassInfo::registerClass(impostor));
  EXPECT_EQ(ClassInfo::classNamed("SamplePost"), &SamplePost::staticClassInfo());
}

}  // namespace

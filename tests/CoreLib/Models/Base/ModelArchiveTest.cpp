/*
 * Checks that models, and maps and lists of them, come back from the binary archive with their
 * values, classes and shared objects. Most tests archive a value, read it back and compare fields;
 * others alter the bytes or build them by hand to reach input the writer would not produce. Damage
 * to the structure makes the whole read give nothing, while an unknown class or field, or a value
 * of the wrong kind, costs just that value. The hand-built archives start with a five-byte header:
 * four letters and a version byte.
 */
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QRandomGenerator>

#include "CoreLib/Models/Base/ModelArchive.h"
#include "SampleModels.h"

namespace {

std::shared_ptr<SampleAuthor> author(const QString& id) {
  auto a = std::make_shared<SampleAuthor>();
  a->authorId_ = id;
  a->nickname_ = "名字 " + id;
  a->level_ = 8;
  return a;
}

// Gives each kind of field a value that differs from its initial one, so that a field lost on the
// way shows up.
std::shared_ptr<SamplePost> fullPost() {
  auto post = std::make_shared<SamplePost>();
  post->setCreateTime(1700000000123);
  post->postId_ = "p1";
  post->title_ = "";  // empty, not absent
  post->commentNum_ = 12;
  post->rank_ = -5;
  post->isTop_ = true;
  post->score_ = 2.5;
  post->kind_ = SampleKindEnumVoice;
  post->author_ = author("u1");
  // The second tipper is the author object itself, not an equal one, which lets the round trip be
  // checked for object identity.
  post->tippers_ = {author("u2"), post->author_};
  post->tags_ = {"a", "b"};
  // The two ends of the 64-bit range and zero: a coding that lost the sign or the top bit would
  // change one of them.
  post->likerIds_ = {std::numeric_limits<qint64>::min(), 0, std::numeric_limits<qint64>::max()};
  post->extra_ = QJsonDocument::fromJson(R"({"k": [1, 2.5, "x", true, null, {"n": {}}]})").object();
  post->anything_ = QVariantMap{{"n", 3}, {"list", QVariantList{"a", true}}};
  // One half is exact in binary, so the test can compare with == after the round trip.
  post->ratio_ = 0.5f;
  post->authorsByMonth_.insert(1500000, {author("u3")});
  post->lastError_ = ErrorBean::errorBeanWithErrorCode(2005, "no user");
  post->localMark_ = 7;
  return post;
}

TEST(ModelArchiveTest, EveryKindOfFieldSurvivesARoundTrip) {
  const auto post = fullPost();
  const auto restored = ModelArchive::unarchiveObject<SamplePost>(ModelArchive::archivedData(post));
  ASSERT_NE(restored, nullptr);
  EXPECT_EQ(restored->createTime(), 1700000000123);
  EXPECT_EQ(restored->postId_, "p1");
  EXPECT_FALSE(restored->title_.isNull());
  EXPECT_TRUE(restored->title_.isEmpty());
  EXPECT_EQ(restored->commentNum_, 12);
  EXPECT_EQ(restored->rank_, -5);
  EXPECT_TRUE(restored->isTop_);
  EXPECT_EQ(restored->score_, 2.5);
  EXPECT_EQ(restored->kind_, SampleKindEnumVoice);
  ASSERT_NE(restored->author_, nullptr);
  EXPECT_EQ(restored->author_->nickname_, "名字 u1");
  EXPECT_EQ(restored->author_->level_, 8);
  ASSERT_EQ(restored->tippers_.size(), 2);
  EXPECT_EQ(restored->tippers_[0]->authorId_, "u2");
  EXPECT_EQ(restored->tippers_[1], restored->author_);  // one object archived twice stays one object
  EXPECT_EQ(restored->tags_, post->tags_);
  EXPECT_EQ(restored->likerIds_, post->likerIds_);
  EXPECT_EQ(restored->extra_, post->extra_);
  // Compared as JSON, so a number inside the variant may come back as another numeric type as long
  // as its value is the same.
  EXPECT_EQ(QJsonValue::fromVariant(restored->anything_), QJsonValue::fromVariant(post->anything_));
  EXPECT_EQ(restored->ratio_, 0.5f);
  ASSERT_EQ(restored->authorsByMonth_.value(1500000).size(), 1);
  EXPECT_EQ(restored->authorsByMonth_.value(1500000)[0]->authorId_, "u3");
  EXPECT_EQ(restored->lastError_, post->lastError_);
  EXPECT_EQ(restored->localMark_, 0);  // not archived
}

TEST(ModelArchiveTest, AbsentValuesStayAbsent) {
  const auto restored =
      ModelArchive::unarchiveObject<SamplePost>(ModelArchive::archivedData(std::make_shared<SamplePost>()));
  ASSERT_NE(restored, nullptr);
  EXPECT_TRUE(restored->postId_.isNull());
  EXPECT_EQ(restored->author_, nullptr);
  // The initial value of this field is -1, and it survives as such instead of turning into 0.
  EXPECT_EQ(restored->rank_, -1);
}

TEST(ModelArchiveTest, ListResponseKeepsClassFlagAndItemOrder) {
  auto page = std::make_shared<SamplePostList>();
  page->setIsLastPage(true);
  for (const char* id : {"c", "a", "b"}) {
    auto post = std::make_shared<SamplePost>();
    post->postId_ = id;
    post->author_ = author(QString("by-") + id);
    page->appendItem(post);
  }
  // Held as the base class: the archive still knows the subclass.
  const std::shared_ptr<BaseModel> asBase = page;
  const auto restored = ModelArchive::unarchiveObject<ListNetRespondBean>(ModelArchive::archivedData(asBase));
  ASSERT_NE(restored, nullptr);
  EXPECT_TRUE(restored->isMemberOfClass(SamplePostList::staticClassInfo()));
  EXPECT_TRUE(restored->isLastPage());
  const auto posts = restored->listOf<SamplePost>();
  ASSERT_EQ(posts.size(), 3);
  EXPECT_EQ(posts[0]->postId_, "c");
  EXPECT_EQ(posts[1]->postId_, "a");
  EXPECT_EQ(posts[2]->author_->authorId_, "by-b");
}

TEST(ModelArchiveTest, MapsOfListsOfModelsAsRoot) {
  QMap<QString, std::shared_ptr<SamplePostList>> byTopic;
  byTopic.insert("t1", std::make_shared<SamplePostList>());
  byTopic["t1"]->appendItem(fullPost());
  // Key 0 holds an empty list, which must come back as a key with nothing in it rather than
  // vanish.
  QMap<qint64, QList<std::shared_ptr<SampleAuthor>>> byType{{0, {}}, {1, {author("x")}}};

  const auto topics = ModelArchive::unarchive<decltype(byTopic)>(ModelArchive::archivedData(byTopic));
  ASSERT_TRUE(topics.has_value());
  ASSERT_TRUE(topics->contains("t1"));
  EXPECT_EQ(topics->value("t1")->listOf<SamplePost>().at(0)->postId_, "p1");

  const auto types = ModelArchive::unarchive<decltype(byType)>(ModelArchive::archivedData(byType));
  ASSERT_TRUE(types.has_value());
  EXPECT_EQ(types->keys(), QList<qint64>({0, 1}));
  EXPECT_EQ(types->value(1).at(0)->authorId_, "x");
}

TEST(ModelArchiveTest, RootOfAnotherClassReadsAsNothing) {
  const QByteArray bytes = ModelArchive::archivedData(author("u"));
  EXPECT_EQ(ModelArchive::unarchiveObject<SamplePost>(bytes), nullptr);
  // The same bytes read well when a superclass is asked for, so the null above comes from the
  // class check and not from bad data.
  EXPECT_NE(ModelArchive::unarchiveObject<BaseModel>(bytes), nullptr);
}

TEST(ModelArchiveTest, DamagedOrForeignBytesReadAsNothing) {
  const QByteArray good = ModelArchive::archivedData(fullPost());
  ASSERT_NE(ModelArchive::unarchiveObject<SamplePost>(good), nullptr);

  EXPECT_EQ(ModelArchive::unarchiveObject<SamplePost>(QByteArray()), nullptr);
  EXPECT_EQ(ModelArchive::unarchiveObject<SamplePost>("bplist00 not ours"), nullptr);
  QByteArray otherVersion = good;
  // Index 4 is the version byte, right after the four letters.
  otherVersion[4] = char(99);
  EXPECT_EQ(ModelArchive::unarchiveObject<SamplePost>(otherVersion), nullptr);
  // A complete archive with one byte left over is refused too: the value must end where the bytes
  // do.
  EXPECT_EQ(ModelArchive::unarchiveObject<SamplePost>(good + "x"), nullptr);

  // Every cut and every single-byte change must end in a result or nothing, never a crash.
  for (qsizetype cut = 0; cut < good.size(); ++cut) {
    EXPECT_EQ(ModelArchive::unarchiveObject<SamplePost>(good.left(cut)), nullptr) << cut;
  }
  // Random edits (fixed seed): whatever reads back is a whole object that can be walked.
  QRandomGenerator random(20140612);
  for (int n = 0; n < 3000; ++n) {
    QByteArray changed = good;
    // Makes one to three edits. The size check leaves at least two positions to choose from, since
    // removals may shrink the array between edits.
    for (int edit = 0, edits = 1 + random.bounded(3); edit < edits && changed.size() > 6; ++edit) {
      // Positions start at 5, so the header stays valid and the edits reach the reading of values.
      const int at = 5 + random.bounded(int(changed.size() - 5));
      switch (random.bounded(3)) {
        case 0: changed[at] = char(random.bounded(256)); break;
        case 1: changed.remove(at, 1 + random.bounded(4)); break;
        default: changed.insert(at, char(random.bounded(256))); break;
      }
    }
    if (const auto post = ModelArchive::unarchiveObject<SamplePost>(changed)) {
      // The description goes through the fields and nested models, so a broken one would show up
      // here.
      EXPECT_TRUE(post->description().contains("SamplePost"));
    }
  }
}

TEST(ModelArchiveTest, HugeCountsAndDeepNestingAreDamage) {
  // A list claiming 2^62 elements, and 10000 nested lists.
  QByteArray hugeList("SFAR\x01\x06", 6);
  // The count is stored seven bits a byte, lowest first. Eight bytes of 80 add nothing but say
  // that more follows, and the ninth puts 64 at bit 56: 64 * 2^56 = 2^62. One byte is left for all
  // those elements, so reserving room by the count alone would fail.
  hugeList.append(QByteArray::fromHex("80808080808080804000"));
  EXPECT_FALSE(ModelArchive::unarchive<QList<qint64>>(hugeList).has_value());

  QByteArray deep("SFAR\x01", 5);
  // Each pair is a list with one element, which is the next pair. Reading as QJsonValue matters:
  // that type may nest to any depth, where a QList type fixes it. Without a depth limit, recursive
  // reading could use up the stack.
  for (int i = 0; i < 10000; ++i) deep.append("\x06\x01", 2);
  deep.append('\0');
  EXPECT_FALSE(ModelArchive::unarchive<QJsonValue>(deep).has_value());

  // A class definition whose name is another class definition, 100000 deep.
  QByteArray deepNames("SFAR\x01", 5);
  // Here the nesting is in the place of a name, so a depth limit on values alone would not stop
  // it.
  deepNames.append(QByteArray(100000, '\x08'));
  EXPECT_FALSE(ModelArchive::unarchiveObject<SamplePost>(deepNames));
}

TEST(ModelArchiveTest, ObjectThatHoldsItselfReadsWithoutTheCycle) {
  auto page = std::make_shared<SamplePostList>();
  // The page now owns itself through its list, a cycle that shared_ptr cannot free.
  page->appendItem(page);
  page->appendItem(std::make_shared<SamplePost>());
  const QByteArray bytes = ModelArchive::archivedData(page);
  // The archive has to be made before this, as clearing also empties the list it is made from.
  page->clear();  // frees the page again

  auto restored = ModelArchive::unarchiveObject<SamplePostList>(bytes);
  ASSERT_NE(restored, nullptr);
  // The page's entry for itself is dropped on reading and the plain post stays, so one of two
  // items is left.
  ASSERT_EQ(restored->list().size(), 1);
  EXPECT_NE(restored->list()[0], restored);
  // The weak pointer expires when the last owner goes. Had the cycle come back, the page would
  // still own itself after the reset.
  const std::weak_ptr<SamplePostList> watch = restored;
  restored.reset();
  EXPECT_TRUE(watch.expired());
}

TEST(ModelArchiveTest, UnknownClassesAndFieldsAreSkippedNotFatal) {
  // Rename the author's class and one field of the post inside the bytes: same lengths, other names.
  QByteArray bytes = ModelArchive::archivedData(fullPost());
  // Gives the UTF-16 bytes of a name as they lie in the archive, two for each character. The array
  // copies them, so it may outlive the local string.
  const auto utf16 = [](const char* text) {
    const QString s = QString::fromLatin1(text);
    return QByteArray(reinterpret_cast<const char*>(s.utf16()), s.size() * 2);
  };
  // Both names have 12 characters, and the field names below have 4. Equal lengths keep the stored
  // lengths and the offsets of later values right, so the archive stays well formed.
  bytes.replace(utf16("SampleAuthor"), utf16("GoneAuthorXY"));
  bytes.replace(utf16("rank"), utf16("rink"));
  const auto restored = ModelArchive::unarchiveObject<SamplePost>(bytes);
  ASSERT_NE(restored, nullptr);
  EXPECT_EQ(restored->author_, nullptr);
  // Both tippers are of the renamed class, so the list loses its elements but the post itself is
  // still read.
  EXPECT_TRUE(restored->tippers_.isEmpty());
  EXPECT_EQ(restored->rank_, -1);
  // Fields on either side of the skipped values are right, which shows that the reader passed over
  // exactly their bytes.
  EXPECT_EQ(restored->postId_, "p1");
  EXPECT_EQ(restored->commentNum_, 12);
}

TEST(ModelArchiveTest, FieldsAreMatchedByNameAndWrongKindsKeepInitialValues) {
  // As an older version might have written it: other field order, level as a text, nickname as a
  // number, and a field that no longer exists.
  QByteArray bytes("SFAR\x01", 5);
  const auto text = [&](const char* s) {
    // A new writer for each text writes it in full, and mid(5) drops the header that each writer
    // starts with.
    ArchiveWriter w;
    w.writeString(QString::fromUtf8(s));
    return w.data().mid(5);
  };
  // Tag 8 opens a class definition: the class name, the number of fields (4) and their names. The
  // values come next in the order of those names: "high" for level, "whatever" for gone, 5 for
  // nickname and "u9" for authorId.
  bytes += QByteArray(1, char(8)) + text("SampleAuthor") + QByteArray(1, char(4)) + text("level") + text("gone") +
           text("nickname") + text("authorId");
  bytes += text("high") + text("whatever");
  ArchiveWriter values;
  values.writeInt(5);
  values.writeString("u9");
  bytes += values.data().mid(5);

  const auto restored = ModelArchive::unarchiveObject<SampleAuthor>(bytes);
  ASSERT_NE(restored, nullptr);
  EXPECT_EQ(restored->level_, 0);
  EXPECT_TRUE(restored->nickname_.isNull());
  // The last value arrives whole, so the three before it were consumed to their ends even though
  // they were not used.
  EXPECT_EQ(restored->authorId_, "u9");
}

TEST(ModelArchiveTest, RootOfAnotherKindReadsAsNothing) {
  EXPECT_FALSE(ModelArchive::unarchive<QString>(ModelArchive::archivedData(qint64(5))).has_value());
  // Kinds are not compared strictly: a boolean can be read as an integer, though a number cannot
  // be read as a text. The -1 tells a failed read from the expected 1.
  EXPECT_EQ(ModelArchive::unarchive<qint64>(ModelArchive::archivedData(true)).value_or(-1), 1);
}

}  // namespace

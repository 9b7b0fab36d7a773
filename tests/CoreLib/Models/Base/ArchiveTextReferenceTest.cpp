/*
 * Checks how equal texts, and equal lists of texts, are stored once in an archive and referred to
 * afterwards by byte offset. One test goes through the writer and reader together and compares
 * buffer addresses in the restored posts, since equal contents alone would not show sharing. The
 * next two build small archives byte by byte, so that each reference can be aimed at a chosen
 * offset. The last cuts and alters an archive made by the writer, where a read may give nothing or
 * a whole page.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QSet>

#include <functional>

#include "CoreLib/Models/Base/ArchiveFormat.h"
#include "CoreLib/Models/Base/ModelArchive.h"
#include "SampleModels.h"

namespace {

// Posts that repeat the same texts, as a cached list does: one title, the same tags, the same
// nickname in every author, one text inside the JSON; the ids differ.
std::shared_ptr<SamplePostList> postsRepeatingTexts(int count) {
  // The ids take the loop index, so a restored list can be checked for order as well as for
  // content. The JSON in extra_ mixes a repeated text with one that differs, so both sorts pass
  // through a nested value too.
  auto page = std::make_shared<SamplePostList>();
  for (int i = 0; i < count; ++i) {
    auto post = std::make_shared<SamplePost>();
    post->postId_ = QStringLiteral("p%1").arg(i);
    post->title_ = QStringLiteral("演唱会");
    post->tags_ = {QStringLiteral("t1"), QStringLiteral("t2")};
    post->author_ = std::make_shared<SampleAuthor>();
    post->author_->authorId_ = QStringLiteral("u%1").arg(i);
    post->author_->nickname_ = QStringLiteral("粉丝");
    post->extra_ = QJsonObject{{"size", "1280x960"}, {"id", QStringLiteral("x%1").arg(i)}};
    page->appendItem(post);
  }
  return page;
}

// How many separate buffers hold the texts `textOf` picks from every restored post.
template <class TextOf>
int buffersHolding(const SamplePostList& page, TextOf textOf) {
  // Addresses are collected and not read through. textOf returns a QString by value, but such a
  // copy shares its buffer with the text in the page, so the address stays in use after the
  // temporary is gone and cannot be taken by another text. The cast does no check: the page must
  // hold SamplePost items.
  QSet<const QChar*> buffers;
  for (const auto& item : page.list()) buffers.insert(textOf(*std::static_pointer_cast<SamplePost>(item)).constData());
  return int(buffers.size());
}

TEST(ArchiveTextReferenceTest, EqualTextsReadBackSharedAndUnequalOnesApart) {
  constexpr int kPosts = 50;
  const QByteArray bytes = ModelArchive::archivedData(postsRepeatingTexts(kPosts));
  const auto restored = ModelArchive::unarchiveObject<SamplePostList>(bytes);
  ASSERT_NE(restored, nullptr);
  ASSERT_EQ(restored->list().size(), kPosts);
  for (int i = 0; i < kPosts; ++i) {
    const auto post = std::static_pointer_cast<SamplePost>(restored->list()[i]);
    EXPECT_EQ(post->postId_, QStringLiteral("p%1").arg(i));
    EXPECT_EQ(post->title_, "演唱会");
    EXPECT_EQ(post->tags_, QStringList({"t1", "t2"}));
    ASSERT_NE(post->author_, nullptr);
    EXPECT_EQ(post->author_->authorId_, QStringLiteral("u%1").arg(i));
    EXPECT_EQ(post->author_->nickname_, "粉丝");
    EXPECT_EQ(post->extra_.toObject().value("size").toString(), "1280x960");
    EXPECT_EQ(post->extra_.toObject().value("id").toString(), QStringLiteral("x%1").arg(i));
  }
  // The first of equal texts reads on its own, every later one shares a single text.
  struct Case {
    // The number of distinct buffers expected over the 50 restored posts. A repeated text gives 2:
    // one for post 0 and one shared by posts 1 to 49. The ids differ, so they give 50.
    const char* name;
    std::function<QString(const SamplePost&)> textOf;
    int buffers;
  };
  const Case cases[] = {
      {"title", [](const SamplePost& p) { return p.title_; }, 2},
      {"tag", [](const SamplePost& p) { return p.tags_.value(1); }, 2},
      {"nickname in a nested object", [](const SamplePost& p) { return p.author_->nickname_; }, 2},
      {"ids, all different", [](const SamplePost& p) { return p.postId_; }, kPosts},
  };
  for (const Case& c : cases) EXPECT_EQ(buffersHolding(*restored, c.textOf), c.buffers) << c.name;
  // Equal lists of texts alike: one list for all but the first.
  QSet<const QString*> tagLists;
  // The address of a list's first element stands for the list's storage: two lists with the same
  // address share one array, not merely equal texts.
  for (const auto& item : restored->list()) tagLists.insert(std::static_pointer_cast<SamplePost>(item)->tags_.constData());
  EXPECT_EQ(tagLists.size(), 2);
}

TEST(ArchiveTextReferenceTest, ReferencesToAnythingButAnEarlierTextAreDamage) {
  // "SFAR" 2 | 5: list of 2 or 3 | 7: text "ab" | 13: a reference to the offset given.
  const auto archive = [](std::initializer_list<quint8> tail, quint8 count = 2) {
    // Offsets count from the first byte of the archive, header included: letters at 0 to 3,
    // version at 4, list tag at 5, count at 6, text tag at 7, its length at 8, its UTF-16 bytes at
    // 9 to 12. The tail therefore starts at 13, and a second two-byte reference at 15.
    QByteArray bytes("SFAR", 4);
    bytes.append(char(ArchiveFormat::kVersion));
    bytes.append(char(ArchiveFormat::kList)).append(char(count));
    // The length 2 counts UTF-16 units, so four bytes follow. The explicit 4 is needed because the
    // literal contains zero bytes.
    bytes.append(char(ArchiveFormat::kString)).append(char(2)).append("a\0b\0", 4);
    for (quint8 byte : tail) bytes.append(char(byte));
    return bytes;
  };
  const quint8 ref = ArchiveFormat::kTextReference;
  // Proves that the hand-built layout is valid before the damaged cases, which would otherwise be
  // refused for the wrong reason. A failed read becomes an empty list and fails the comparison.
  ASSERT_EQ(ModelArchive::unarchive<QStringList>(archive({ref, 7})).value_or(QStringList()), QStringList({"ab", "ab"}));
  const auto twoRefs = ModelArchive::unarchive<QStringList>(archive({ref, 7, ref, 7}, 3));
  ASSERT_TRUE(twoRefs.has_value());
  EXPECT_EQ(*twoRefs, QStringList({"ab", "ab", "ab"}));
  EXPECT_TRUE((*twoRefs)[1].isSharedWith((*twoRefs)[2]));

  struct Case {
    const char* name;
    QByteArray bytes;
  };
  // Each case alters the reference and leaves the bytes before it valid. An offset takes seven
  // bits a byte, lowest first, with the high bit meaning that more follow: ff ff 03 is 127 + 127 *
  // 128 + 3 * 16384 = 65535, far past the end, and 87 promises a byte that is not there. Where a
  // second reference follows, count is 3, so that the list's length still matches its elements.
  const Case damaged[] = {
      {"itself", archive({ref, 13})},
      {"a later offset", archive({ref, 20})},
      {"beyond the end", archive({ref, 0xff, 0xff, 0x03})},
      {"the header", archive({ref, 0})},
      {"the version byte", archive({ref, 4})},
      {"the list's tag", archive({ref, 5})},
      {"inside the text", archive({ref, 9})},
      {"another reference", archive({ref, 7, ref, 13}, 3)},
      {"a cut offset", archive({ref, 0x87})},
  };
  for (const Case& c : damaged) EXPECT_FALSE(ModelArchive::unarchive<QStringList>(c.bytes).has_value()) << c.name;
}

TEST(ArchiveTextReferenceTest, ListsOfTextsAreReferencedOnlyAsWholeEarlierLists) {
  // "SFAR" 2 | 5: list of 2 | 7: list of 1: text "ab" (to 14) | 15: a reference to the offset given.
  const auto archive = [](quint8 offset) {
    // The inner list has its tag at 5 + 2 = 7, its count at 8, its text at 9 to 14 and the
    // reference at 15. Offset 7 thus names a finished list, while 5 names the outer one, which is
    // still being read when the reference is met.
    QByteArray bytes("SFAR", 4);
    bytes.append(char(ArchiveFormat::kVersion));
    bytes.append(char(ArchiveFormat::kList)).append(char(2));
    bytes.append(char(ArchiveFormat::kList)).append(char(1));
    bytes.append(char(ArchiveFormat::kString)).append(char(2)).append("a\0b\0", 4);
    bytes.append(char(ArchiveFormat::kTextReference)).append(char(offset));
    return bytes;
  };
  const auto lists = ModelArchive::unarchive<QList<QStringList>>(archive(7));
  ASSERT_TRUE(lists.has_value());
  EXPECT_EQ(*lists, QList<QStringList>({{"ab"}, {"ab"}}));
  const struct {
    const char* name;
    quint8 offset;
  } damaged[] = {{"a text, not a list", 9}, {"the list that holds the reference", 5}, {"itself", 15}, {"the header", 2}};
  for (const auto& c : damaged) EXPECT_FALSE(ModelArchive::unarchive<QList<QStringList>>(archive(c.offset)).has_value()) << c.name;
  // A list where a text is wanted is damage too.
  EXPECT_FALSE(ModelArchive::unarchive<QStringList>(archive(7)).has_value());

  // A null text equals an empty one, but reads back as absent: a list holding one stays its own.
  const QList<QStringList> withNull{{"", "a"}, {QString(), "a"}, {"", "a"}};
  const auto restored = ModelArchive::unarchive<QList<QStringList>>(ModelArchive::archivedData(withNull));
  ASSERT_TRUE(restored.has_value());
  EXPECT_EQ(*restored, QList<QStringList>({{"", "a"}, {"a"}, {"", "a"}}));
  EXPECT_TRUE((*restored)[0].at(0).isEmpty() && !(*restored)[0].at(0).isNull());
}

TEST(ArchiveTextReferenceTest, DamagedArchivesWithReferencesReadAsNothingOrWhole) {
  const QByteArray good = ModelArchive::archivedData(postsRepeatingTexts(4));
  // Guards the rest of the test: an archive without this byte would hold no reference to cut or
  // damage.
  ASSERT_TRUE(good.contains(char(ArchiveFormat::kTextReference)));
  ASSERT_NE(ModelArchive::unarchiveObject<SamplePostList>(good), nullptr);
  for (qsizetype cut = 0; cut < good.size(); ++cut)
    EXPECT_EQ(ModelArchive::unarchiveObject<SamplePostList>(good.left(cut)), nullptr) << cut;
  // The seed is fixed, so a failing change comes up again at the same n.
  QRandomGenerator random(20141120);
  for (int n = 0; n < 3000; ++n) {
    QByteArray changed = good;
    // The lowest position is 5, so the letters and the version byte stay intact and the change
    // reaches the values behind them.
    const int at = 5 + random.bounded(int(changed.size() - 5));
    // About half the changes write the reference tag, so that whatever follows it is taken as an
    // offset; a plain random byte would seldom do that.
    changed[at] = char(random.bounded(2) ? ArchiveFormat::kTextReference : random.bounded(256));
    if (const auto page = ModelArchive::unarchiveObject<SamplePostList>(changed)) {
      // Walking the items and describing each one touches their fields, so a half-built item would
      // show here and not merely pass as a non-null page.
      for (const auto& item : page->list()) EXPECT_FALSE(item->description().isEmpty());
    }
  }
}

}  // namespace

#include <gtest/gtest.h>

#include <QList>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

#include "CoreLib/Models/Album.h"
#include "CoreLib/Models/Base/CompactTextPool.h"
#include "CoreLib/Models/Base/ModelArchive.h"

namespace CompactTextPoolTest {

// Texts of every length around a block's and the alone limit's edges, some not ASCII.
std::vector<QString> textsOfManyLengths() {
  std::vector<QString> texts;
  for (qsizetype length : {qsizetype(0), qsizetype(1), qsizetype(31), CompactTextPool::kBlockSize / 4,
                           CompactTextPool::kBlockSize / 4 + 1, CompactTextPool::kBlockSize})
    for (int round = 0; round < 40; ++round) {
      QString text(length, QChar(u'a' + round % 26));
      if (round % 3 == 0 && length > 0) text[length / 2] = QChar(u'星');
      texts.push_back(text);
    }
  return texts;
}

TEST(CompactTextPool, EveryTextKeepsItsOwnBytesAcrossBlocksAndOutlivesThePool) {
  const std::vector<QString> texts = textsOfManyLengths();
  std::vector<CompactText> made;
  {
    CompactTextPool pool;
    for (const QString& text : texts) made.push_back(pool.add(text));
  }
  ASSERT_EQ(made.size(), texts.size());
  for (size_t i = 0; i < texts.size(); ++i) {
    EXPECT_EQ(made[i].toString(), texts[i]) << "text " << i << " of length " << texts[i].size();
    EXPECT_FALSE(made[i].isNull()) << i;
    EXPECT_EQ(made[i].isEmpty(), texts[i].isEmpty()) << i;
  }
}

// The reader narrows an address's units itself, sixteen at a time where it can: a letter that is not
// ASCII anywhere in a text, in a step or in the rest after the steps, must keep the text whole.
TEST(CompactTextPool, ArchivedTextsReadBackWhateverLettersTheyHoldAndWherever) {
  const char16_t odd[] = {u'\0', u'é', u'\u0100', u'\u0080', u'中', u'\u7f00'};
  std::vector<QString> texts;
  for (qsizetype length : {1, 7, 8, 9, 15, 16, 17, 33})
    for (char16_t letter : odd)
      for (qsizetype at : {qsizetype(0), length / 2, length - 1}) {
        QString text = QStringLiteral("http://127.0.0.1/p/0123456789abcdefghijklmnopqrstuvwxyz").left(length);
        if (letter) text[at] = QChar(letter);
        texts.push_back(text);
      }
  QList<std::shared_ptr<Album>> albums;
  for (const QString& text : texts) {
    auto album = std::make_shared<Album>();
    album->setSmallImageUrl(text);
    album->setLargeImageUrl(texts.front());  // one address in every album: read once, then referenced
    albums.append(album);
  }
  std::optional<QList<std::shared_ptr<Album>>> restored =
      ModelArchive::unarchive<QList<std::shared_ptr<Album>>>(ModelArchive::archivedData(albums));
  ASSERT_TRUE(restored.has_value());
  ASSERT_EQ(restored->size(), qsizetype(texts.size()));
  // One album kept from the list: its texts live on in their blocks.
  const std::shared_ptr<Album> kept = restored->at(restored->size() / 2);
  for (qsizetype i = 0; i < restored->size(); ++i) {
    EXPECT_EQ(restored->at(i)->smallImageUrl(), texts[size_t(i)]) << "album " << i;
    EXPECT_EQ(restored->at(i)->largeImageUrl(), texts.front()) << "album " << i;
  }
  restored.reset();
  EXPECT_EQ(kept->smallImageUrl(), texts[texts.size() / 2]);
  EXPECT_EQ(kept->largeImageUrl(), texts.front());
}

}  // namespace CompactTextPoolTest

#include <gtest/gtest.h>

#include "CoreLib/Models/Base/JsonPullReader.h"

namespace {

// A text read from an answer is kept as long as the list holding its post: it must take the room its
// letters need, not the room of its UTF-8 bytes (three a Chinese letter, where UTF-16 takes one unit).
TEST(JsonPullReaderTextTest, ReadTextsHoldNoRoomBeyondTheirLetters) {
  const struct {
    const char* json;
    const char* text;
  } cases[] = {
      {R"("plain ascii address?id=1")", "plain ascii address?id=1"},
      {R"("今天的心情 12：谢谢你们！")", "今天的心情 12：谢谢你们！"},
      {R"("穆星遥的日常 \"引号\" \u661f")", "穆星遥的日常 \"引号\" 星"},
      {R"("escaped \n line")", "escaped \n line"},
  };
  for (const auto& c : cases) {
    JsonPullReader reader{QByteArrayView(c.json)};
    QString out;
    ASSERT_TRUE(reader.readString(out)) << c.json;
    EXPECT_EQ(out, QString::fromUtf8(c.text));
    EXPECT_EQ(out.capacity(), out.size()) << c.json;
  }
}

}  // namespace

namespace {

// A page repeats short texts in every post (the topic, the source, the publisher's fields): one
// answer's equal texts share one copy, so a thousand posts read do not keep a thousand of each.
TEST(JsonPullReaderTextTest, EqualTextsOfOneAnswerShareOneCopy) {
  const char* json = R"(["穆星遥的日常", "gs1", "穆星遥的日常", "gs2", "esc\"aped", "esc\"aped", "gs1"])";
  JsonPullReader reader{QByteArrayView(json)};
  ASSERT_TRUE(reader.beginArray());
  QList<QString> texts;
  while (reader.nextElement()) {
    QString out;
    ASSERT_TRUE(reader.readString(out));
    texts.append(out);
  }
  ASSERT_FALSE(reader.failed());
  ASSERT_EQ(texts, (QList<QString>{QString::fromUtf8("穆星遥的日常"), "gs1", QString::fromUtf8("穆星遥的日常"), "gs2",
                                   "esc\"aped", "esc\"aped", "gs1"}));
  EXPECT_EQ(texts[0].constData(), texts[2].constData());
  EXPECT_EQ(texts[1].constData(), texts[6].constData());
  EXPECT_NE(texts[1].constData(), texts[3].constData());
  // A shared copy is a copy: changing one leaves the others as read.
  texts[0].append(u'!');
  EXPECT_EQ(texts[2], QString::fromUtf8("穆星遥的日常"));
}

}  // namespace

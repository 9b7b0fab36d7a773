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

#include "CoreLib/Utils/NicknameRule.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

QString repeated(const QString& unit, int times) { return unit.repeated(times); }

struct CutCase {
  const char* name;
  QString typed;
  QString kept;
};

void PrintTo(const CutCase& c, std::ostream* os) { *os << c.name; }

class NicknameCut : public testing::TestWithParam<CutCase> {};

TEST_P(NicknameCut, KeepsWhatTheRuleAllows) {
  const CutCase& c = GetParam();
  const QString kept = NicknameRule::cutToLength(c.typed);
  EXPECT_EQ(kept.toStdU16String(), c.kept.toStdU16String()) << "kept " << kept.size() << " units";
  // What is kept always encodes whole: no lone half of a surrogate pair.
  for (qsizetype i = 0; i < kept.size(); ++i) {
    if (kept.at(i).isHighSurrogate()) {
      ASSERT_LT(i + 1, kept.size()) << "a high surrogate ends the text";
      EXPECT_TRUE(kept.at(i + 1).isLowSurrogate());
      ++i;
    } else {
      EXPECT_FALSE(kept.at(i).isLowSurrogate()) << "lone low surrogate at " << i;
    }
  }
}

const QString kHan = QStringLiteral("中");
const QString kEmoji = QStringLiteral("😀");  // a pair: U+D83D U+DE00, 4 GB18030 bytes
const QString kAscii = QStringLiteral("a");

INSTANTIATE_TEST_SUITE_P(
    Table, NicknameCut,
    testing::Values(
        CutCase{"empty", QString(), QString()},
        CutCase{"one_letter_below_two_bytes", kAscii, kAscii},
        CutCase{"fifteen_han_is_thirty_bytes", repeated(kHan, 15), repeated(kHan, 15)},
        CutCase{"sixteenth_han_cut_off", repeated(kHan, 16), repeated(kHan, 15)},
        CutCase{"thirty_one_letters_keep_thirty", repeated(kAscii, 31), repeated(kAscii, 30)},
        CutCase{"han_after_29_letters_goes", repeated(kAscii, 29) + kHan, repeated(kAscii, 29)},
        CutCase{"letter_and_15_han_keep_14_han", kAscii + repeated(kHan, 15), kAscii + repeated(kHan, 14)},
        // U+4E00 lies outside the counted range: 16 of them weigh 8, so 32 bytes stay.
        CutCase{"u4e00_weighs_half", repeated(QStringLiteral("一"), 16), repeated(QStringLiteral("一"), 16)},
        CutCase{"full_width_marks_weigh_half", repeated(QStringLiteral("，"), 16), repeated(QStringLiteral("，"), 16)},
        CutCase{"sixteen_u9fff_weigh_half", repeated(QString(QChar(0x9FFF)), 16), repeated(QString(QChar(0x9FFF)), 16)},
        // The walk reaches exactly 15 on the high half of the emoji: the pair goes whole.
        CutCase{"emoji_split_at_cut_goes_whole", repeated(kAscii, 29) + kEmoji, repeated(kAscii, 29)},
        // Here it reaches 15 on the low half: the pair stays whole.
        CutCase{"emoji_ending_on_cut_stays", repeated(kAscii, 28) + kEmoji + kAscii, repeated(kAscii, 28) + kEmoji},
        CutCase{"single_emoji_passes", kEmoji, kEmoji}),
    [](const testing::TestParamInfo<CutCase>& info) { return std::string(info.param.name); });

TEST(NicknameRule, MeasuresInGb18030Bytes) {
  EXPECT_EQ(NicknameRule::gb18030ByteCount(QStringLiteral("a中，😀")), 1 + 2 + 2 + 4);
}

TEST(NicknameRule, CleaningTakesOutSpacesAndLineBreaksBeforeCutting) {
  EXPECT_EQ(NicknameRule::withoutSpacesAndLineBreaks(QStringLiteral(" 星 光\n ")), QStringLiteral("星光"));
  // 31 letters with spaces between: the spaces do not count against the 30.
  const QString spaced = repeated(QStringLiteral("a "), 31);
  EXPECT_EQ(NicknameRule::cleaned(spaced), repeated(kAscii, 30));
  // Tabs are not taken out.
  EXPECT_EQ(NicknameRule::cleaned(QStringLiteral("a\tb")), QStringLiteral("a\tb"));
}

}  // namespace

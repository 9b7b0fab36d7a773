/*
 * Pins down the edge cases of small, independent helpers for text, validation, colours,
 * dictionaries and dates. Most checks run from tables of input and expected output, and the
 * failure message names the row. A recurring theme is absent input: null strings, invalid variants
 * and invalid dates must give a defined answer. The tests share no state, so their order does not
 * matter.
 */
#include "CoreLib/Utils/Contain.h"
#include "CoreLib/Utils/DateHelper.h"
#include "CoreLib/Utils/HexConvert.h"
#include "CoreLib/Utils/Regex.h"
#include "CoreLib/Utils/SafeSetObjectForKey.h"
#include "CoreLib/Utils/SafeValue.h"
#include "CoreLib/Utils/StringHelper.h"
#include "CoreLib/Utils/isEmpty.h"

#include <gtest/gtest.h>

#include <QJsonDocument>

// Emptiness here means "no usable text": a number counts as empty because it is not a string,
// while a single space counts as content because nothing is trimmed.
TEST(isEmpty, OnlyAbsentNonTextOrZeroLengthIsEmpty) {
  EXPECT_TRUE(isEmpty::isEmpty(QString()));
  EXPECT_TRUE(isEmpty::isEmpty(QString("")));
  EXPECT_TRUE(isEmpty::isEmpty(QVariant()));
  EXPECT_TRUE(isEmpty::isEmpty(QVariant::fromValue(nullptr)));
  EXPECT_TRUE(isEmpty::isEmpty(QVariant(42)));
  EXPECT_TRUE(isEmpty::isEmpty(QJsonValue(QJsonValue::Null)));
  EXPECT_FALSE(isEmpty::isEmpty(QString(" ")));
  EXPECT_FALSE(isEmpty::isEmpty(QVariant(QString("a"))));
  EXPECT_FALSE(isEmpty::isEmpty(QJsonValue("x")));
  EXPECT_FALSE(isEmpty::isEmpty("x"));

  // Two absent values are the same even when one is an invalid variant and the other a null
  // string; absent against real text is different.
  EXPECT_TRUE(isEmpty::compareTwoStringsAreTheSameWithStringA(QVariant(), QVariant(QString())));
  EXPECT_TRUE(isEmpty::compareTwoStringsAreTheSameWithStringA(QString("a"), QString("a")));
  EXPECT_FALSE(isEmpty::compareTwoStringsAreTheSameWithStringA(QString("a"), QVariant()));
}

TEST(StringHelper, CutsSearchesAndTrims) {
  // The result is the index just past the match, not its start: "xy" begins at 3, so the answer is
  // 5. Searching from 4 finds the next one at 6 and gives 8. A start beyond the end gives -1.
  EXPECT_EQ(Helper::indexOf("abcxyzxy", "xy", 0), 5);
  EXPECT_EQ(Helper::indexOf("abcxyzxy", "xy", 4), 8);
  EXPECT_EQ(Helper::indexOf("abc", "xy", 0), -1);
  EXPECT_EQ(Helper::indexOf("abc", "a", 9), -1);
  // The second index is exclusive, so 1 to 3 takes the characters at 1 and 2. An end beyond the
  // text is cut back to its length.
  EXPECT_EQ(Helper::substringFrom("hello", 1, 3), "el");
  EXPECT_EQ(Helper::substringFrom("hello", 3, 99), "lo");
  // The emoji takes units 0 and 1, which puts "a" at index 2.
  EXPECT_EQ(Helper::substringFrom(QString::fromUtf8("😀ab"), 2, 3), "a") << "indexes count UTF-16 units";
  EXPECT_FALSE(Helper::startsWith("ab", "abc"));
  EXPECT_TRUE(Helper::startsWith("abc", "ab"));
  // Only the ends are trimmed; the space between the words stays.
  EXPECT_EQ(Helper::trimSpaceAndEnter(" \n\t 评论 内容 \r\n"), "评论 内容");
  // Matching ignores case. An empty or null search text is never found, not even in an empty text,
  // unlike QString::contains, which finds an empty string everywhere.
  const struct {
    QString text;
    QString other;
    bool found;
  } searches[] = {{"http://Example.COM/Page", "example.com/page", true},
                  {"abc", "ABC", true},
                  {"abc", "abd", false},
                  {"abc", "", false},
                  {"", "", false},
                  {"abc", QString(), false},
                  {"", "a", false}};
  for (const auto& c : searches)
    EXPECT_EQ(Helper::containsString(c.text, c.other), c.found) << c.text.toStdString() << " / " << c.other.toStdString();

  // Parsing skips leading spaces, takes a sign and stops at the first character that is not a
  // digit, so "  -12kb" gives -12. Text without digits gives 0, and a value out of range sticks at
  // the nearest qint64 limit instead of wrapping.
  const struct {
    const char* text;
    qint64 value;
  } numbers[] = {{"2048", 2048}, {"  -12kb", -12}, {"+7", 7}, {"abc", 0}, {"", 0},
                 {"99999999999999999999", std::numeric_limits<qint64>::max()},
                 {"-99999999999999999999", std::numeric_limits<qint64>::min()}};
  for (const auto& n : numbers) EXPECT_EQ(Helper::longLongValue(n.text), n.value) << n.text;
}

// A validator must accept the text from first to last character. The password row ending in a line
// break guards this, since a "$" in a regular expression also matches just before a final newline.
// Lengths are tried on both sides of a limit: passwords of 6 and 22 characters pass, 5 and 23
// fail.
TEST(Regex, ValidatorsMatchTheWholeText) {
  const struct {
    // A plain function pointer lets one table drive different validators; the name beside it
    // exists because a pointer would say nothing in a failure message.
    bool (*check)(const QString&);
    const char* name;
    QString text;
    bool valid;
  } cases[] = {
      {Regex::isPassword, "password", "abc12", false},
      {Regex::isPassword, "password", "abc123", true},
      {Regex::isPassword, "password", "a@!#$%^&*.~b", true},
      {Regex::isPassword, "password", QString(22, 'a'), true},
      {Regex::isPassword, "password", QString(23, 'a'), false},
      {Regex::isPassword, "password", "abc 123", false},
      {Regex::isPassword, "password", "abc123\n", false},
      {Regex::isVerificationCode, "code", "12345", false},
      {Regex::isVerificationCode, "code", "123456", true},
      {Regex::isVerificationCode, "code", "1234567", false},
      {Regex::isUserName, "user name", "ab", false},
      {Regex::isUserName, "user name", "abc", true},
      {Regex::isChineseUserName, "chinese user name", "张三ab", true},
      {Regex::isChineseName, "chinese name", "张", false},
      {Regex::isChineseName, "chinese name", "张三", true},
      {Regex::isEmail, "email", "fan@example.com", true},
      {Regex::isEmail, "email", "fan@example", false},
      {Regex::isUrl, "url", "https://www.example.com/a/b?x=1&y=2", true},
      {Regex::isUrl, "url", "ftp://example.com", false},
      {Regex::isNormal, "normal", "plain text", true},
      {Regex::isNormal, "normal", "a=b", false},
      {Regex::isNormal, "normal", "", false},
      {Regex::isMobilephone, "mobile", "13812345678", true},
      {Regex::isMobilephone, "mobile", "03812345678", false},
      {Regex::isTelephone, "telephone", "13812345678", true},
      {Regex::isTelephone, "telephone", "01012345678", true},
      {Regex::isTelephone, "telephone", "12812345678", false},
      {Regex::isPositiveInteger, "positive integer", "10", true},
      {Regex::isPositiveInteger, "positive integer", "010", false},
      {Regex::isIPAddress, "ip", "192.168.0.254", true},
      {Regex::isIPAddress, "ip", "0.0.0.0", true},
      {Regex::isIPAddress, "ip", "1..2.3", true},
      {Regex::isIPAddress, "ip", "192.168.0.255", false},
      {Regex::isIPAddress, "ip", "192.168.0", false},
      {Regex::isIPAddress, "ip", "192.168.a.1", false},
      {Regex::isIPAddress, "ip", "1.2.3.-4", false},
      {Regex::isIDCard, "id card", "11010519491231002X", true},
      {Regex::isIDCard, "id card", "11010519491231002x", true},
      {Regex::isIDCard, "id card", "440304199001010011", true},
      {Regex::isIDCard, "id card", "440304199001010012", false},
      {Regex::isIDCard, "id card", "4403041990010100A1", false},
      {Regex::isIDCard, "id card", "44030419900101001", false},
  };
  // ID card rows also test the check character. For the number ending in 0011 the weighted sum of
  // the first 17 digits is 176, which leaves 0 modulo 11 and calls for a final 1, so the same
  // number ending in 2 fails. An X may be written in either case.
  for (const auto& c : cases) EXPECT_EQ(c.check(c.text), c.valid) << c.name << ": " << c.text.toStdString();
}

// Surrounding whitespace and a leading "#" are dropped before the length is checked. Text of
// another length gives white, whereas six characters with bad digits still give a colour, read
// pair by pair.
TEST(HexConvert, ParsesSixHexDigitsAndFallsBackToWhite) {
  const QColor red(255, 0, 0);
  const QColor white(Qt::white);
  const struct {
    QString text;
    QColor colour;
  } cases[] = {
      {"#ff0000", red},        {"FF0000", red},         {"  #FF0000\n", red},  {"\tff0000 \r\n", red},
      {"#7fA0c3", QColor(0x7f, 0xa0, 0xc3)},
      {"#fff", white},         {"#12345678", white},    {"", white},           {QString(), white},
      {"GGGGGG", QColor(0, 0, 0)},  // pairs without a leading hex digit read 0
      {"#1G2H3I", QColor(1, 2, 3)},  // a pair stops at its first non-hex character
      {"#00000", white},  // five characters: the "#" stays, and the length is not 6
  };
  for (const auto& c : cases) {
    const QColor got = HexConvert::colorFromHexString(c.text);
    EXPECT_EQ(got, c.colour) << c.text.toStdString() << " gave " << got.name().toStdString();
    // Parsed colours and the white fallback alike must be opaque.
    EXPECT_EQ(got.alpha(), 255);
  }
  // The last component, 0x0c, needs its leading zero; without it the text would be one digit short
  // and could not be parsed back.
  EXPECT_EQ(HexConvert::stringFromColor(QColor(0x7f, 0xa0, 0x0c)), "#7FA00C");
  EXPECT_EQ(HexConvert::ToHex(255), "FF");
  double r = 0, g = 0, b = 0;
  // Components are fractions of 255, so 51 becomes 0.2.
  HexConvert::getRGBComponents(QColor(255, 0, 51), &r, &g, &b);
  EXPECT_DOUBLE_EQ(r, 1.0);
  EXPECT_DOUBLE_EQ(g, 0.0);
  EXPECT_DOUBLE_EQ(b, 0.2);
}

TEST(Dictionaries, KeyTestsTypedGettersAndSafeSetters) {
  // Going through JSON gives the map the variant types a server reply would have, including a key
  // that is present but holds null.
  const QVariantMap dict = QJsonDocument::fromJson(
                               R"({"name":"fan","count":3,"ok":true,"list":[1],"map":{"a":1},"none":null,"":"blank key"})")
                               .object()
                               .toVariantMap();
  EXPECT_TRUE(Contain::containsKey(dict, "none"));
  EXPECT_TRUE(Contain::containsKey(dict, ""));
  // QString() compares equal to "", so a plain map lookup would find the blank key; only a null
  // check tells the two apart.
  EXPECT_FALSE(Contain::containsKey(dict, QString())) << "no key is never found, even when an empty key exists";
  EXPECT_FALSE(Contain::containsKey(dict, "missing"));
  EXPECT_TRUE(Contain::containsValue(dict, QString("fan")));
  EXPECT_FALSE(Contain::containsValue(dict, QVariant()));

  EXPECT_EQ(SafeValue::safeStringObjectForKey(dict, "name"), QString("fan"));
  // Getters test the kind and do not convert: the number 3 is not handed out as "3". A JSON
  // boolean, however, passes as a number.
  EXPECT_EQ(SafeValue::safeStringObjectForKey(dict, "count"), std::nullopt);
  EXPECT_EQ(SafeValue::safeStringObjectForKey(dict, "none"), std::nullopt);
  EXPECT_EQ(SafeValue::safeNumberObjectForKey(dict, "count")->toInt(), 3);
  EXPECT_TRUE(SafeValue::safeNumberObjectForKey(dict, "ok").has_value());
  EXPECT_EQ(SafeValue::safeNumberObjectForKey(dict, "name"), std::nullopt);
  EXPECT_EQ(SafeValue::safeArrayObjectForKey(dict, "list")->size(), 1);
  EXPECT_EQ(SafeValue::safeArrayObjectForKey(dict, "map"), std::nullopt);
  EXPECT_EQ(SafeValue::safeDictionaryObjectForKey(dict, "map")->value("a").toInt(), 1);
  // With a default the getter returns a plain value instead of an optional.
  EXPECT_EQ(SafeValue::safeStringObjectForKey(dict, "count", "fallback"), "fallback");
  EXPECT_EQ(SafeValue::safeNumberObjectForKey(dict, "name", QVariant(7)).toInt(), 7);
  EXPECT_FALSE(SafeValue::safeNumberObjectForKey(dict, "name", QVariant("7")).isValid()) << "a default of another kind is not used";

  QVariantMap target;
  // Nothing is stored without both a key and a value. The third call shows that a default replaces
  // a missing value but cannot make up for a missing key.
  SafeSetObjectForKey::safeSetObject(target, QVariant(), "a");
  SafeSetObjectForKey::safeSetObject(target, 1, QString());
  SafeSetObjectForKey::safeSetObject(target, QVariant(), QString(), 5);
  EXPECT_TRUE(target.isEmpty());
  SafeSetObjectForKey::safeSetObject(target, 1, "a");
  SafeSetObjectForKey::safeSetObject(target, QVariant(), "b", 2);
  EXPECT_EQ(target, QVariantMap({{"a", 1}, {"b", 2}}));
}

// Equal times are neither before nor after each other. An invalid date makes both comparisons
// false, so a false "before" must not be read as "at the same time or later".
TEST(DateHelper, StrictComparisonsAndInvalidDates) {
  const QDateTime a = QDateTime::fromSecsSinceEpoch(100);
  const QDateTime b = QDateTime::fromSecsSinceEpoch(101);
  EXPECT_TRUE(Helper::before(a, b));
  EXPECT_FALSE(Helper::before(a, a));
  EXPECT_TRUE(Helper::after(b, a));
  EXPECT_FALSE(Helper::after(b, b));
  EXPECT_FALSE(Helper::after(b, QDateTime()));
  EXPECT_FALSE(Helper::before(a, QDateTime()));
}

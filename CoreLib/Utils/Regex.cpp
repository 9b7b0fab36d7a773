#include "CoreLib/Utils/Regex.h"

#include "CoreLib/Utils/StringHelper.h"

#include <QRegularExpression>

namespace Regex {
namespace {

// Whole-text match with Unicode classes (\d, \w), as the app's pattern matcher has them.
bool matchesWhole(const QString& text, const QString& pattern) {
  const QRegularExpression re(QRegularExpression::anchoredPattern(pattern),
                              QRegularExpression::UseUnicodePropertiesOption);
  return re.isValid() && re.match(text).hasMatch();
}

}  // namespace

bool isUserName(const QString& text) { return matchesWhole(text, QStringLiteral("(^[A-Za-z0-9]{3,20}$)")); }

bool isChineseUserName(const QString& text) {
  return matchesWhole(text, QStringLiteral("(^[A-Za-z0-9\u4e00-\u9fa5]{3,20}$)"));
}

bool isPassword(const QString& text) {
  return matchesWhole(text, QStringLiteral(R"(^[\@A-Za-z0-9\!\#\$\%\^\&\*\.\~]{6,22}$)"));
}

bool isEmail(const QString& text) {
  return matchesWhole(text, QStringLiteral(R"([A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\.[A-Za-z]{2,4})"));
}

bool isUrl(const QString& text) {
  // The hyphen after \w in the last class is a literal hyphen; written escaped, as this matcher
  // refuses a range that starts at a class.
  return matchesWhole(text, QStringLiteral(R"(http(s)?:\/\/([\w-]+\.)+[\w-]+(\/[\w\- .\/?%&=]*)?)"));
}

bool isVerificationCode(const QString& text) { return matchesWhole(text, QStringLiteral("[0-9]{6}")); }

bool isNormal(const QString& text) { return matchesWhole(text, QStringLiteral("([^%&',;=!~?$]+)")); }

bool isTelephone(const QString& text) {
  static const char16_t* const patterns[] = {
      uR"(^1(3[0-9]|5[0-35-9]|8[025-9])\d{8}$)",
      uR"(^0(10|2[0-5789]|\d{3})\d{7,8}$)",
      uR"(^1((33|53|8[09])[0-9]|349)\d{7}$)",
      uR"(^1(3[0-2]|5[256]|8[56])\d{8}$)",
      uR"(^1(34[0-8]|(3[5-9]|5[017-9]|8[278])\d)\d{7}$)",
  };
  for (const char16_t* p : patterns) {
    if (matchesWhole(text, QString::fromUtf16(p))) return true;
  }
  return false;
}

bool isMobilephone(const QString& text) { return matchesWhole(text, QStringLiteral(R"(^[1-9]\d{10}$)")); }

bool isChineseName(const QString& text) { return matchesWhole(text, QStringLiteral("(^[\u4e00-\u9fa5]{2,16}$)")); }

bool isPositiveInteger(const QString& text) { return matchesWhole(text, QStringLiteral(R"(^[1-9]\d*$)")); }

bool isIPAddress(const QString& text) {
  const QStringList parts = text.split(u'.');
  if (parts.size() != 4) return false;
  for (const QString& part : parts) {
    for (QChar c : part) {
      if (c < u'0' || c > u'9') return false;
    }
    if (Helper::longLongValue(part) > 254) return false;
  }
  return true;
}

bool isIDCard(const QString& text) {
  if (text.size() != 18) return false;
  // The first 17 characters must read, as a whole, as one integer: optional leading blanks and
  // sign, then digits to the end.
  const QString body = text.left(17);
  static const QRegularExpression wholeInteger(QStringLiteral(R"(^\s*[+-]?[0-9]+$)"));
  if (!wholeInteger.match(body).hasMatch()) return false;

  static const int weights[17] = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
  static const char checkCharacters[] = "10X98765432";
  int sum = 0;
  for (int i = 0; i < 17; ++i) {
    const QChar c = body.at(i);
    const int value = (c >= u'0' && c <= u'9') ? c.unicode() - u'0' : 0;  // a sign or blank counts 0
    sum += value * weights[i];
  }
  return text.at(17).toUpper() == QLatin1Char(checkCharacters[sum % 11]);
}

}  // namespace Regex

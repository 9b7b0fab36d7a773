#pragma once

#include <QString>

// Input validators: each answers whether the whole text has the form.
namespace Regex {

bool isUserName(const QString& text);
bool isChineseUserName(const QString& text);
bool isPassword(const QString& text);
bool isEmail(const QString& text);
bool isUrl(const QString& text);
bool isVerificationCode(const QString& text);
bool isNormal(const QString& text);
bool isTelephone(const QString& text);
bool isMobilephone(const QString& text);
bool isChineseName(const QString& text);
bool isPositiveInteger(const QString& text);
// Four dot-separated parts of decimal digits, each at most 254 (an empty part reads 0).
bool isIPAddress(const QString& text);
// An 18-character resident identity number whose last character is its MOD 11-2 check character.
bool isIDCard(const QString& text);

}  // namespace Regex

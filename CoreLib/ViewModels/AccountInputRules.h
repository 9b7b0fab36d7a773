#pragma once

#include <QString>

// The input rules of the account pages (registration, password reset, login): how long each field
// may grow and when its text counts as valid. Lengths count UTF-16 units, as the fields do.
namespace AccountInputRules {

constexpr int kPhoneNumberMaxLength = 11;
constexpr int kVerifyCodeMaxLength = 6;
constexpr int kPasswordMaxLength = 16;

// The first `maxLength` units of `text`; one fewer when the last of them would be the first half of
// a surrogate pair, so a cut never leaves half a character behind.
QString cutToLength(const QString& text, int maxLength);

// What enables the buttons: any phone number at all (the server judges it).
bool isPhoneNumberPresent(const QString& phoneNumber);
// What the page asks of a phone number when its field ends editing: 11 characters.
bool isPhoneNumberComplete(const QString& phoneNumber);
// Exactly six ASCII digits.
bool isVerifyCodeValid(const QString& verifyCode);
// 6 to 22 characters, each an ASCII letter, an ASCII digit or one of @ ! # $ % ^ & * . ~
bool isPasswordValid(const QString& password);

}  // namespace AccountInputRules

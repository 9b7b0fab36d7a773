#pragma once

#include <QString>

// The input rules of the account pages (registration, password reset, login): how long each field
// may grow (cut with Helper::cutToLength) and when its text counts as valid. Lengths count UTF-16
// units, as the fields do.
namespace AccountInputRules {

constexpr int kPhoneNumberMaxLength = 11;
constexpr int kVerifyCodeMaxLength = 6;
constexpr int kPasswordMaxLength = 16;

// What enables the buttons: any phone number at all (the server judges it).
bool isPhoneNumberPresent(const QString& phoneNumber);
// What the page asks of a phone number when its field ends editing: 11 characters.
bool isPhoneNumberComplete(const QString& phoneNumber);
// Exactly six ASCII digits.
bool isVerifyCodeValid(const QString& verifyCode);
// 6 to 22 characters, each an ASCII letter, an ASCII digit or one of @ ! # $ % ^ & * . ~
bool isPasswordValid(const QString& password);

}  // namespace AccountInputRules

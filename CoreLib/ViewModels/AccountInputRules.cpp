#include "CoreLib/ViewModels/AccountInputRules.h"

#include "CoreLib/Utils/Regex.h"
#include "CoreLib/Utils/isEmpty.h"

namespace AccountInputRules {

QString cutToLength(const QString& text, int maxLength) {
  if (text.size() <= maxLength) return text;
  int length = maxLength;
  if (length > 0 && text.at(length - 1).isHighSurrogate()) --length;
  return text.left(length);
}

bool isPhoneNumberPresent(const QString& phoneNumber) { return !isEmpty::isEmpty(phoneNumber); }

bool isPhoneNumberComplete(const QString& phoneNumber) { return phoneNumber.size() >= kPhoneNumberMaxLength; }

bool isVerifyCodeValid(const QString& verifyCode) { return Regex::isVerificationCode(verifyCode); }

bool isPasswordValid(const QString& password) { return Regex::isPassword(password); }

}  // namespace AccountInputRules

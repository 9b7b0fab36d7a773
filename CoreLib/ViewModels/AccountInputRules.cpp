/*
 * The phone checks look at length alone, so letters pass them too, while the code and password
 * checks hand the whole text to the Regex validators.
 */
#include "CoreLib/ViewModels/AccountInputRules.h"

#include "CoreLib/Utils/Regex.h"
#include "CoreLib/Utils/isEmpty.h"

namespace AccountInputRules {

bool isPhoneNumberPresent(const QString& phoneNumber) { return !isEmpty::isEmpty(phoneNumber); }

bool isPhoneNumberComplete(const QString& phoneNumber) { return phoneNumber.size() >= kPhoneNumberMaxLength; }

bool isVerifyCodeValid(const QString& verifyCode) { return Regex::isVerificationCode(verifyCode); }

bool isPasswordValid(const QString& password) { return Regex::isPassword(password); }

}  // namespace AccountInputRules

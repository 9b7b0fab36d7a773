/*
 * Checks the input rules for phone number, verify code and password at three levels: the cut to a
 * maximum length, the rules on plain text, and the setters of RegisterViewModel, which cut first
 * so that validity is judged on what is left. Lengths count UTF-16 units, so one emoji takes two.
 */
#include "CoreLib/Utils/StringHelper.h"
#include "CoreLib/ViewModels/AccountInputRules.h"
#include "CoreLib/ViewModels/RegisterViewModel.h"

#include <gtest/gtest.h>

namespace {

using namespace AccountInputRules;

// U+1F600 takes two UTF-16 units.
const QString kFace = QString::fromUtf8("\xF0\x9F\x98\x80");

// A cut that would keep half a pair keeps one unit less. "12345" plus the face has 7 units; 6 of
// them would end in the middle of the face, so "12345" stays. Three faces are 6 units; cut to 5
// they leave two faces, 4 units.
TEST(AccountInputRules, TheFieldCutsKeepTheFirstUnitsAndNeverSplitASurrogatePair) {
  struct Case {
    const char* name;
    QString text;
    int maxLength;
    QString cut;
  } cases[] = {
      {"short enough", "1380000", 11, "1380000"},
      {"exactly the length", "13800000000", 11, "13800000000"},
      {"a twelfth digit", "138000000001", 11, "13800000000"},
      {"a seventh code character", "2468101", 6, "246810"},
      {"pasted twenty password characters", "abcdefghij0123456789", 16, "abcdefghij012345"},
      {"a pair wholly inside", "1234" + kFace, 6, "1234" + kFace},
      {"a pair across the cut", "12345" + kFace, 6, "12345"},
      {"a pair right after the cut", "123456" + kFace, 6, "123456"},
      {"pairs only", kFace + kFace + kFace, 5, kFace + kFace},
      {"full-width digits count one unit each", QString::fromUtf8("１２３４５６７"), 6, QString::fromUtf8("１２３４５６")},
      {"empty", "", 6, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Helper::cutToLength(c.text, c.maxLength), c.cut);
  }
}

// The rows sit at the edges: 10 and 11 units for a complete phone, 5 and 6 for a code, 5, 6 and 16
// for a password. Full-width and Arabic-Indic digits are digits to Unicode, so a rule built on
// QChar::isDigit would wrongly let them through.
TEST(AccountInputRules, ValidityOfPhoneCodeAndPassword) {
  struct Case {
    const char* name;
    // A plain function pointer lets one table run all four rules.
    bool (*rule)(const QString&);
    QString text;
    bool valid;
  } cases[] = {
      {"any phone is present", isPhoneNumberPresent, "1", true},
      {"an empty phone is not", isPhoneNumberPresent, "", false},
      {"blanks are a phone", isPhoneNumberPresent, " ", true},
      {"ten digits are not complete", isPhoneNumberComplete, "1380000000", false},
      {"eleven are", isPhoneNumberComplete, "13800000000", true},
      {"six ASCII digits", isVerifyCodeValid, "246810", true},
      {"five digits", isVerifyCodeValid, "24681", false},
      {"a letter among six", isVerifyCodeValid, "24681a", false},
      {"full-width digits", isVerifyCodeValid, QString::fromUtf8("２４６８１０"), false},
      {"Arabic-Indic digits", isVerifyCodeValid, QString::fromUtf8("٢٤٦٨١٠"), false},
      {"an empty code", isVerifyCodeValid, "", false},
      {"letters, digits and the at sign", isPasswordValid, "ab@123", true},
      {"every allowed sign", isPasswordValid, "a!#$%^&*.~@1", true},
      {"five characters", isPasswordValid, "ab@12", false},
      {"sixteen characters", isPasswordValid, "abcdefgh12345678", true},
      {"a space", isPasswordValid, "abc 123", false},
      {"a hyphen", isPasswordValid, "abc-123", false},
      {"Chinese", isPasswordValid, QString::fromUtf8("密码密码密码"), false},
      {"full-width letters", isPasswordValid, QString::fromUtf8("ａｂｃ１２３"), false},
      {"an emoji", isPasswordValid, "abc123" + kFace, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.rule(c.text), c.valid);
  }
}

TEST(AccountInputRules, TheViewModelHoldsWhatTheFieldWouldShowAfterTheCut) {
  RegisterViewModel model;
  model.setPhoneNumber("138000000001");
  // These are 7 units. The cut at 6 would split the face, so five digits are left, one too few for
  // a valid code.
  model.setVerifyCode("24681" + kFace);
  model.setPassword("abcdefghij0123456789");
  EXPECT_EQ(model.phoneNumber(), "13800000000");
  EXPECT_EQ(model.verifyCode(), "24681");
  EXPECT_EQ(model.password(), "abcdefghij012345");
  // A seventeenth character the pattern refuses is cut away and leaves the password valid.
  model.setPassword("abcdefghij012345-");
  EXPECT_TRUE(model.isPasswordValid());
  EXPECT_FALSE(model.isVerifyCodeValid());
  // Setting the fields starts no countdown.
  EXPECT_EQ(model.countdown(), 0);
}

}  // namespace

// The login page's inputs: the cuts at 11 and 16 UTF-16 units and the validity that follows them.

#include "CoreLib/ViewModels/LoginViewModel.h"

#include <gtest/gtest.h>

#include <QObject>

#include <vector>

namespace {

const QString kEmoji = QString::fromUtf8("\xF0\x9F\x98\x80");  // one character, two UTF-16 units
const QString kFullWidthDigits = QString::fromUtf8("１３８０００００００１");  // eleven full-width digits

// `valid` and `complete` are separate rules: ten digits are valid but not complete, so the button
// may go on while leaving the field still warns.
struct PhoneCase {
  const char* name;
  QString typed;
  QString kept;
  bool valid;     // the login button may go on
  bool complete;  // leaving the field gives no warning
};

TEST(LoginViewModelPhone, CutsAfterElevenUnitsNeverInsideACharacterAndValidatesTheCutText) {
  // A pair across the cut: ten digits and two units make 12, and cutting at 11 would leave half a
  // character, so ten units remain. A pair before it: 9 + 2 + 1 is also 12, only the last digit
  // goes, and 11 units count as complete though they are ten characters.
  const std::vector<PhoneCase> cases = {
      {"empty", "", "", false, false},
      {"null", QString(), QString(), false, false},
      {"ten digits", "1380000000", "1380000000", true, false},
      {"eleven digits", "13800000001", "13800000001", true, true},
      {"a twelfth digit is dropped", "138000000012", "13800000001", true, true},
      {"far too long", "13800000001999999", "13800000001", true, true},
      {"blanks are text", "  ", "  ", true, false},
      {"full-width digits are text too", kFullWidthDigits, kFullWidthDigits, true, true},
      {"a pair across the cut goes whole", "1380000000" + kEmoji, "1380000000", true, false},
      {"a pair before the cut stays", "138000000" + kEmoji + "9", "138000000" + kEmoji, true, true},
  };
  for (const PhoneCase& c : cases) {
    SCOPED_TRACE(c.name);
    LoginViewModel model;
    model.setPhoneNumber(c.typed);
    EXPECT_EQ(model.phoneNumber(), c.kept);
    EXPECT_EQ(model.validPhoneNumber().get(), c.valid);
    // Asked about the kept text, not the typed one. Only the length in units counts, which is why
    // full-width digits pass.
    EXPECT_EQ(LoginViewModel::isCompletePhoneNumber(model.phoneNumber()), c.complete);
  }
}

struct PasswordCase {
  const char* name;
  QString typed;
  QString kept;
  bool valid;
};

TEST(LoginViewModelPassword, CutsAfterSixteenUnitsAndAcceptsOnlyTheAllowedCharacters) {
  // Valid means 6 to 16 units, all from the allowed set. The full-width and Chinese rows have six
  // units, so they fail by their characters alone. With the pair at the cut, 15 + 2 is 17 and both
  // units go, leaving 15.
  const std::vector<PasswordCase> cases = {
      {"empty", "", "", false},
      {"five", "abc12", "abc12", false},
      {"six", "abc123", "abc123", true},
      {"every allowed sign", "@!#$%^&*.~Ab9", "@!#$%^&*.~Ab9", true},
      {"sixteen", "abcdefgh12345678", "abcdefgh12345678", true},
      {"a seventeenth is dropped", "abcdefgh12345678X", "abcdefgh12345678", true},
      {"a space", "abc 123", "abc 123", false},
      {"a sign outside the set", "abc-123", "abc-123", false},
      {"full-width digits", QString::fromUtf8("１２３４５６"), QString::fromUtf8("１２３４５６"), false},
      {"Chinese", QString::fromUtf8("密码密码密码"), QString::fromUtf8("密码密码密码"), false},
      {"a pair across the cut goes whole", "abcdefgh1234567" + kEmoji, "abcdefgh1234567", true},
      {"a pair inside stays and fails", "abc" + kEmoji + "123", "abc" + kEmoji + "123", false},
  };
  for (const PasswordCase& c : cases) {
    SCOPED_TRACE(c.name);
    LoginViewModel model;
    model.setPassword(c.typed);
    // The setter only shortens. A character that isn't allowed stays in the text and shows up as
    // an invalid password.
    EXPECT_EQ(model.password(), c.kept);
    EXPECT_EQ(model.validPassword().get(), c.valid);
  }
}

// The observer first hears the current false. The password alone leaves it false, but that is told
// again; the phone makes it true, "short" has five units and makes it false, "secret1" brings back
// true, and the empty phone ends in false.
TEST(LoginViewModelValidity, LoginActiveIsBothValiditiesAndTellsEveryChange) {
  LoginViewModel model;
  QObject owner;
  std::vector<bool> heard;
  model.loginActive().observe(&owner, [&](bool active) { heard.push_back(active); });
  model.setPassword("secret1");  // a valid password with no phone
  model.setPhoneNumber("1");     // any non-empty phone
  model.setPassword("short");
  model.setPassword("secret1");
  model.setPhoneNumber("");
  EXPECT_EQ(heard, (std::vector<bool>{false, false, true, false, true, false}));
}

}  // namespace

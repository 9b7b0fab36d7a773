#pragma once

// The kind of account a user record holds (`LoginNetRespondBean::userType`).
enum UserTypeEnum : int {
  // Nobody is logged in; only the login session answers it, a record never holds it.
  UserTypeEnumNone = 0,
  // The profile is not completed yet; the login gate sends the user to profile completion.
  UserTypeEnumProfileIncomplete = 1,
  UserTypeEnumNormal = 2,
  UserTypeEnumBlacklisted = 100,
};

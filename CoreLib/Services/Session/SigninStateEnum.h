#pragma once

// How far today's sign-in has got (SigninManage::signinStateEnum).
enum SigninStateEnum : int {
  // No sign-in record for today.
  SigninStateEnumNotSigned = 0,
  // Signed in today; the result popup has not been shown yet.
  SigninStateEnumSignedNotShown = 1,
  // Signed in today and the result popup has been shown.
  SigninStateEnumSignedShown = 2,
};

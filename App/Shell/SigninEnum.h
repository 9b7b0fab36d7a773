#pragma once

// What the banner cell's sign-in button shows.
enum SigninEnum : int {
  SigninEnumHidden = 0,
  SigninEnumNotSigned = 1,
  SigninEnumSigned = 2,
};

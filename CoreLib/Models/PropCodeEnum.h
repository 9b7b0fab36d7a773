#pragma once

// Codes of props: in the user record's `propList` and in gift and exchange requests.
enum PropCodeEnum : int {
  PropCodeEnumFlower = 1001,
};

#pragma once

// What a welfare activity is: a giveaway decided by a draw, or an exchange paid with props.
enum WelfareActivityTypeEnum : int {
  WelfareActivityTypeEnumGiveaway = 1,
  WelfareActivityTypeEnumExchange = 2,
};

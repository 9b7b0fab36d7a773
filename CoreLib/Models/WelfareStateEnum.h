#pragma once

// The logged-in user's state in a welfare activity.
enum WelfareStateEnum : int {
  WelfareStateEnumEnded = 1,
  WelfareStateEnumAwaitingDraw = 2,
  WelfareStateEnumParticipated = 3,
  WelfareStateEnumOpen = 4,
  WelfareStateEnumNotEligible = 5,
};

#pragma once

// The kind of level-up popup: a notice that only closes, or the way to the quiz that grants level 2.
enum UpgradeFeedbackEnum : int {
  UpgradeFeedbackEnumNotice = 0,
  UpgradeFeedbackEnumQuiz = 1,
};

#pragma once

#include <QtGlobal>

// How the level-up quiz went, as the result popup shows it.
enum AnswerResultEnum : qint64 {
  AnswerResultEnumFailed = 0,
  AnswerResultEnumPassed = 1,
};

#include <gtest/gtest.h>

#include "CoreLib/Models/FanLevel.h"

namespace {

struct LevelCase {
  qint64 level;
  const char* title;
  qint64 next;
};

TEST(FanLevel, TitlesAndNextLevels) {
  const LevelCase cases[] = {
      {0, "路人", 1},        {1, "预备澜星", 2},   {2, "小澜星I", 3},  {4, "小澜星III", 5},
      {5, "澜星I", 6},       {7, "澜星III", 8},    {8, "ZPLO", 8},
      // Out-of-range levels read as a passer-by; the next level is not clamped below the top.
      {-1, "路人", 0},       {9, "路人", 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    EXPECT_EQ(FanLevelTitle(c.level), QString::fromUtf8(c.title));
    EXPECT_EQ(NextFanLevel(c.level), c.next);
  }
}

}  // namespace

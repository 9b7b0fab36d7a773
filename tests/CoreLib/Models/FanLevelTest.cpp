#include <gtest/gtest.h>

#include "CoreLib/Models/FanLevel.h"

#include <limits>

namespace {

struct LevelCase {
  qint64 level;
  const char* title;
  const char* hint;
  qint64 next;
};

TEST(FanLevel, TitlesHintsAndNextLevelsOverEveryLevelAndPastBothEnds) {
  const LevelCase cases[] = {
      {-1, "路人", "", 0},
      {0, "路人", "距离预备澜星还差1级", 1},
      // The prospect's line names the junior stage word alone, without a grade numeral.
      {1, "预备澜星", "距离小澜星还差1级", 2},
      // Counts run to the next stage, not to the next grade.
      {2, "小澜星I", "距离澜星还差3级", 3},
      {3, "小澜星II", "距离澜星还差2级", 4},
      {4, "小澜星III", "距离澜星还差1级", 5},
      {5, "澜星I", "距离ZPLO还差3级", 6},
      {6, "澜星II", "距离ZPLO还差2级", 7},
      {7, "澜星III", "距离ZPLO还差1级", 8},
      {8, "ZPLO", "已满级！澜不会不蓝,澜星不会不在", 8},
      // Out of range: a passer-by's title but no line at all; the next level is not clamped.
      {9, "路人", "", 10},
      {std::numeric_limits<qint32>::max() + qint64(1), "路人", "", std::numeric_limits<qint32>::max() + qint64(2)},
      // Nothing follows the largest count: it stays, instead of overflowing.
      {std::numeric_limits<qint64>::max(), "路人", "", std::numeric_limits<qint64>::max()},
      {std::numeric_limits<qint64>::min(), "路人", "", std::numeric_limits<qint64>::min() + 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    EXPECT_EQ(FanLevelTitle(c.level), QString::fromUtf8(c.title));
    EXPECT_EQ(FanLevelUpgradeHint(c.level), QString::fromUtf8(c.hint));
    EXPECT_EQ(NextFanLevel(c.level), c.next);
  }
}

}  // namespace
